// The terminal console's control sequences.
#include "cli/terminal_console.h"

#include "cli/mark_colouring.h"

#include "toolbox/screen/cp437.h"

namespace parvex {
namespace {

// Builds each screen change as one string of control sequences and writes it to the byte sink,
// keeping the last row out of the scrolling region for the status line. Start sets up that region
// and Finish gives it back. In between, line_open_, console_lines_ and status_shown_ track what is
// on the screen, and Finish uses them to place the prompt. Each status change also hands fresh
// resume bytes to resume_changed_, when one is set.
constexpr std::string_view kResetAttributes = "\x1b[0m";
constexpr std::string_view kGreyOnBlack = "\x1b[0;37;40m";  // attribute 07h
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// The literal is split because "\x1b7" would be read as one longer hexadecimal escape.
constexpr std::string_view kSaveCursor = "\x1b" "7";
constexpr std::string_view kRestoreCursor = "\x1b" "8";
constexpr std::string_view kWholeScreenScrolls = "\x1b[r";
constexpr std::string_view kNewLine = "\r\n";
constexpr std::string_view kBell = "\a";

// Code page 437 single-line frame characters, and their plain stand-ins.
constexpr unsigned char kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr unsigned char kHorizontal = 196, kVertical = 179;

constexpr int kSmallestScreen = 2;  // a console row and the status row

std::string MoveTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string ScrollRegion(int top, int bottom) {
  return "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
}

char PlainFrameChar(unsigned char c) {
  if (c == kHorizontal) return '-';
  if (c == kVertical) return '|';
  return '+';
}

}  // namespace

TerminalConsole::TerminalConsole(ByteSink& out, ScreenSize size, bool utf8, Pause pause)
    : out_(out), size_(size), utf8_(utf8), pause_(std::move(pause)) {
  // With fewer than two rows, the region from 1 to rows - 1 would be empty.
  if (size_.rows < kSmallestScreen) size_.rows = ScreenSize::kRows;
  if (size_.columns < 1) size_.columns = ScreenSize::kColumns;
}

void TerminalConsole::Start() {
  if (started_) return;
  started_ = true;
  std::string start(kResetAttributes);
  start += kClearScreen;
  start += ScrollRegion(1, size_.rows - 1);
  start += kHideCursor;
  // Setting the scroll region may itself move the cursor, so the position is set last.
  start += MoveTo(1, 1);
  out_.Write(start);
  out_.Flush();
}

void TerminalConsole::PrintListingLine(std::string_view text, std::size_t cp437_bytes) {
  // The line break comes before a line, not after it, so the newest line does not scroll the
  // region early.
  if (line_open_) out_.Write(kNewLine);
  out_.Write(mark_colours_ ? ColouredListingLine(text, cp437_bytes, utf8_)
                          : ConsoleBytes(text, cp437_bytes, utf8_));
  line_open_ = true;
  // The count stops at the height of the region: with 25 rows it stays at 24, since older lines
  // scroll off.
  if (console_lines_ < size_.rows - 1) ++console_lines_;
}

void TerminalConsole::ShowStatus(std::string_view text, StatusKind) {
  WriteStatusRow(StatusField(text));
  // A text of blanks counts as no status, so Finish does not keep its row in view.
  status_shown_ = text.find_first_not_of(' ') != std::string_view::npos;
}

void TerminalConsole::ClearStatus() {
  WriteStatusRow(StatusField(""));
  status_shown_ = false;
}

std::string TerminalConsole::StatusRowBytes() const {
  // Saving and restoring the cursor lets the next listing line go on where the last one stopped.
  std::string row(kSaveCursor);
  row += MoveTo(size_.rows, 1);
  row += kGreyOnBlack;
  // A field wider than the screen is cut so that it cannot wrap off the status row.
  row += status_field_.substr(0, static_cast<std::size_t>(size_.columns));
  row += kResetAttributes;
  row += kRestoreCursor;
  return row;
}

void TerminalConsole::WriteStatusRow(const std::string& field) {
  // The field is stored first because both StatusRowBytes and SignalResumeBytes read it.
  status_field_ = field;
  out_.Write(StatusRowBytes());
  out_.Flush();
  if (resume_changed_) resume_changed_(SignalResumeBytes());
}

void TerminalConsole::ShowPage(const std::vector<ScreenRow>& rows) {
  std::string page(kResetAttributes);
  page += kClearScreen;
  int next_row = 1;
  for (const ScreenRow& shown : rows) {
    page += MoveTo(shown.row, 1);
    page += kGreyOnBlack;
    page += shown.text;
    page += kResetAttributes;
    next_row = shown.row + 1;
  }
  page += MoveTo(next_row, 1);
  out_.Write(page);
  out_.Flush();
  // The cursor is now at the start of a fresh row, so the next listing line needs no break before
  // it. If the last row shown is 10, next_row is 11 and console_lines_ is 10.
  line_open_ = false;
  console_lines_ = next_row - 1;
  status_shown_ = false;
}

std::string TerminalConsole::FrameGlyph(unsigned char c) const {
  if (utf8_) return Cp437ToUtf8(std::string(1, static_cast<char>(c)));
  return std::string(1, PlainFrameChar(c));
}

std::string TerminalConsole::FrameRow(unsigned char left, unsigned char middle,
                                      unsigned char right, int width) const {
  std::string row = FrameGlyph(left);
  std::string fill = FrameGlyph(middle);
  for (int i = 0; i < width; ++i) row += fill;
  return row + FrameGlyph(right);
}

void TerminalConsole::ShowFatalBox(const FatalBox& box) {
  // The width between the borders: edges at columns 10 and 70 leave 59.
  int inner = box.right - box.left - 1;
  std::string draw(kSaveCursor);
  draw += kGreyOnBlack;
  draw += MoveTo(FatalBox::kTop, box.left);
  draw += FrameRow(kTopLeft, kHorizontal, kTopRight, inner);
  for (std::size_t i = 0; i < box.lines.size(); ++i) {
    std::string text = box.lines[i].substr(0, static_cast<std::size_t>(inner));
    // Padding lines up the right border and covers what was on the screen behind the box.
    text.resize(static_cast<std::size_t>(inner), ' ');
    draw += MoveTo(FatalBox::kTop + 1 + static_cast<int>(i), box.left);
    draw += FrameGlyph(kVertical) + text + FrameGlyph(kVertical);
  }
  draw += MoveTo(FatalBox::kBottom, box.left);
  draw += FrameRow(kBottomLeft, kHorizontal, kBottomRight, inner);
  draw += kResetAttributes;
  draw += kRestoreCursor;
  out_.Write(draw);
  out_.Flush();
}

// The pitch is ignored; the bell is flushed before the pause so that it is not held back until
// afterwards.
void TerminalConsole::Tone(int, double ticks) {
  out_.Write(kBell);
  out_.Flush();
  if (pause_) pause_(ticks / kTicksPerSecond);
}

void TerminalConsole::Finish() {
  if (!started_ || finished_) return;
  finished_ = true;
  std::string end;
  // With 25 rows this holds for up to 22 console lines, putting the prompt on row 23 at the
  // lowest, above the status on row 25.
  if (status_shown_ && console_lines_ < size_.rows - 2) {
    // Room is left below the console lines: the prompt comes there, and both the lines and
    // the status line stay in view.
    end += kWholeScreenScrolls;
    end += MoveTo(console_lines_ + 1, 1);
  } else if (status_shown_) {
    end += kWholeScreenScrolls;
    // With the whole screen scrolling again, a line break on the last row moves everything up one,
    // leaving the status line just above the prompt.
    end += MoveTo(size_.rows, 1);
    end += kNewLine;
  } else {
    if (line_open_) end += kNewLine;
    // Resetting the region can move the cursor to the top, so its position is kept around the
    // reset.
    end += kSaveCursor;
    end += kWholeScreenScrolls;
    end += kRestoreCursor;
  }
  end += kResetAttributes;
  end += kShowCursor;
  out_.Write(end);
  out_.Flush();
}

// Only returns the bytes and changes no state, so Finish still does its full work later.
std::string TerminalConsole::SignalResetBytes() const {
  std::string reset(kWholeScreenScrolls);
  reset += kResetAttributes;
  reset += kShowCursor;
  reset += MoveTo(size_.rows, 1);
  reset += kNewLine;
  return reset;
}

std::string TerminalConsole::SignalResumeBytes() const {
  std::string resume = MoveTo(size_.rows, 1);
  resume += kNewLine;  // the shell's last line moves up, off the status row
  resume += ScrollRegion(1, size_.rows - 1);
  resume += kHideCursor;
  // Listing goes on from the lowest scrolling row, just above the status row.
  resume += MoveTo(size_.rows - 1, 1);
  // The field is empty until the first status call, and then there is no row to redraw.
  if (!status_field_.empty()) resume += StatusRowBytes();
  return resume;
}

}  // namespace parvex
