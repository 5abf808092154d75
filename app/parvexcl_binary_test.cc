// Tests of the built parvexcl program with its output going into a pipe (not a terminal):
// exit statuses, what goes to standard output and standard error, and that neither carries
// an escape sequence.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string ProgramPath() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return std::string(dir != nullptr ? dir : PARVEX_BINARY_DIR) + "/app/parvexcl";
}

// Runs parvexcl in the working directory with arguments (a shell word list); standard output
// is read through a pipe, standard error from a file.
ProgramRun RunProgram(const std::string& arguments, const std::string& environment = "") {
  std::string command = environment.empty() ? "'" : environment + " '";
  command.append(ProgramPath()).append("' ").append(arguments);
  command.append(" </dev/null 2>run.err");
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char block[4096];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) run.out.append(block, got);
  int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = ReadWhole("run.err");
  return run;
}

void ExpectNoEscape(const ProgramRun& run) {
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
}

class ParvexclBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.Enter();
    files_.Write("a.txt", "one\r\ntwo\r\n");
    files_.Write("b.txt", "one\r\ntwo\r\n");
  }
  ScratchDirectory files_;
};

TEST_F(ParvexclBinaryTest, NoArgumentsGiveTheUsageScreenOnStandardError) {
  ProgramRun run = RunProgram("");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), " No file name included on the COMMAND LINE.");
  EXPECT_NE(run.err.find("\n Proper COMMAND line format is parvexcl Filespec Filespec "
                         "[/option]...[/option]\n"),
            std::string::npos);
  ExpectNoEscape(run);
}

TEST_F(ParvexclBinaryTest, MissingFileIsNamed) {
  ProgramRun run = RunProgram("a.txt missing.txt /d");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), " Unable to locate the file \"missing.txt\"");
  ExpectNoEscape(run);
}

TEST_F(ParvexclBinaryTest, HelpAndVersionAloneAnswerOnStandardOutput) {
  ProgramRun help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, help.out.find('\n')),
            " Proper COMMAND line format is parvexcl Filespec Filespec [/option]...[/option]");
  EXPECT_NE(help.out.find("\n Or use response file as \"parvexcl @ResponseFileName\"\n"),
            std::string::npos);
  EXPECT_EQ(help.err, "");
  ProgramRun version = RunProgram("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, 9), "parvexcl ");
  // Beside other words they are a file name like any other.
  ProgramRun named = RunProgram("--help a.txt");
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.out, "");
}

TEST_F(ParvexclBinaryTest, IdenticalFilesRunAndEndWithStatusZero) {
  ProgramRun run = RunProgram("a.txt b.txt /E0");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), " << Adjusted tab length to 8 >> ");
  ExpectNoEscape(run);
}

// The marks go out as code page 437 bytes in the C locale and as their glyphs in a UTF-8
// one; the files' own text is written unchanged in both.
TEST_F(ParvexclBinaryTest, MarksFollowTheLocaleAndDifferingFilesEndWithStatusOne) {
  files_.Write("c.txt", "one\r\nnew \xe9t\xe9\r\ntwo\r\n");
  ProgramRun bytes = RunProgram("a.txt c.txt /d", "LC_ALL=C");
  EXPECT_EQ(bytes.status, 1) << bytes.err;
  EXPECT_NE(bytes.out.find("    2\xe6Ins\x11new \xe9t\xe9\n"), std::string::npos) << bytes.out;
  ExpectNoEscape(bytes);
  ProgramRun glyphs = RunProgram("a.txt c.txt /d", "LC_ALL=C.UTF-8");
  EXPECT_EQ(glyphs.status, 1) << glyphs.err;
  EXPECT_NE(glyphs.out.find("    2\xc2\xb5Ins\xe2\x97\x84new \xe9t\xe9\n"), std::string::npos) << glyphs.out;
  ExpectNoEscape(glyphs);
}

TEST_F(ParvexclBinaryTest, ResponseFileRunLeavesItsFilesAndNothingOnStandardOutput) {
  files_.Write("jobs", "a.txt b.txt /d\r\na.txt gone.txt\r\n");
  ProgramRun run = RunProgram("@jobs");
  EXPECT_EQ(run.status, 2);  // one command failed
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  std::string begin(" << Beginning of Deltas >> ");
  std::string end(" << End of Deltas >> ");
  begin.resize(80, ' ');
  end.resize(80, ' ');
  EXPECT_EQ(ReadWhole("a.AAA"), begin + "\r\n" + end + "\r\n\x1a");
  std::string error("Unable to locate the file \"gone.txt\"--a.txt");
  error.resize(80, ' ');
  EXPECT_EQ(ReadWhole("jobs.Err"), error + "\r\n\x1a");
  ExpectNoEscape(run);
}

TEST_F(ParvexclBinaryTest, ResponseFileRunOfGoodCommandsEndsWithStatusZero) {
  files_.Write("jobs", "a.txt b.txt\r\nb.txt a.txt /c\r\n");
  ProgramRun run = RunProgram("@jobs");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadWhole("b.AAB").substr(0, 29), " << Beginning of Composite >>");
  ExpectNoEscape(run);
}

}  // namespace
}  // namespace parvex
