// The switches between the 25-row text mode and the 43- and 50-row modes. Each is a mode set,
// which clears the screen and puts the cursor at the top left. The large modes need an EGA or
// VGA (a display with room for 43 rows); 50 rows need a VGA, and an EGA gives 43 instead.
#pragma once

#include "toolbox/system/status.h"
#include "toolbox/screen/terminal.h"

namespace parvex {

constexpr Status kNoLargeMode{Module::kLineModes, -1};

// The cursor shape after a large-mode switch (8x8 font) and after the 80x25 mode set.
constexpr int kLargeModeCursorStart = 0;
constexpr int kLargeModeCursorStop = 6;
constexpr int kTextModeCursorStart = 6;
constexpr int kTextModeCursorStop = 7;

// 43 rows; status 0, or -1 (nothing changed) without EGA or VGA.
Status SetLines43(Terminal& terminal);
// 50 rows on a VGA, 43 on an EGA; status 0, or -1 (nothing changed) without either.
Status SetLines50(Terminal& terminal);
// 80x25 colour text mode 3.
void SetMode80x25(Terminal& terminal);

}  // namespace parvex
