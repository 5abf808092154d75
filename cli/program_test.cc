// Tests of the whole command-line program, run headless: a fake console or the plain console
// over in-memory streams, scripted keys, and a command runner that plays the comparison.
#include "cli/program.h"

#include <gtest/gtest.h>

#include "cli/fake_console.h"
#include "cli/plain_console.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "cli/scripted_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include "input/line_store.h"

namespace parvex {
namespace {

using Args = std::vector<std::string>;
using Events = std::vector<std::string>;

// A console that also notes how much of the line store is still held when the status line
// is cleared or the abort line printed (the store must be released first).
class StoreWatchingConsole : public FakeConsole {
 public:
  // The end of a normal run: the amount is read at the moment of the call, so a store released
  // only afterwards would show up as more than 0.
  void ClearStatus() override {
    FakeConsole::ClearStatus();
    if (store != nullptr) granted_at_end = store->Granted();
  }
  // The end of an aborted run, which clears no status line; other listing lines pass through
  // without touching granted_at_end.
  void PrintListingLine(std::string_view text, std::size_t cp437_bytes) override {
    FakeConsole::PrintListingLine(text, cp437_bytes);
    if (store != nullptr && text == kAbortedLine) granted_at_end = store->Granted();
  }
  // Borrowed from the run and set by the runner in ProgramTest::Run; it stays null when the
  // command line is refused before the runner is called.
  LineStore* store = nullptr;
  // -1 means that neither ending was seen with a store, which keeps it apart from 0, a store fully
  // released.
  std::int64_t granted_at_end = -1;
};

// Runs the program with every outside part replaced. Run() supplies the runner, and what the
// runner saw stays in the members below for the test to check after the program has ended.
class ProgramTest : public ::testing::Test {
 protected:
  // The two files must exist under these relative names, since the program looks for its input
  // files before it calls the runner.
  void SetUp() override {
    files_.Enter();
    files_.Write("a");
    files_.Write("b");
  }

  // Runs the program; the runner records its settings, keeps an array in the store and then
  // does what play says.
  int Run(const Args& args, std::function<CommandOutcome(CliHost&, LineStore&)> play) {
    // The values follow the member order of ProgramParts. The fifth replaces the default
    // RunSingleCommand, and standard_input stays null because these command lines never name "-".
    ProgramParts parts{console_, keys_, error_output_, memory_,
                       [this, play](const RunSettings& settings, CliHost& host, LineStore& store) {
                         ++runs_;
                         settings_ = settings;
                         // A copy taken before play acts, so a test can tell what the program
                         // printed ahead of the command from what came later.
                         events_at_run_ = console_.events;
                         console_.store = &store;
                         // Something has to be held in the store here; otherwise a Granted() of 0
                         // at the end would not prove a release.
                         EXPECT_EQ(store.Create(kRecordArray, 4096, 10), kOk);
                         return play(host, store);
                       }};
    return RunCommandLineProgram(args, parts);
  }
  // For a command that completed. Tests of commands that did not run return CommandOutcome{}
  // instead, whose ran is false.
  static CommandOutcome Ran(bool differences) {
    CommandOutcome outcome;
    outcome.ran = true;
    outcome.differences = differences;
    return outcome;
  }

