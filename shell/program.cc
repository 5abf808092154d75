// Start-up, command-line start and exit steps of the full-screen program.
#include "shell/program.h"

#include <cerrno>
#include <memory>
#include <string>

#include "input/stdin_copy.h"
#include "input/verify_file.h"
#include "shell/dialogs.h"
#include "shell/line_mode_switch.h"
#include "shell/profile_fetch.h"
#include "shell/profile_help.h"
#include "shell/profile_save.h"
#include "shell/program_loop.h"
#include "shell/saved_screen.h"
#include "shell/screen_host.h"
#include "shell/usage.h"
#include "toolbox/system/fatal_box.h"

namespace parvex {
namespace {

// Takes the program from its arguments to its exit status. RunProgram answers the help and version
// words and checks the command line while plain output still works, then copies standard input if
// it is named, opens the terminal and hands over to one ProgramRun. That object checks the screen,
// loads the options, saves the screen, runs the main loop, saves changed options and puts the
// screen back. Text about a run that could not start or had to stop is carried out of it and
// printed after the terminal is closed.
constexpr std::string_view kVerifyEndsRun = " AnyKey to returns to Dos....";

// One run on an open terminal, from the display check to the exit steps.
class ProgramRun {
 public:
  ProgramRun(Terminal& terminal, const ProgramParts& parts, const StdinCopy& standard_input)
      : terminal_(terminal),
        standard_input_(standard_input),
        places_(parts.profile_places),
        store_(parts.memory),
        host_(terminal, screen_),
        ui_(terminal, screen_, host_),
        program_(ui_, parts.views, store_, parts.memory) {
    // The context was built with a reference to the host, so the host can get its pointer back
    // only now that both exist.
    host_.set_ui(&ui_);
    host_.set_line_store(&store_);
    program_.screen_host = &host_;
    ui_.help = &help_;
  }

  // The exit status; after_text is what to print on standard error once the terminal is
  // closed (the reason a run could not start or had to stop).
  int Run(const StartWords& words, bool from_command_line, std::string& after_text) {
    // Taken before the cursor is hidden, so PutCursorBack has the starting position to return to.
    start_cursor_ = terminal_.cursor();
    terminal_.cursor().visible = false;
    if (!CheckScreen(terminal_, screen_.display)) {
      after_text = std::string(kInvalidScreenText) + "\n" + std::string(kChangeModesText) + "\n";
      // No screen has been saved at this point, so the cursor is all there is to put back and the
      // exit steps are skipped.
      PutCursorBack();
      return kExitRefused;
    }
    if (FetchOptions(ui_, places_, program_.profile) != FetchOutcome::kLoaded) {
      host_.RequestAbort();
    } else {
      // Profile options are applied first, so that the switches in CommandLineStart can override
      // them.
      ApplyProgramOptions(program_);
      if (from_command_line) {
        CommandLineStart(words);
      } else {
        SaveScreenThenMainLoop();
      }
      // Saving comes before the exit steps, because it may show a message box and the exit steps
      // put the old screen back over it.
      if (program_.state.quit_requested && OptionsToSave(program_.profile, program_.options)) {
        SaveOptions(ui_, program_.profile, places_);
      }
    }
    // Stopped here means that saving the screen failed, so there is nothing to restore and the
    // exit steps are left out.
    if (stopped_) {
      after_text = stop_text_ + "\n";
      return kExitRefused;
    }
    ExitSteps();
    // The restore in the exit steps can stop the run too, and that turns a normal quit into the
    // refused status.
    if (stopped_) after_text = stop_text_ + "\n";
    return program_.state.quit_requested && !stopped_ ? kExitQuit : kExitRefused;
  }

 private:
  void CommandLineStart(const StartWords& words) {
    StartRequest request = ReadStartSwitches(words);
    ProgramState& state = program_.state;
    CompareSettings& settings = program_.settings;
    // This switch replaces the profile's option both ways: if the profile ignores line numbers and
    // the switch is absent, they are no longer ignored. The two switches below act only when
    // given.
    settings.ignore_line_numbers = request.ignore_line_numbers;
    if (request.case_insensitive) settings.case_sensitive = false;
    if (request.large_screen) screen_.display.SetLargeScreen(true);
    state.from_command_line = true;
    state.browse_mode = request.browse_mode;
    state.compare_mode = request.compare_mode;
    state.block_value = request.block_value;
    state.file1 = request.file1;
    state.file2 = request.file2;
    // Done before the files are verified, so that VerifyStartFile opens the copy and not a file
    // called "-".
    ReadStandardInputFrom(state.file1, state.label1);
    ReadStandardInputFrom(state.file2, state.label2);
    PrepareEmptyScreen(ui_);
    // The first file is checked against no other name, the second against the first. A refused
    // first file ends the test, so at most one message is shown.
    if (!VerifyStartFile(state.file1, state.label1, "") ||
        (!state.file2.empty() && !VerifyStartFile(state.file2, state.label2, state.file1))) {
      host_.RequestAbort();
      return;
    }
    SaveScreenThenMainLoop();
  }

  // The name "-" becomes the path of standard input's copy, and "-" its label.
  void ReadStandardInputFrom(std::string& name, std::string& label) {
    // Without a finished copy the name stays as it is.
    if (name != kStandardInputLabel || !standard_input_.made()) return;
    // The label must be taken before the name is overwritten with the path.
    label = name;
    name = standard_input_.path();
  }

