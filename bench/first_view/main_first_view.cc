// first_view: the full-screen program on the headless terminal, from its start with two file
// names to the first view of their comparison. The run ends at the first key the program
// waits for after the comparison; it prints the time taken and the view's title row on
// standard error and exits at once, so that the process's wall time is the time a user waits
// for the first view (plus the start of a process), comparable to a whole run of parvexcl.
//
//   first_view FILE1 FILE2 [PROFILE]     PROFILE: the Parvex.prf to use (default: the built one)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/option_words.h"
#include "shell/program.h"
#include "shell/saved_screen.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/system/freed_memory.h"
#include "toolbox/system/memory_probe.h"
#include "views/view_layer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the process at the first key asked for: the first screen shown after the comparison.
class FirstViewTerminal : public parvex::HeadlessTerminal {
 public:
  FirstViewTerminal(Clock::time_point start, bool keep_saved_screen)
      : start_(start), keep_saved_screen_(keep_saved_screen) {}
  std::string WaitKey() override {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const std::string screen = Dump();
    std::fprintf(stderr, "first view after %.4f s: %s\n", seconds,
                 screen.substr(0, screen.find('\n')).c_str());
    std::fflush(stderr);
    // The run ends here without its exit steps: the saved screen it wrote goes with it.
    if (!keep_saved_screen_) std::remove(parvex::kSavedScreenFile);
    std::_Exit(0);
  }

 private:
  Clock::time_point start_;
  bool keep_saved_screen_;
};

bool Exists(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file) std::fclose(file);
  return file != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_view FILE1 FILE2 [PROFILE]\n");
    return 2;
  }
  parvex::KeepMiddleBlocksInHeaps();  // as the program's own start does
  FirstViewTerminal terminal(start, Exists(parvex::kSavedScreenFile));
  parvex::ViewLayer views;
  parvex::SystemMemoryProbe memory;
  parvex::ProfilePlaces places;
  places.beside_program = argc > 3 ? argv[3] : PARVEX_BUILT_PROFILE;
  std::ostringstream out, err;
  parvex::ProgramParts parts{parvex::IsOptionWord, [&terminal] { return &terminal; }, [] {},
                             views, memory, places, out, err, [] {}};
  int status = parvex::RunProgram({argv[1], argv[2]}, parts);
  std::fprintf(stderr, "first_view: the program ended (status %d) without waiting for a key\n%s",
               status, err.str().c_str());
  return 1;
}
