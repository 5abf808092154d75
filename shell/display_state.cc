// The display check: refusal of unusable screens, line-mode abilities, colours and cursor.
#include "shell/display_state.h"

#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// Cursor shapes (start and stop scan lines): EGA and VGA colour cells are 14 and 16 lines high,
// CGA cells 8; monochrome displays use the tall shape too.
constexpr int kTallCursorStart = 10;
constexpr int kTallCursorStop = 11;
constexpr int kShortCursorStart = 7;
constexpr int kShortCursorStop = 8;

// The order decides when several class flags are set: AdapterClassOf answers with the first match,
// so 14h gives 04h and not 10h.
constexpr int kClassOrder[] = {kVideoCgaColour, kVideoEgaColour, kVideoEgaMono,
                               kVideoVgaColour, kVideoVgaMono,   kVideoHercules};

bool IsEga(int adapter_class) {
  return adapter_class == kVideoEgaColour || adapter_class == kVideoEgaMono;
}
bool IsVga(int adapter_class) {
  return adapter_class == kVideoVgaColour || adapter_class == kVideoVgaMono;
}

// Uses the plain attribute because CheckScreen refuses a screen before SetColours has run. Present
// comes last, so the cursor and both lines are shown together.
void Refuse(Terminal& terminal) {
  for (const Tone& tone : kRefusalTones) terminal.Sound(tone);
  terminal.cursor().row = kRefusalRow;
  terminal.cursor().column = 1;
  PrintAt(terminal.cells(), kInvalidScreenText, 0, kRefusalRow, 1, kPlainAttribute);
  PrintAt(terminal.cells(), kChangeModesText, 0, kRefusalRow + 1, 1, kPlainAttribute);
  terminal.Present();
}

// Needs adapter_class and start_lines to be set already.
void SetLineAbilities(DisplayState& d) {
  bool started_large = d.start_lines == kLines43 || d.start_lines == kLines50;
  d.can_switch_lines = (IsEga(d.adapter_class) || IsVga(d.adapter_class)) && !started_large;
  d.max_lines = IsVga(d.adapter_class) ? kLines50 : IsEga(d.adapter_class) ? kLines43 : kLines25;
  // A screen started large stays at its own count whatever the adapter: 43 rows on a VGA give a
  // maximum of 43, not 50.
  if (started_large) d.max_lines = d.start_lines;
  // Applies the stored wish again, because can_switch_lines may just have become false, and the
  // wish must not outlast it.
  d.SetLargeScreen(d.large_screen);
}

void SetColours(DisplayState& d) {
  bool colour = d.colour_display;
  d.normal_pair = {kLightGrey, kBlack};
  d.frame_pair = colour ? ColourPair{kYellow, kBlue} : ColourPair{kWhite, kBlack};
  d.attributes.normal = MakeAttribute(kLightGrey, kBlack);
  d.attributes.frame = MakeAttribute(d.frame_pair.foreground, d.frame_pair.background);
  d.attributes.box_text = colour ? MakeAttribute(kLightGrey, kBlue) : MakeAttribute(kLightGrey, kBlack);
  d.attributes.bar = MakeAttribute(kBlack, kLightGrey);
  d.attributes.cursor = colour ? MakeAttribute(kYellow, kBlack) : MakeAttribute(kWhite, kBlack);
  bool ega_or_vga_colour = d.adapter_class == kVideoEgaColour || d.adapter_class == kVideoVgaColour;
  bool short_cursor = colour && !ega_or_vga_colour;
  d.cursor_start = short_cursor ? kShortCursorStart : kTallCursorStart;
  d.cursor_stop = short_cursor ? kShortCursorStop : kTallCursorStop;
}

}  // namespace

// Only exact counts match; 28 rows give 25, not the nearest larger mode.
int LineModeFromRows(int rows) {
  if (rows == kLines50) return kLines50;
  if (rows == kLines43) return kLines43;
  return kLines25;
}

int AdapterClassOf(int flags) {
  for (int bit : kClassOrder) {
    if (flags & bit) return bit;
  }
  return 0;
}

bool CheckScreen(Terminal& terminal, DisplayState& display) {
  display.video = DetectVideo(terminal);
  // On refusal only video and valid are written; the other fields keep what they held before the
  // call.
  if (display.video.mode != kModeColourText80 || display.video.columns < kScreenColumns) {
    display.valid = false;
    Refuse(terminal);
    return false;
  }
  display.valid = true;
  // These fields come first because SetLineAbilities and SetColours read them.
  display.adapter_class = AdapterClassOf(display.video.flags);
  display.colour_display = (display.video.flags & kVideoColourDisplay) != 0;
  display.start_lines = display.video.rows;
  display.line_mode = LineModeFromRows(display.video.rows);
  SetLineAbilities(display);
  SetColours(display);
  return true;
}

}  // namespace parvex
