// The console on a terminal screen, drawn with ANSI (VT100) control sequences.
//
// The last row of the terminal is the status line; the rows above it are the console, made a
// scroll region so that console lines scroll upward while the status line stays in place. On
// a 25-row terminal that is rows 1 to 24 and row 25; a taller terminal keeps its status line
// on its last row and scrolls all the rows above. Status texts are written from column 1 as an
// 80-character field (cut to a narrower terminal) in light grey on black, saving and restoring
// the console's cursor around the write. The newest console line stands on the region's last
// row: each line ends the previous one before it is written.
//
// After a stop (Ctrl+Z) and a continue, the shell's lines stand on the last rows: the resume
// bytes scroll them up by one row, set the scroll region again, redraw the status line on the
// last row, and put the cursor on the console's last row. They hold the status text, so
// whoever registered them is told whenever they change.
//
// Finish (also run by the destructor) resets the scroll region, the attributes and the cursor's
// visibility, and leaves the cursor on a fresh line below the output: below the console lines
// when the status line is empty, below a status text that is still shown otherwise.
#pragma once

#include <functional>
#include <string>

#include "cli/console.h"
#include "toolbox/screen/tty_output.h"

namespace parvex {

struct ScreenSize {
  static constexpr int kRows = 25;     // when the terminal tells no size
  static constexpr int kColumns = 80;
  int rows = kRows;
  int columns = kColumns;
};

class TerminalConsole : public Console {
 public:
  using Pause = std::function<void(double seconds)>;

  // utf8: the terminal shows UTF-8 (code page 437 marks and frames are converted).
  // pause: waits while a tone sounds; empty for no wait.
  TerminalConsole(ByteSink& out, ScreenSize size, bool utf8, Pause pause);
  ~TerminalConsole() override { Finish(); }

  bool HasScreen() const override { return true; }
  void Start() override;
  void PrintListingLine(std::string_view text, std::size_t cp437_bytes) override;
  void ShowStatus(std::string_view text, StatusKind kind) override;
  void ClearStatus() override;
  void ShowPage(const std::vector<ScreenRow>& rows) override;
  void ShowFatalBox(const FatalBox& box) override;
  void Tone(int hertz, double ticks) override;
  void Finish() override;

  // The bytes that put the terminal back if a signal ends or stops the program, and those
  // that set the console up again when it continues (the cursor on the console's last row).
  std::string SignalResetBytes() const;
  std::string SignalResumeBytes() const;
  // Called with the new resume bytes after every change of the status line.
  void OnResumeBytesChanged(std::function<void(const std::string&)> changed) {
    resume_changed_ = std::move(changed);
  }
  int status_row() const { return size_.rows; }
  // Listing lines with their marks in their kind's colour (off until set).
  void set_mark_colours(bool on) { mark_colours_ = on; }

 private:
  void WriteStatusRow(const std::string& field);
  std::string StatusRowBytes() const;
  std::string FrameGlyph(unsigned char c) const;
  std::string FrameRow(unsigned char left, unsigned char middle, unsigned char right,
                       int width) const;

  ByteSink& out_;
  ScreenSize size_;
  bool utf8_;
  bool mark_colours_ = false;
  Pause pause_;
  bool started_ = false;
  bool finished_ = false;
  bool line_open_ = false;     // the cursor stands at the end of a console line
  int console_lines_ = 0;      // lines printed since the screen was cleared (to the region's height)
  bool status_shown_ = false;  // the status line holds a text
  std::string status_field_;   // the status line's text as last written
  std::function<void(const std::string&)> resume_changed_;
};

}  // namespace parvex