  ScratchDirectory files_;
  StoreWatchingConsole console_;
  ScriptedKeys keys_;
  StringSink error_output_;
  FixedMemoryProbe memory_{1 << 24};
  // Staying at 0 proves that the program ended before the command, or took a path that does not
  // use this runner.
  int runs_ = 0;
  RunSettings settings_;
  Events events_at_run_;
};

TEST_F(ProgramTest, NoArgumentsShowErrorSevenAndTheUsageScreen) {
  EXPECT_EQ(Run({}, [](CliHost&, LineStore&) { return Ran(false); }), kExitFailed);
  EXPECT_EQ(runs_, 0);
  // "start" and "page", then 15 screen rows at indexes 2 to 16, then two tones and "finish": 20
  // events in all.
  ASSERT_EQ(console_.events.size(), 2u + 15u + 3u);
  EXPECT_EQ(console_.events[0], "start");
  EXPECT_EQ(console_.events[1], "page");
  EXPECT_EQ(console_.events[2], "row 4: No file name included on the COMMAND LINE.");
  EXPECT_EQ(console_.events[3],
            "row 8: Proper COMMAND line format is parvexcl Filespec Filespec [/option]...[/option]");
  EXPECT_EQ(console_.events[16], "row 21: Or use response file as \"parvexcl @ResponseFileName\"");
  EXPECT_EQ(Events(console_.events.end() - 3, console_.events.end()),
            (Events{"tone:660", "tone:440", "finish"}));
}

TEST_F(ProgramTest, EveryCommandLineErrorShowsTheUsageScreenAndEndsWithStatusTwo) {
  struct Case {
    Args args;
    const char* row4;
  };
  // The first five are refused for the number, order or sameness of their arguments; the last has
  // a sound form but names a file that SetUp did not write.
  const Case cases[] = {
      {{"/d", "a", "b"}, "row 4: Too many filenames/functions input on the command line."},
      {{"a", "/d"}, "row 4: Not enough file names--must be two."},
      {{"a", "b", "c"}, "row 4: Too many file names input on the command line."},
      {{"a", "b", "/d/d/d/d/d/d/d/d/d"}, "row 4: Too many functions input on the command line."},
      {{"a", "a"}, "row 4: File names are the same--must be different."},
      {{"a", "missing"}, "row 4: Unable to locate the file \"missing\""},
  };
  for (const Case& c : cases) {
    // The console is shared by the cases, so without this the fixed index 2 would keep finding the
    // row of the first case.
    console_.events.clear();
    EXPECT_EQ(Run(c.args, [](CliHost&, LineStore&) { return Ran(false); }), kExitFailed);
    // An assertion that stops the test, because the next lines index the events and take the last
    // one.
    ASSERT_GT(console_.events.size(), 3u);
    EXPECT_EQ(console_.events[2], c.row4);
    EXPECT_EQ(console_.events.back(), "finish");
  }
  // Checked once after the loop, as the counter adds up over all the cases.
  EXPECT_EQ(runs_, 0);
}

TEST_F(ProgramTest, IdenticalFilesEndWithStatusZeroAndAClearedStatusLine) {
  EXPECT_EQ(Run({"a", "b", "/d"}, [](CliHost&, LineStore&) { return Ran(false); }), kExitIdentical);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(settings_.file1, "a");
  EXPECT_EQ(settings_.file2, "b");
  EXPECT_TRUE(settings_.delta_wanted);
  // The whole list is compared, which also shows that a normal end sounds no tone and prints no
  // abort line.
  EXPECT_EQ(console_.events, (Events{"start", "clear-status", "finish"}));
  EXPECT_EQ(console_.granted_at_end, 0);  // the store was released before
}

TEST_F(ProgramTest, DifferencesEndWithStatusOne) {
  EXPECT_EQ(Run({"a", "b"}, [](CliHost&, LineStore&) { return Ran(true); }), kExitDifferent);
}

TEST_F(ProgramTest, AdjustedTabLengthIsPrintedBeforeTheCommandRuns) {
  EXPECT_EQ(Run({"a", "b", "/E0"}, [](CliHost&, LineStore&) { return Ran(false); }),
            kExitIdentical);
  // Taken from the copy made when the runner was entered, so the line cannot have been printed
  // after the command. "/E0" asks for 0, and 8 is both announced and stored.
  EXPECT_EQ(events_at_run_, (Events{"start", "line: << Adjusted tab length to 8 >> "}));
  EXPECT_EQ(settings_.compare.tab_length, 8);
  EXPECT_TRUE(settings_.compare.expand_tabs);
}

TEST_F(ProgramTest, AbortAtThePromptEndsWithTheAbortLineAndStatusTwo) {
  // The Esc waits in the keyboard before the run starts, so the runner's first CheckAbort() finds
  // it and asks the question that 'Y' then answers.
  keys_.TypeAhead(kEscKey);
  keys_.Answer('Y');
  int status = Run({"a", "b"}, [](CliHost& host, LineStore&) {
    if (host.CheckAbort()) return CommandOutcome{};
    return Ran(false);
  });
  EXPECT_EQ(status, kExitFailed);
  // The tones sound twice, before the question and before the abort line, and there is no
  // "clear-status".
  EXPECT_EQ(console_.events,
            (Events{"start", "tone:660", "tone:440",
                    "question: Do you wish to abort--Y)es or N)o", "tone:660", "tone:440",
                    "line: Aborted Process....", "finish"}));
  // Recorded through PrintListingLine this time, so the release comes before the abort line as
  // well.
  EXPECT_EQ(console_.granted_at_end, 0);
}

TEST_F(ProgramTest, RefusedFileEndsLikeAnAbort) {
  // The runner shows the reason, asks for the abort and returns an outcome that did not run. No
  // question is put to the user, unlike an abort by Esc.
  int status = Run({"a", "b"}, [](CliHost& host, LineStore&) {
    host.ReportFailure("File is empty");
    host.RequestAbort();
    return CommandOutcome{};
  });
  EXPECT_EQ(status, kExitFailed);
  EXPECT_EQ(console_.events, (Events{"start", "failure:File is empty", "tone:660", "tone:440",
                                     "line: Aborted Process....", "finish"}));
}

// The runner neither asks for an abort nor reports a failure; ran being false is enough for the
// abort line and status 2.
TEST_F(ProgramTest, CommandThatDidNotRunIsAFailureEvenWithoutTheFlag) {
  EXPECT_EQ(Run({"a", "b"}, [](CliHost&, LineStore&) { return CommandOutcome{}; }), kExitFailed);
  // The last event is "finish", so the abort line is the one before it.
  EXPECT_EQ(console_.events[console_.events.size() - 2], "line: Aborted Process....");
}

TEST_F(ProgramTest, FatalErrorReleasesTheStoreAndAbortsTheRun) {
  std::int64_t granted_after_box = -1;
  int status = Run({"a", "b"}, [&granted_after_box](CliHost& host, LineStore& store) {
    host.Fail(kStoreBeyondCount, "IdBlock");
    // Read inside the runner, straight after Fail() returns, which shows that the store is emptied
    // by the failure itself and not only at the end of the program.
    granted_after_box = store.Granted();
    return Ran(true);  // whatever the step believes, the run was aborted
  });
  EXPECT_EQ(status, kExitFailed);
  EXPECT_EQ(granted_after_box, 0);
  // A "|" separates the rows of the box in the recorded event.
  EXPECT_EQ(console_.events[1],
            "box: Encountered a fatal error number 8| at IdBlock|    R)etry or A)bort?     ");
  EXPECT_EQ(console_.events[console_.events.size() - 2], "line: Aborted Process....");
}

TEST_F(ProgramTest, ResponseFileModeRunsItsOwnCommandsAndEndsLikeAnyRun) {
  // SetUp writes no file called "jobs", so the response file cannot be opened.
  EXPECT_EQ(Run({"@jobs"}, [](CliHost&, LineStore&) { return Ran(false); }), kExitFailed);
  EXPECT_EQ(runs_, 0);  // the single command's runner is not used
  EXPECT_EQ(console_.events,
            (Events{"start", "failure:Undetermined problem opening response file...aborting",
                    "tone:660", "tone:440", "line: Aborted Process....", "finish"}));
  // The failure went through the console; nothing is written to the separate error output while
  // the console can still show it.
  EXPECT_EQ(error_output_.text, "");
}

TEST(ProgramPlainTest, PlainOutputCarriesOnlyConsoleLinesAndFailuresGoToStandardError) {
  ScratchDirectory files;
  files.Enter();
  files.Write("a");
  files.Write("b");
  StringSink out, err;
  // The console's error stream and the program's error_output are the same sink, so err.text shows
  // all such text in the order it was written.
  PlainConsole console(out, err, false);
  ScriptedKeys keys;
  keys.TypeAhead(kEscKey);
  // A small 'y' is accepted just like the 'Y' of the earlier abort test.
  keys.Answer('y');
  FixedMemoryProbe memory(1 << 24);
  ProgramParts parts{console, keys, err, memory,
                     [](const RunSettings&, CliHost& host, LineStore&) {
                       // The status text and the progress step must leave no trace in either
                       // stream; the exact comparisons below would show them.
                       host.ShowStatus(" << Loading a >>");
                       host.ProgressStep();
                       host.PrintLine(" << Beginning of Composite >>");
                       host.CheckAbort();
                       return CommandOutcome{};
                     }};
  EXPECT_EQ(RunCommandLineProgram({"a", "b", "/e12"}, parts), kExitFailed);
  EXPECT_EQ(out.text,
            " << Adjusted tab length to 8 >> \n"
            " << Beginning of Composite >>\n");
  EXPECT_EQ(err.text, " Do you wish to abort--Y)es or N)o\n Aborted Process....\n");
}

TEST(ProgramPlainTest, UsageScreenGoesToStandardErrorOnly) {
  StringSink out, err;
  PlainConsole console(out, err, false);
  NoKeyInput keys;
  FixedMemoryProbe memory(1 << 24);
  // No runner is given, so the default RunSingleCommand stays in place, but an empty command line
  // ends before it is reached.
  ProgramParts parts{console, keys, err, memory};
  EXPECT_EQ(RunCommandLineProgram({}, parts), kExitFailed);
  EXPECT_EQ(out.text, "");
  // The message has 43 characters with its leading blank, and two line ends make 45.
  EXPECT_EQ(err.text.substr(0, 45), " No file name included on the COMMAND LINE.\n\n");
}

}  // namespace
}  // namespace parvex