  // A refused file shows its message, naming the file by its label; the run then ends.
  bool VerifyStartFile(const std::string& name, const std::string& label,
                       const std::string& other) {
    FileVerdict verdict = VerifyFile(name, other, host_);
    if (verdict.valid()) return true;
    // Verification was done on the path of the copy; the message is rebuilt so that the user sees
    // "-" instead.
    if (!label.empty()) verdict.message = VerifyMessage(label, verdict.outcome);
    MsgWait(ui_, verdict.message + std::string(kVerifyEndsRun));
    return false;
  }

  void SaveScreenThenMainLoop() {
    // Saved before ClearScreen and MainLoop draw over the cells. On a failure the main loop is
    // never entered.
    if (Status status = saved_.Save(terminal_.cells(), screen_.display); status != kOk) {
      Stop(status);
      return;
    }
    if (program_.state.from_command_line) ClearScreen(ui_);
    MainLoop(program_);
  }

  void ExitSteps() {
    store_.ReleaseAll();
    // Setting a mode clears the screen: only a mode the run changed is set back.
    if (screen_.display.line_mode != screen_.display.start_lines) {
      RestoreStartLines(terminal_, screen_.display);
    }
    // Comes after the line mode is set back, since setting a mode would clear the restored cells.
    if (Status status = saved_.Restore(terminal_.cells()); status != kOk) {
      Stop(status);
      return;
    }
    PutCursorBack();
  }

  void PutCursorBack() {
    CursorState& cursor = terminal_.cursor();
    // The whole saved state is copied first; shape and visibility are then set over it, so this
    // line has to stay ahead of them.
    cursor = start_cursor_;
    cursor.start_line = screen_.display.cursor_start;
    cursor.stop_line = screen_.display.cursor_stop;
    cursor.visible = true;
    terminal_.Present();
  }

  // The saved screen or the folder could not be handled: the program stops as it is.
  void Stop(Status status) {
    // Only records the stop. Run tests the flag and decides which of the remaining steps are left
    // out.
    stopped_ = true;
    stop_text_ = SavedScreenStopMessage(status);
  }

  // Members are built in this order, and it matters: host_ takes screen_, ui_ takes host_,
  // program_ takes ui_ and store_, and help_ refers to the profile inside program_.
  Terminal& terminal_;
  const StdinCopy& standard_input_;
  ProfilePlaces places_;
  ShellScreen screen_;
  LineStore store_;
  ScreenHost host_;
  UiContext ui_;
  ProgramContext program_;
  ProfileHelpText help_{program_.profile};
  SavedScreen saved_;
  CursorState start_cursor_;
  bool stopped_ = false;
  std::string stop_text_;
};

// Words that were left over count as content, so they reach validation and do not start the
// program as if no words were given.
bool IsEmptyCommandLine(const StartWords& words) {
  return words.names.empty() && words.switches.empty() && !words.left_over;
}

// Copies what the name "-" reads; on a failure says why on standard error.
bool CopyStandardInput(const ProgramParts& parts, StdinCopy& copy) {
  // A negative descriptor stands for no standard input and is reported as EBADF without trying a
  // copy.
  Status status = parts.standard_input >= 0
                      ? copy.Make(parts.standard_input, parts.temporary_folder)
                      : SystemError(EBADF);
  if (status == kOk) return true;
  FatalBox box = MakeFatalBox(status, kStandardInputStep);
  // The terminal is not open yet, so the box's first two lines are printed as plain text.
  parts.err << kNoStandardInputText << '\n' << box.lines[0] << '\n' << box.lines[1] << '\n'
            << std::flush;
  return false;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const ProgramParts& parts) {
  if (IsOnlyWord(args, kHelpWord)) {
    parts.out << StartUsageText() << std::flush;
    return kExitQuit;
  }
  if (IsOnlyWord(args, kVersionWord)) {
    parts.out << StartVersionLine() << '\n' << std::flush;
    return kExitQuit;
  }
  StartWords words = SplitStartWords(args, parts.is_option_word);
  bool from_command_line = !IsEmptyCommandLine(words);
  if (from_command_line) {
    StartCheck check = ValidateCommandLine(words);
    if (!check.ok()) {
      parts.err << StartErrorReport(StartErrorText(check)) << std::flush;
      parts.ring_bell();
      return kExitRefused;
    }
  }
  // Declared outside the block below because the run keeps a reference to it.
  StdinCopy standard_input;
  if (from_command_line && NamesStandardInput(words) &&
      !CopyStandardInput(parts, standard_input)) {
    return kExitRefused;
  }
  Terminal* terminal = parts.open_terminal();
  if (terminal == nullptr) {
    parts.err << kNoTerminalText << '\n' << std::flush;
    return kExitRefused;
  }
  std::string after_text;
  int status;
  {
    // The inner block destroys the run before close_terminal is called, since the run holds a
    // reference to the terminal.
    auto run = std::make_unique<ProgramRun>(*terminal, parts, standard_input);
    status = run->Run(words, from_command_line, after_text);
  }
  parts.close_terminal();
  if (!after_text.empty()) parts.err << after_text << std::flush;
  return status;
}

}  // namespace parvex
