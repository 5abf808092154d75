// Entry of the command-line program.
#include <string>
#include <vector>

#include "cli/program.h"
#include "toolbox/system/freed_memory.h"

int main(int argc, char** argv) {
  parvex::KeepMiddleBlocksInHeaps();
  // Skips the program's own name; with argc 0 the range is empty instead of running backwards.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return parvex::RunCommandLineProgram(args);
}
