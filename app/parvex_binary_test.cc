// The built parvex outside a terminal: --help and --version answer on standard output, and
// without a terminal the program says so and ends with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

struct BinaryRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ParvexBinary() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return std::string(dir != nullptr ? dir : PARVEX_BINARY_DIR) + "/app/parvex";
}

// Runs parvex in folder with arguments (shell words), standard input from /dev/null, standard
// output through a pipe and standard error into a file.
BinaryRun RunParvex(const ScratchDirectory& folder, const std::string& arguments) {
  std::string command = "cd '" + folder.path().string() + "' && '" + ParvexBinary() + "' " + arguments +
                        " </dev/null 2>run.err";
  BinaryRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char block[4096];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) run.out.append(block, got);
  int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = folder.Read("run.err");
  return run;
}

TEST(ParvexBinary, HelpAndVersionAnswerOnStandardOutput) {
  ScratchDirectory folder;
  BinaryRun help = RunParvex(folder, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, help.out.find('\n')),
            "Proper COMMAND line format is Parvex Filespec Filespec [/option]...[/option]");
  EXPECT_EQ(help.err, "");
  BinaryRun version = RunParvex(folder, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, 7), "parvex ");
}

TEST(ParvexBinary, WithoutATerminalItSaysSoWithStatusTwo) {
  ScratchDirectory folder;
  folder.Write("a.txt", "one\r\n");
  BinaryRun run = RunParvex(folder, "a.txt");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "parvex: standard output must be a terminal, with the keys from standard input or "
            "/dev/tty\n");
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace parvex
