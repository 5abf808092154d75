// The fatal-error box of the full-screen program: the line store released, the box of
// MakeFatalBox drawn straight onto the screen (single-line frame in AttrFrame, texts in
// AttrNormal, nothing saved behind it), and one key. Line data is never used again in the
// activity that failed: the answer tells the caller whether to end the program ("A", with its
// exit steps) or only the current activity (any other key, back to the main menu).
#pragma once

#include <string_view>

#include "input/line_store.h"
#include "shell/display_state.h"
#include "toolbox/system/status.h"
#include "toolbox/screen/terminal.h"

namespace parvex {

enum class FatalBoxAnswer {
  kEndActivity,
  kEndProgram,
};

constexpr char kEndProgramKey = 'A';

// store may be null when no line store exists yet.
FatalBoxAnswer FatalErrorBox(Terminal& terminal, const ScreenAttributes& attributes,
                             LineStore* store, Status status, std::string_view label);

}  // namespace parvex
