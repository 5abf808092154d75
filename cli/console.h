// The console of the command-line program: the lines printed one after another (listings,
// warnings, messages) and the status line, which is overwritten in place. Two kinds exist,
// chosen at start: a terminal screen (standard output is a terminal) and plain output (it is
// not). The program talks only to this interface; tests give it a fake.
//
// Texts are bytes. A listing line may begin with mark and number bytes of code page 437,
// which a console shows in the character set of the user's locale; the rest of a line, the
// files' own text, is written unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/system/fatal_box.h"

namespace parvex {

constexpr int kStatusWidth = 80;  // every status text is set into a field of 80 characters

// What a status-line text is for; a console without a screen shows only failures and
// questions (on standard error).
enum class StatusKind {
  kProgress,  // progress, "<< Printing ... >>" and other notes
  kFailure,   // a refused file, too little memory, ...
  kQuestion,  // the abort prompt
};

// A text at a screen row (from 1), starting at column 1.
struct ScreenRow {
  int row = 0;
  std::string text;
};

class Console {
 public:
  virtual ~Console() = default;

  // True when the console is a terminal screen.
  virtual bool HasScreen() const = 0;
  // Clears the screen and hides the cursor.
  virtual void Start() = 0;
  // Prints one console line whose first cp437_bytes bytes are code page 437 marks.
  virtual void PrintListingLine(std::string_view text, std::size_t cp437_bytes) = 0;
  void PrintLine(std::string_view text) { PrintListingLine(text, 0); }
  // A console line that reports a failure (a refused file, too little memory, the abort
  // line): on a screen a console line like any other; plain output sends it to standard
  // error, so that standard output carries the results alone.
  virtual void PrintFailureLine(std::string_view text) { PrintLine(text); }
  virtual void ShowStatus(std::string_view text, StatusKind kind) = 0;
  virtual void ClearStatus() = 0;
  // Clears the screen and shows rows (in ascending order) in light grey on black.
  virtual void ShowPage(const std::vector<ScreenRow>& rows) = 0;
  // Draws the fatal-error box straight onto the screen.
  virtual void ShowFatalBox(const FatalBox& box) = 0;
  // A tone of hertz lasting ticks clock ticks (18.2 a second).
  virtual void Tone(int hertz, double ticks) = 0;
  // Whether whole listing lines may be written as bytes made elsewhere, each line's marks in
  // UTF-8 when utf8_marks, else as they are, then the rest of the line and a line feed: just
  // what PrintListingLine writes. False: lines go through PrintListingLine only.
  virtual bool ListingBytesForm(bool& utf8_marks) const {
    (void)utf8_marks;
    return false;
  }
  // Writes listing lines made in that form, as PrintListingLine would have written them.
  virtual void PrintListingBytes(std::string_view bytes) { (void)bytes; }
  // Writes out everything and leaves the terminal as it was found; later calls do nothing.
  virtual void Finish() = 0;
};

constexpr int kHighTone = 660;
constexpr int kLowTone = 440;
constexpr double kAlarmTicks = 0.7;
constexpr double kTicksPerSecond = 18.2;

// The two short tones, 660 Hz then 440 Hz, of the usage screen, the abort prompt and an abort.
void SoundTwoTones(Console& console);

// text padded with blanks, or cut, to kStatusWidth characters.
std::string StatusField(std::string_view text);

// text with its first cp437_bytes bytes turned into UTF-8 when utf8 is set.
std::string ConsoleBytes(std::string_view text, std::size_t cp437_bytes, bool utf8);

}  // namespace parvex
