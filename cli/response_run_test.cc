// Tests of whole response-file runs through the program, headless: fixtures copied into a
// scratch directory, the program run with a fake console, and the files it leaves compared
// byte for byte with the expected files checked in under cli/testdata.
#include "cli/response_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/fake_console.h"
#include "cli/listing_destination.h"
#include "cli/program.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "cli/scripted_keys.h"
#include "toolbox/screen/tty_output.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using Events = std::vector<std::string>;
using Names = std::set<std::string>;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path Fixture(const std::string& name) {
  return fs::path(PARVEX_SOURCE_DIR) / "cli" / "testdata" / name;
}

// A keyboard on which Esc is pressed once, when the console has just shown a given event,
// and the abort prompt is answered with Y.
class EscAt : public KeyInput {
 public:
  EscAt(const FakeConsole& console, std::string event) : console_(console), event_(std::move(event)) {}
  int Poll() override {
    if (pressed_ || console_.events.empty() || console_.events.back() != event_) return kNoKey;
    pressed_ = true;
    return kEscKey;
  }
  int Wait() override { return 'Y'; }
  void Discard() override {}

 private:
  const FakeConsole& console_;
  std::string event_;
  bool pressed_ = false;
};

class ResponseRunTest : public ::testing::Test {
 protected:
  void SetUp() override { files_.Enter(); }
  int Run(const Args& args, KeyInput& keys) {
    ProgramParts parts{console_, keys, error_output_, memory_};
    return RunCommandLineProgram(args, parts);
  }
  int Run(const Args& args) { return Run(args, keys_); }

