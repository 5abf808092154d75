// The terminal layer: what stands in for the PC's text screen, keyboard and speaker. It owns
// the cell model (the truth of what is on the screen), the line mode (how many rows of page 0
// are shown), and the hardware cursor's position, shape and visibility, none of which the
// screen operations touch. Each platform supplies its own subclass, chosen at construction:
// the ncursesw one for the real terminal, the headless one for tests.
//
// The screen shows the cells as they are whenever the program reads the keyboard or calls
// Present; so drawing and then waiting for a key always shows the drawing.
#pragma once

#include <optional>
#include <string>

#include "toolbox/screen/cell_store.h"

namespace parvex {

constexpr int kLines25 = 25;
constexpr int kLines43 = 43;
constexpr int kLines50 = 50;

// What the display can show: cells across and down, and the number of colours (0: none).
struct DisplaySize {
  int columns = kScreenColumns;
  int rows = kLines25;
  int colours = 16;
};

// The hardware cursor. Shape is the start and stop scan line of the character cell.
struct CursorState {
  int row = 1;
  int column = 1;
  int start_line = 6;
  int stop_line = 7;
  bool visible = true;
};

// One tone of the speaker: frequency in Hz and length in timer ticks of about 55 ms.
struct Tone {
  int frequency = 0;
  double ticks = 0;
  bool operator==(const Tone&) const = default;
};
constexpr double kMillisecondsPerTick = 54.9;

class Terminal {
 public:
  virtual ~Terminal() = default;

  CellStore& cells() { return cells_; }
  const CellStore& cells() const { return cells_; }

  // The rows of page 0 that are shown: 25, 43 or 50.
  int line_mode() const { return line_mode_; }
  void set_line_mode(int rows) { line_mode_ = rows; }

  CursorState& cursor() { return cursor_; }
  const CursorState& cursor() const { return cursor_; }

  // Whether the mouse's wheel and clicks come as keys (mouse_keys.h): set only around the
  // reads of a screen that knows them; at other reads the mouse is the terminal's own.
  bool mouse_wanted() const { return mouse_wanted_; }
  void set_mouse_wanted(bool wanted) { mouse_wanted_ = wanted; }

  // What the display can show now.
  virtual DisplaySize Size() const = 0;
  // Brings the display up to date with the cells and the cursor.
  virtual void Present() = 0;
  // A key when one was pressed, without waiting.
  virtual std::optional<std::string> PollKey() = 0;
  // Waits for a key.
  virtual std::string WaitKey() = 0;
  // Empties the type-ahead.
  virtual void FlushKeys() = 0;
  // Sounds a tone; returns when it has been played.
  virtual void Sound(const Tone& tone) = 0;

 private:
  CellStore cells_;
  int line_mode_ = kLines25;
  CursorState cursor_;
  bool mouse_wanted_ = false;
};

}  // namespace parvex
