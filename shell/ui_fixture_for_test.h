// For tests of the full-screen dialogs and pick boxes: a headless terminal with a prepared
// screen stack, a recording host, help lines the test chooses, and a copy of the cells to
// prove that a dialog put the screen back as it found it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/shell_screen.h"
#include "shell/ui_context.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/system/recording_host.h"

namespace parvex {

// Help lines numbered from 0, as the profile numbers them; lines past the end are not there.
class FixedHelpText : public HelpText {
 public:
  FixedHelpText() = default;
  explicit FixedHelpText(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool Available() const override { return available; }
  Status ReadLines(int first, int count, std::vector<std::string>& lines) const override {
    ++reads;
    last_read = HelpTopic{first, count};
    for (int i = first; i < first + count; ++i) {
      if (i < 0 || i >= static_cast<int>(lines_.size())) return read_failure;
      lines.push_back(lines_[static_cast<std::size_t>(i)]);
    }
    return kOk;
  }
  bool available = true;
  Status read_failure;  // returned for a line past the end
  mutable int reads = 0;
  mutable HelpTopic last_read;

 private:
  std::vector<std::string> lines_;
};

// Attribute legend of the colour display for DumpAttributes: n normal, F frame, b box text,
// B bar, and '.' for the background pattern of PaintBackground.
inline const std::map<Attribute, char> kColourLegend = {
    {0x07, 'n'}, {0x1E, 'F'}, {0x17, 'b'}, {0x70, 'B'}, {0x02, '.'}};

// A headless terminal that keeps a copy of the cells and the cursor at every wait for a key:
// what the user saw when they pressed it.
class WatchedTerminal : public HeadlessTerminal {
 public:
  struct Sight {
    CellStore cells;
    CursorState cursor;
    // The shown rows as text, trailing blanks removed.
    std::string Screen(int rows = 25) const { return DumpScreen(cells, rows); }
    std::string Text(const ScreenRect& rect) const { return DumpText(cells, rect); }
    std::string Attributes(const ScreenRect& rect,
                           const std::map<Attribute, char>& legend) const {
      return DumpAttributes(cells, rect, legend);
    }
  };

  std::string WaitKey() override {
    sights.push_back(Sight{cells(), cursor()});
    return HeadlessTerminal::WaitKey();
  }

  std::vector<Sight> sights;
};

struct UiFixture {
  UiFixture() {
    PrepareScreen(terminal, screen, WindowContent{}, FitRules{}, host);
    screen.display.cursor_start = 10;
    screen.display.cursor_stop = 11;
  }

  // Fills every row with a pattern of letters in attribute 02h, so that any cell a dialog
  // leaves behind shows.
  void PaintBackground() {
    for (int row = 1; row <= terminal.line_mode(); ++row) {
      std::string text;
      for (int column = 1; column <= 80; ++column) text += static_cast<char>('a' + (row + column) % 26);
      PrintAt(terminal.cells(), text, 0, row, 1, 0x02);
    }
  }

  std::vector<std::uint8_t> Cells() const {
    auto bytes = terminal.cells().bytes();
    return {bytes.begin(), bytes.end()};
  }

  WatchedTerminal terminal;
  ShellScreen screen;
  RecordingHost host;
  UiContext ui{terminal, screen, host};
};

}  // namespace parvex
