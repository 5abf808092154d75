// The one way the terminal layer includes ncursesw: wide-character functions declared, and
// the pseudo-function macros (erase, move, timeout, ...) left out so they cannot clash.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS
#endif
#include <curses.h>