  // Copies the files of testdata/name/input into the scratch directory.
  void CopyInput(const std::string& name) {
    for (const fs::directory_entry& entry : fs::directory_iterator(Fixture(name) / "input")) {
      fs::copy_file(entry.path(), files_.path() / entry.path().filename());
    }
  }
  Names FilesHere() const {
    Names names;
    for (const fs::directory_entry& entry : fs::directory_iterator(files_.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::string Here(const std::string& name) const { return ReadBytes(files_.path() / name); }
  Events Failures() const {
    Events failures;
    for (const std::string& event : console_.events) {
      if (event.rfind("failure:", 0) == 0) failures.push_back(event);
    }
    return failures;
  }

  ScratchDirectory files_;
  FakeConsole console_;
  ScriptedKeys keys_;
  StringSink error_output_;
  FixedMemoryProbe memory_{1 << 24};
};

// The fixture's response file: a /B7 command, the same command without /B (block size 5)
// once with blanks around it and once without, a missing File2, a missing second name, an
// empty line, a File1 refused by its check, and a command with /NE and both listings.
TEST_F(ResponseRunTest, OutputAndErrorFilesOfTheFixtureAreByteExact) {
  CopyInput("response_run");
  EXPECT_EQ(Run({"@JOBS"}), kExitFailed);

  Names expected_names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Fixture("response_run") / "expected")) {
    std::string name = entry.path().filename().string();
    expected_names.insert(name);
    EXPECT_EQ(Here(name), ReadBytes(entry.path())) << name;
  }
  EXPECT_EQ(expected_names, (Names{"old.AAA", "old.AAB", "old.AAC", "new.AAE", "JOBS.Err"}));
  // No output file for the refused command (its suffix AAD is not used again), none for the
  // commands that failed their check.
  Names here = FilesHere();
  for (const std::string& name : expected_names) here.erase(name);
  EXPECT_EQ(here, (Names{"JOBS", "new.txt", "old.txt",
                         "a-file-with-a-rather-long-name-that-holds-no-more-than-two-bytes.txt"}));
  // The refused file is named on the status line only; the run was not aborted.
  EXPECT_EQ(Failures(), (Events{"failure:File \"a-file-with-a-rather-long-name-that-holds-no-more-"
                                "than-two-bytes.txt\" is void of valid data."}));
  EXPECT_EQ(Events(console_.events.end() - 2, console_.events.end()),
            (Events{"clear-status", "finish"}));
  for (const std::string& event : console_.events) EXPECT_NE(event.rfind("line:", 0), 0u) << event;
}

TEST_F(ResponseRunTest, EveryCommandRanAndAPairDifferedGivesStatusOneAndNoErrorFile) {
  files_.Write("a.txt", "one\r\ntwo\r\n");
  files_.Write("b.txt", "one\r\nthree\r\n");
  files_.Write("jobs", "a.txt b.txt /d\r\nb.txt a.txt /E0 /d\r\n");
  EXPECT_EQ(Run({"@jobs"}), kExitDifferent);
  EXPECT_EQ(FilesHere(), (Names{"a.txt", "b.txt", "jobs", "a.AAA", "b.AAB"}));
  EXPECT_EQ(console_.events.front(), "start");
  EXPECT_EQ(console_.events[1], "progress:<< Loading jobs >>");
  // The adjusted tab length is a console line, as in a single command.
  EXPECT_EQ(std::count(console_.events.begin(), console_.events.end(),
                       "line: << Adjusted tab length to 8 >> "),
            1);
  EXPECT_EQ(Here("b.AAB"), "These files are not closely related.... \r\n" +
                               Field80(" << Beginning of Deltas >> ") + "\r\n" +
                               "    2\xe6Is \x11two\r\n" + "    2\xe6Was\x11three\r\n" +
                               Field80(" << End of Deltas >> ") + "\r\n\x1a");
}

TEST_F(ResponseRunTest, OfOneHundredAndFiftyCommandsTheFirstHundredRun) {
  files_.Write("a.txt", "one\r\n");
  files_.Write("b.txt", "one\r\n");
  std::string jobs;
  for (int i = 0; i < 150; ++i) jobs += "a.txt b.txt /d\r\n";
  files_.Write("jobs", jobs);
  EXPECT_EQ(Run({"@jobs"}), kExitEveryCommandRan);
  Names here = FilesHere();
  EXPECT_EQ(here.size(), 3u + 100u);
  EXPECT_TRUE(here.count("a.AA9"));  // the 36th
  EXPECT_TRUE(here.count("a.ABA"));  // the 37th
  EXPECT_TRUE(here.count("a.AC1"));  // the 100th
  EXPECT_FALSE(here.count("a.AC2"));
}

TEST_F(ResponseRunTest, NoOutputFileReplacesAFileOfTheRun) {
  files_.Write("old.txt", "one\r\n");
  files_.Write("new.txt", "two\r\n");
  files_.Write("old.AAA", "an output of an earlier run\r\n");
  files_.Write("old.AAB", "another one\r\n");
  files_.Write("new.AAD",
               "old.AAA new.txt /d\r\n"     // would be old.AAA, File1 itself
               "old.txt ./old.AAB /d\r\n"   // would be old.AAB, File2 written otherwise
               "old.txt new.txt /d\r\n"     // old.AAC
               "new.txt old.txt /d\r\n");   // would be new.AAD, the response file
  EXPECT_EQ(Run({"@new.AAD"}), kExitFailed);
  EXPECT_EQ(Here("old.AAA"), "an output of an earlier run\r\n");
  EXPECT_EQ(Here("old.AAB"), "another one\r\n");
  EXPECT_EQ(Here("new.AAD").substr(0, 7), "old.AAA");
  EXPECT_EQ(FilesHere(), (Names{"old.txt", "new.txt", "old.AAA", "old.AAB", "old.AAC", "new.AAD",
                                "new.AAD.Err"}));
  std::string refused = Field80("Output file would overwrite an input file--skipped") + "\r\n";
  EXPECT_EQ(Here("new.AAD.Err"), refused + refused + refused + "\x1a");
}

TEST_F(ResponseRunTest, EachFailedNameOrFileCheckEndsTheRunWithItsTextAlone) {
  files_.Write("blank_first", "\r\na.txt b.txt\r\n");
  struct Case {
    Args args;
    Events events;
  };
  const Case cases[] = {
      {{"@res*p"}, {"failure: << Invalid Response File Name >>"}},
      {{"@missing"}, {"failure:Undetermined problem opening response file...aborting"}},
      {{"@blank_first"},
       {"progress:<< Loading blank_first >>", "failure:Response file is empty...aborting"}},
  };
  for (const Case& c : cases) {
    console_.events.clear();
    EXPECT_EQ(Run(c.args), kExitFailed) << c.args[0];
    Events expected = {"start"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    expected.insert(expected.end(), {"tone:660", "tone:440", "line: Aborted Process....", "finish"});
    EXPECT_EQ(console_.events, expected) << c.args[0];
  }
  EXPECT_EQ(FilesHere(), (Names{"blank_first"}));
}

TEST_F(ResponseRunTest, YesToTheAbortPromptEndsTheWholeRun) {
  files_.Write("a.txt", "one\r\n");
  files_.Write("b.txt", "two\r\n");
  files_.Write("c.txt", "three\r\n");
  files_.Write("jobs", "a.txt b.txt\r\nc.txt a.txt\r\na.txt b.txt\r\n");
  EscAt keys(console_, "progress:<< Loading c.txt >>");  // File1 of the second command
  EXPECT_EQ(Run({"@jobs"}, keys), kExitFailed);
  EXPECT_EQ(FilesHere(), (Names{"a.txt", "b.txt", "c.txt", "jobs", "a.AAA", "jobs.Err"}));
  EXPECT_EQ(Here("jobs.Err"), Field80(" << Error during process of file c.txt >>") + "\r\n\x1a");
  EXPECT_EQ(Events(console_.events.end() - 4, console_.events.end()),
            (Events{"tone:660", "tone:440", "line: Aborted Process....", "finish"}));
}

TEST_F(ResponseRunTest, ACompositeStoppedInTheFileEndsOnTheConsole) {
  files_.Write("a.txt", "one\r\ntwo\r\n");
  files_.Write("b.txt", "one\r\ntwo\r\n");
  files_.Write("jobs", "a.txt b.txt\r\n");
  EscAt keys(console_, "progress: << Printing Composite >>");
  EXPECT_EQ(Run({"@jobs"}, keys), kExitFailed);
  EXPECT_EQ(Here("a.AAA"),
            Field80(" << Beginning of Composite >>") + "\r\n" + "    1    \xb3one\r\n" + "\x1a");
  auto end_line = std::find(console_.events.begin(), console_.events.end(),
                            "line:" + Field80(" << End of Composite >>"));
  ASSERT_NE(end_line, console_.events.end());
  EXPECT_EQ(Events(console_.events.end() - 4, console_.events.end()),
            (Events{"tone:660", "tone:440", "line: Aborted Process....", "finish"}));
}

// The name of the first output file is taken by a folder: that command fails alone, with its
// reason in the error file, and the next one runs.
TEST_F(ResponseRunTest, AnOutputFileThatCannotBeMadeFailsItsCommandAlone) {
  files_.Write("a.txt", "one\r\n");
  files_.Write("b.txt", "two\r\n");
  files_.MakeFolder("a.AAA");
  files_.Write("jobs", "a.txt b.txt\r\nb.txt a.txt\r\n");
  EXPECT_EQ(Run({"@jobs"}), kExitFailed);
  EXPECT_EQ(FilesHere(), (Names{"a.txt", "b.txt", "jobs", "a.AAA", "b.AAB", "jobs.Err"}));
  EXPECT_EQ(Here("jobs.Err"), Field80("Output file could not be written--a.AAA") + "\r\n\x1a");
  EXPECT_EQ(Here("b.AAB").substr(0, 34), "These files are not related.... \r\n");
  EXPECT_EQ(std::count(console_.events.begin(), console_.events.end(),
                       "failure:Output file could not be written--a.AAA"),
            1);
  for (const std::string& event : console_.events) EXPECT_NE(event.rfind("box:", 0), 0u) << event;
  EXPECT_EQ(Events(console_.events.end() - 2, console_.events.end()),
            (Events{"clear-status", "finish"}));
}

TEST_F(ResponseRunTest, MemoryTooShortEndsTheWholeRun) {
  files_.Write("a.txt", "one\r\n");
  files_.Write("b.txt", "two\r\n");
  files_.Write("jobs", "a.txt b.txt\r\nb.txt a.txt\r\n");
  memory_ = FixedMemoryProbe(0);
  EXPECT_EQ(Run({"@jobs"}), kExitFailed);
  EXPECT_EQ(FilesHere(), (Names{"a.txt", "b.txt", "jobs", "jobs.Err"}));
  EXPECT_EQ(Here("jobs.Err"), Field80(" << Error during process of file a.txt >>") + "\r\n\x1a");
  EXPECT_EQ(Events(console_.events.end() - 5, console_.events.end()),
            (Events{"line:                    Not Enough RAM (memory) to work this file.",
                    "tone:660", "tone:440", "line: Aborted Process....", "finish"}));
}

}  // namespace
}  // namespace parvex
