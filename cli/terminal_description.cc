// The terminal's description, looked up in terminfo (kept apart: term.h defines macros with
// common names).
#include "cli/terminal_description.h"

#include <curses.h>
#include <term.h>

namespace parvex {

bool TerminalPlacesCursor(const char* term, int fd) {
  if (term == nullptr || *term == '\0' || term == kDumbTerminal) return false;
  int error = 0;
  if (::setupterm(term, fd, &error) != OK) return false;
  char capability[] = "cup";
  const char* move = ::tigetstr(capability);
  bool places = move != nullptr && move != reinterpret_cast<const char*>(-1);
  ::del_curterm(cur_term);
  return places;
}

}  // namespace parvex
