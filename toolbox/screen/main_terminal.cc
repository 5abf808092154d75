// terminal_demo: opens the real terminal layer, draws framed boxes with text in a few colours
// the mark glyphs and a line of UTF-8 file text, waits for a key and leaves, so the layer can be seen working.
//   terminal_demo              waits for one key
//   terminal_demo --echo-keys  shows each key's text until Esc, then lists them after leaving
//   terminal_demo --crash      raises SIGSEGV after the key, to show the terminal coming back
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/screen/attributes.h"
#include "toolbox/screen/curses_terminal.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/screen/wide_cells.h"

namespace parvex {
namespace {

// Paints a sample screen through the terminal layer and then reads keys. main turns the arguments
// into two flags; Run opens the terminal, has Draw fill page 0, loops on WaitKey and closes the
// terminal before it prints to standard output. The constants keep the colours and rows the same
// between Draw and the key loop.
constexpr Attribute kFrame = 0x1E;
constexpr Attribute kBoxText = 0x17;
constexpr Attribute kBar = 0x70;
constexpr int kPromptRow = 22;
constexpr int kKeyRow = 23;

struct Sample {
  const char* text;
  Attribute attribute;
};

constexpr Sample kSamples[] = {
    {"Yellow on blue (frames and titles)", 0x1E},
    {"White on black", 0x0F},
    {"Black on light grey (selection bar)", kBar},
    {"Blinking yellow on blue", 0x9E},
    {"Light red on black", 0x0C},
    {"Light green on black", 0x0A},
    {"Cyan on blue", 0x13},
};

// The marks are code page 437 bytes, appended as they are and not as UTF-8, because PrintAt is
// given cell characters.
std::string MarkLine() {
  std::string line = "Marks: ";
  for (unsigned char mark : {251, 254, 230, 17, 179}) {
    line += static_cast<char>(mark);
    line += ' ';
  }
  return line + " tick, block, change, pointer, bar";
}

// Two digits per byte with blanks between, so F1 (character 0, then ';') reads "00 3B".
std::string Hex(std::string_view key) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, since a negative char would make c >> 4 a negative index into digits.
  for (unsigned char c : key) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

void Draw(Terminal& terminal, std::string_view prompt) {
  CellStore& cells = terminal.cells();
  // Blanks the whole row in the bar's colour first, so that the bar also covers the columns past
  // the title.
  PrintAt(cells, std::string(80, ' '), 0, 1, 1, kFrame);
  PrintAt(cells, " Parvex terminal layer", 0, 1, 1, kFrame);
  DrawBox(cells, kBoxText, kFrameDouble, kFrame, 0, 3, 5, 20, 75);
  PrintAt(cells, "<< Colours >>", 0, 3, 34, kFrame);
  int row = 5;
  for (const Sample& sample : kSamples) PrintAt(cells, sample.text, 0, row++, 8, sample.attribute);
  PrintAt(cells, MarkLine(), 0, 13, 8, kBoxText);
  // The literal is split before the "e" because a hex escape takes in each hex digit that follows.
  // The text mixes letters of two and three bytes with an escape character and 0xFF, which is not
  // valid UTF-8.
  std::vector<TextCell> text = TextToCells("File text: Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93 \xE6\xBC\xA2\xE5\xAD\x97 \x1B\xFF!");
  // Sized by cells, not bytes, to give one attribute for each converted cell.
  PrintCells(cells, text, std::vector<Attribute>(text.size(), kBoxText), 0, 14, 8);
  int left = 8;
  // Boxes 13 columns wide start at 8, 24, 40 and 56; the last ends at column 68, inside the outer
  // frame's edge at 75. int{'A'} keeps the list all int and draws a frame of the character 65.
  for (int style : {kFrameSingle, kFrameDoubleHorizontal, kFrameDoubleVertical, int{'A'}}) {
    DrawBox(cells, kBoxText, style, kFrame, 0, 15, left, 18, left + 12);
    PrintAt(cells, "style " + std::to_string(style), 0, 16, left + 2, kBoxText);
    left += 16;
  }
  PrintAt(cells, prompt, 0, kPromptRow, 5, 0x07);
  CursorState& cursor = terminal.cursor();
  cursor.row = kPromptRow;
  // Puts the cursor just after the prompt: 23 characters from column 5 leave it at column 28.
  cursor.column = 5 + static_cast<int>(prompt.size());
  cursor.visible = true;
}

int Run(bool echo_keys, bool crash) {
  std::unique_ptr<Terminal> terminal = OpenCursesTerminal();
  if (!terminal) {
    std::fprintf(stderr, "terminal_demo: standard input and output must be a terminal\n");
    return 1;
  }
  Draw(*terminal, echo_keys ? "Each key is shown below; Esc leaves." : "Press any key to leave.");
  std::vector<std::string> keys;
  for (;;) {
    std::string key = terminal->WaitKey();
    // Stored before the test for Esc, so the closing list includes the Esc that ended the loop.
    keys.push_back(key);
    if (!echo_keys || key == PlainKey(kKeyEsc)) break;
    PrintAt(terminal->cells(), "Last key: " + Hex(key) + "      ", 0, kKeyRow, 5, 0x07);
  }
  // Raised while the terminal is still open; after the reset there would be nothing left to bring
  // back.
  if (crash) std::raise(SIGSEGV);
  // Destroys the terminal layer first, so that the lines below are printed on the ordinary screen.
  terminal.reset();
  std::printf("terminal_demo: terminal restored\n");
  if (echo_keys) {
    std::printf("keys:");
    for (const std::string& key : keys) std::printf(" [%s]", Hex(key).c_str());
    std::printf("\n");
  }
  return 0;
}

}  // namespace
}  // namespace parvex

// Arguments it does not know are ignored, and the two flags may be combined: the signal then comes
// after Esc.
int main(int argc, char** argv) {
  bool echo_keys = false;
  bool crash = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--echo-keys") echo_keys = true;
    if (arg == "--crash") crash = true;
  }
  return parvex::Run(echo_keys, crash);
}
