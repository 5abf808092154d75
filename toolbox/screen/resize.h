// What the terminal layers do when the terminal changes size: at 80 x 25 or more the cells are
// shown again at once as they are; below that a one-line notice says the size needed and the
// layer waits, keys put aside, until the terminal is large enough again. The cells, and so
// the program's whole state, are untouched meanwhile.
#pragma once

#include <string>

#include "toolbox/screen/terminal.h"

namespace parvex {

constexpr int kLeastColumns = kScreenColumns;  // 80
constexpr int kLeastRows = kLines25;           // 25

// True when the program can be shown on a display of this size.
bool SizeIsEnough(const DisplaySize& size);

// The notice shown while the display is too small: the longest of its forms that fits the
// width (the shortest cut to it).
std::string SizeNotice(const DisplaySize& size);

}  // namespace parvex