namespace parvex {
namespace {

// The copy of standard input is read under the name "-" and is gone after the run, whether
// it ended normally or by Esc and Y.
TEST(ProgramStandardInputTest, TheCopyIsShownAsDashAndGoneAfterAnEndOrAnAbort) {
  for (bool abort : {false, true}) {
    ScratchDirectory files;
    // A directory of its own for the copy, so that its being empty at the end shows that nothing
    // was left behind.
    ScratchDirectory temporary;
    std::string other = files.Write("b.txt", "one\r\nthree\r\n");
    // An open file descriptor plays standard input. Its second line, "two", differs from "three"
    // in the other file, hence kExitDifferent when the run is not aborted.
    int source = ::open(files.Write("piped", "one\r\ntwo\r\n").c_str(), O_RDONLY);
    ASSERT_GE(source, 0);
    std::string copy_path;
    int status = -1;
    FakeConsole console;
    {
      // The copy lives only in this inner block; the checks that its file is gone have to come
      // after the block, when it has been destroyed.
      StdinCopy copy;
      // The source is closed right after the copy is made, so the run can only be reading the
      // copy.
      ASSERT_EQ(copy.Make(source, temporary.path().string()), kOk);
      ::close(source);
      // Kept outside the block, since copy can no longer be asked once it is destroyed.
      copy_path = copy.path();
      ScriptedKeys keys;
      if (abort) {
        keys.TypeAhead(kEscKey);
        keys.Answer('y');
      }
      StringSink err;
      FixedMemoryProbe memory(1 << 24);
      // The default runner is kept, so a real comparison reads the copy here.
      ProgramParts parts{console, keys, err, memory};
      parts.standard_input = &copy;
      status = RunCommandLineProgram({"-", other, "/d"}, parts);
    }
    EXPECT_EQ(status, abort ? kExitFailed : kExitDifferent);
    EXPECT_NE(std::find(console.events.begin(), console.events.end(), "progress:<< Loading - >>"),
              console.events.end());
    // The path of the copy must not reach the user in any event; only the name "-" may be shown.
    for (const std::string& event : console.events) EXPECT_EQ(event.find(copy_path), std::string::npos) << event;
    EXPECT_EQ(console.events.back(), "finish");
    EXPECT_EQ(std::count(console.events.begin(), console.events.end(), "line: Aborted Process...."), abort ? 1 : 0);
    EXPECT_NE(::access(copy_path.c_str(), F_OK), 0);
    // A default-constructed iterator is the end iterator, so equality means that the directory
    // holds no entry.
    EXPECT_TRUE(std::filesystem::directory_iterator(temporary.path()) == std::filesystem::directory_iterator());
  }
}

TEST(ProgramStandardInputTest, ACopyThatCouldNotBeMadeIsAFatalError) {
  FakeConsole console;
  ScriptedKeys keys;
  StringSink err;
  FixedMemoryProbe memory(1 << 24);
  // Make() is never called on it; the failure reaches the program through standard_input_status
  // alone.
  StdinCopy never_made;
  ProgramParts parts{console, keys, err, memory};
  parts.standard_input = &never_made;
  parts.standard_input_status = SystemError(ENOSPC);
  ScratchDirectory files;
  EXPECT_EQ(RunCommandLineProgram({files.Write("a", "x\r\n"), "-"}, parts), kExitFailed);
  // The number is taken from SystemError(ENOSPC) rather than written out, since the value of
  // ENOSPC depends on the platform.
  std::string box = "box: Encountered a fatal error number " + std::to_string(SystemError(ENOSPC).number()) +
                    "| at StdinCopy|    R)etry or A)bort?     ";
  // Exactly one box: the failure is neither lost nor shown a second time.
  EXPECT_EQ(std::count(console.events.begin(), console.events.end(), box), 1);
}

}  // namespace
}  // namespace parvex
