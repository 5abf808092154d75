// Start-up, command-line start and exit steps of the full-screen program.
#include "shell/program.h"

#include <memory>
#include <string>

#include "input/verify_file.h"
#include "shell/dialogs.h"
#include "shell/fatal_error_screen.h"
#include "shell/line_mode_switch.h"
#include "shell/program_loop.h"
#include "shell/saved_screen.h"
#include "shell/usage.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

constexpr std::string_view kVerifyEndsRun = " AnyKey to returns to Dos....";
constexpr int kStatusRow = 25;

// The host of a run: status texts on row 25, failures the core cannot handle in the
// fatal-error box (which releases the line store first).
class RunHost : public Host {
 public:
  RunHost(Terminal& terminal, const ScreenAttributes& attributes, LineStore& store)
      : terminal_(terminal), attributes_(attributes), store_(store) {}
  void ShowStatus(std::string_view text) override {
    std::string line(text.substr(0, kScreenColumns));
    line.resize(kScreenColumns, ' ');
    PrintAt(terminal_.cells(), line, 0, kStatusRow, 1, attributes_.normal);
  }
  void PrintLine(std::string_view text) override { ShowStatus(text); }
  void ProgressStep() override {}
  bool PollAbort() override { return false; }
  void ShowFatalError(Status status, std::string_view label) override {
    FatalErrorBox(terminal_, attributes_, &store_, status, label);
  }

 private:
  Terminal& terminal_;
  const ScreenAttributes& attributes_;
  LineStore& store_;
};

// One run on an open terminal, from the display check to the exit steps.
class ProgramRun {
 public:
  ProgramRun(Terminal& terminal, const ProgramParts& parts)
      : terminal_(terminal),
        store_(parts.memory),
        host_(terminal, screen_.display.attributes, store_),
        ui_(terminal, screen_, host_),
        program_(ui_, parts.views, store_, parts.memory) {}

  // The exit status; after_text is what to print on standard error once the terminal is
  // closed (the reason a run could not start or had to stop).
  int Run(const StartWords& words, bool from_command_line, std::string& after_text) {
    start_cursor_ = terminal_.cursor();
    terminal_.cursor().visible = false;
    if (!CheckScreen(terminal_, screen_.display)) {
      after_text = std::string(kInvalidScreenText) + "\n" + std::string(kChangeModesText) + "\n";
      PutCursorBack();
      return kExitRefused;
    }
    if (from_command_line) {
      CommandLineStart(words);
    } else {
      SaveScreenThenMainLoop();
    }
    if (stopped_) {
      after_text = stop_text_ + "\n";
      return kExitRefused;
    }
    ExitSteps();
    if (stopped_) after_text = stop_text_ + "\n";
    return program_.state.quit_requested && !stopped_ ? kExitQuit : kExitRefused;
  }

 private:
  void CommandLineStart(const StartWords& words) {
    StartRequest request = ReadStartSwitches(words);
    ProgramState& state = program_.state;
    CompareSettings& settings = program_.settings;
    settings.ignore_line_numbers = request.ignore_line_numbers;
    if (request.case_insensitive) settings.case_sensitive = false;
    if (request.large_screen) screen_.display.SetLargeScreen(true);
    state.from_command_line = true;
    state.browse_mode = request.browse_mode;
    state.compare_mode = request.compare_mode;
    state.block_value = request.block_value;
    state.file1 = request.file1;
    state.file2 = request.file2;
    PrepareEmptyScreen(ui_);
    if (!VerifyStartFile(state.file1, "") ||
        (!state.file2.empty() && !VerifyStartFile(state.file2, state.file1))) {
      host_.RequestAbort();
      return;
    }
    SaveScreenThenMainLoop();
  }

  // A refused file shows its message; the run then ends.
  bool VerifyStartFile(const std::string& name, const std::string& other) {
    FileVerdict verdict = VerifyFile(name, other, host_);
    if (verdict.valid()) return true;
    MsgWait(ui_, verdict.message + std::string(kVerifyEndsRun));
    return false;
  }

  void SaveScreenThenMainLoop() {
    if (Status status = saved_.Save(terminal_.cells(), screen_.display); status != kOk) {
      Stop(status);
      return;
    }
    if (program_.state.from_command_line) ClearScreen(ui_);
    MainLoop(program_);
  }

  void ExitSteps() {
    store_.ReleaseAll();
    RestoreStartLines(terminal_, screen_.display);
    if (Status status = saved_.Restore(terminal_.cells()); status != kOk) {
      Stop(status);
      return;
    }
    PutCursorBack();
  }

  void PutCursorBack() {
    CursorState& cursor = terminal_.cursor();
    cursor = start_cursor_;
    cursor.start_line = screen_.display.cursor_start;
    cursor.stop_line = screen_.display.cursor_stop;
    cursor.visible = true;
    terminal_.Present();
  }

  // The saved screen or the folder could not be handled: the program stops as it is.
  void Stop(Status status) {
    stopped_ = true;
    stop_text_ = SavedScreenStopMessage(status);
  }

  Terminal& terminal_;
  ShellScreen screen_;
  LineStore store_;
  RunHost host_;
  UiContext ui_;
  ProgramContext program_;
  SavedScreen saved_;
  CursorState start_cursor_;
  bool stopped_ = false;
  std::string stop_text_;
};

bool IsEmptyCommandLine(const StartWords& words) {
  return words.names.empty() && words.switches.empty() && !words.left_over;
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
  Terminal* terminal = parts.open_terminal();
  if (terminal == nullptr) {
    parts.err << kNoTerminalText << '\n' << std::flush;
    return kExitRefused;
  }
  std::string after_text;
  int status;
  {
    auto run = std::make_unique<ProgramRun>(*terminal, parts);
    status = run->Run(words, from_command_line, after_text);
  }
  parts.close_terminal();
  if (!after_text.empty()) parts.err << after_text << std::flush;
  return status;
}

}  // namespace parvex
