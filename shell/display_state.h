// The display state of the full-screen program, set once by CheckScreen at start-up: what the
// video detection answered, the adapter class, whether the screen can switch between 25 rows
// and the large mode (43 rows on an EGA, 50 on a VGA), the line mode in force, and the colours,
// attributes and cursor shape every screen uses.
#pragma once

#include <string_view>

#include "toolbox/screen/attributes.h"
#include "toolbox/screen/terminal.h"
#include "toolbox/screen/video.h"

namespace parvex {

struct ColourPair {
  int foreground = kLightGrey;
  int background = kBlack;
  bool operator==(const ColourPair&) const = default;
};

struct ScreenAttributes {
  Attribute normal = 0x07;    // viewer text, fatal-error box lines, the working line
  Attribute frame = 0x1E;     // frames and titles, key-help lines, highlighted items
  Attribute box_text = 0x17;  // option screen text
  Attribute bar = 0x70;       // selection bars, entry fields, message and prompt boxes
  Attribute cursor = 0x0E;    // the viewer's cursor bar
  bool operator==(const ScreenAttributes&) const = default;
};

struct DisplayState {
  VideoState video;
  int adapter_class = 0;  // the first of the flags 01h, 04h, 08h, 10h, 20h, 40h set; 0 none
  bool valid = false;     // CheckScreen accepted the screen
  bool colour_display = false;
  int start_lines = kLines25;
  bool can_switch_lines = false;
  int max_lines = kLines25;
  int line_mode = kLines25;
  bool large_screen = false;  // the wish for the large mode; never set without can_switch_lines
  int cursor_start = 7;  // the scan lines of the cursor whenever it is shown
  int cursor_stop = 8;
  ColourPair normal_pair;
  ColourPair frame_pair;
  ScreenAttributes attributes;

  void SetLargeScreen(bool wanted) { large_screen = wanted && can_switch_lines; }
};

// The refusal of an unusable screen, on rows 12 and 13 from column 1.
constexpr std::string_view kInvalidScreenText = "<< Not a valid screen mode for Parvex>>";
constexpr std::string_view kChangeModesText = "<< Change modes and try again >>";
constexpr int kRefusalRow = 12;
constexpr Tone kRefusalTones[] = {{880, 0.7}, {440, 0.7}};

// 50 rows give 50, 43 give 43, any other count 25.
int LineModeFromRows(int rows);

// The adapter class of a set of display flags.
int AdapterClassOf(int flags);

// Reads the display and sets display. An unusable screen (not 80-column colour text mode 3)
// gets the two tones and the refusal lines, and CheckScreen answers false: the program must end.
bool CheckScreen(Terminal& terminal, DisplayState& display);

}  // namespace parvex
