// Tests of the plain console: exactly the console lines on standard output, failures,
// questions, the usage screen and the fatal-error box on standard error, nothing else.
#include "cli/plain_console.h"

#include <gtest/gtest.h>

#include "cli/usage.h"
#include "toolbox/system/fatal_box.h"
#include <cerrno>
#include "toolbox/system/directory_listing.h"

namespace parvex {
namespace {

// Bytes reach the shared log only when flushed, as with a buffered descriptor; two such
// sinks over one log show the order in which a reader of both streams sees the lines.
class FlushedSink : public ByteSink {
 public:
  explicit FlushedSink(std::string& log) : log_(log) {}
  // Held back here, so a missing flush in the console shows up as a wrong order or a missing line
  // in the log.
  void Write(std::string_view bytes) override { pending_.append(bytes); }
  void Flush() override {
    log_ += pending_;
    pending_.clear();
  }

 private:
  // Shared by reference, so the log must be declared before the sinks that write to it.
  std::string& log_;
  std::string pending_;
};

TEST(PlainConsoleTest, ConsoleLinesEndedByALineFeed) {
  StringSink out, err;
  PlainConsole console(out, err, false);
  console.Start();
  console.PrintLine(" << Beginning of Composite >>");
  // An empty text still makes a line, hence the second line feed expected below.
  console.PrintLine("");
  console.Finish();
  EXPECT_EQ(out.text, " << Beginning of Composite >>\n\n");
  EXPECT_EQ(err.text, "");
}

TEST(PlainConsoleTest, ProgressGoesNowhereFailuresAndQuestionsToStandardError) {
  StringSink out, err;
  PlainConsole console(out, err, false);
  // Neither this text nor the tone further down may leave a trace in either sink.
  console.ShowStatus("   Working...", StatusKind::kProgress);
  console.ClearStatus();
  console.ShowStatus(" Do you wish to abort--Y)es or N)o", StatusKind::kQuestion);
  console.ShowStatus("File b.txt not found", StatusKind::kFailure);
  console.Tone(660, 0.7);
  // No failure line follows the status failure, so nothing is suppressed and both error lines
  // stand.
  console.Finish();
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(err.text, " Do you wish to abort--Y)es or N)o\nFile b.txt not found\n");
}

TEST(PlainConsoleTest, UsageScreenRowsOnStandardErrorWithTheEmptyRowsBetween) {
  StringSink out, err;
  PlainConsole console(out, err, false);
  // The whole page is compared, including the empty lines that ShowPage adds where row numbers
  // skip and the trailing blanks of single rows.
  ShowUsageScreen(console, "Not enough file names--must be two.");
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(err.text,
            " Not enough file names--must be two.\n"
            "\n"
            "\n"
            "\n"
            " Proper COMMAND line format is parvexcl Filespec Filespec [/option]...[/option]\n"
            " Where \"Filespec\" is your choice of filename with path and option as\n"
            " follows:\n"
            "   To compare two files, input the file [path] names with the options:\n"
            "      list deltas........../d             list composite......./c \n"
            "                                          (default when no /d)\n"
            "      Not Case Sensitive.../NC            Ignore Line Numbers../L\n"
            "      Expand Tabs........../Ex            where 'x' is tab stop\n"
            "      Block size.........../Bx            where 'x' is size (see user's guide)\n"
            "      No Extended ASCII..../NE            outputs printable characters only\n"
            "      Significant Blanks.../SB            blank lines are tested\n"
            " \n"
            "   The forward slash '/' delimits the options from the file names.\n"
            " Or use response file as \"parvexcl @ResponseFileName\"\n");
}

TEST(PlainConsoleTest, FatalBoxLinesOnStandardError) {
  StringSink out, err;
  PlainConsole console(out, err, true);
  // Only the box's text is under test: ShowFatalBox prints the retry question but reads no key.
  console.ShowFatalBox(MakeFatalBox(SystemError(ENOENT), "InputFile"));
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(err.text,
            " Encountered a fatal error number 258\n"
            " at InputFile\n"
            "    R)etry or A)bort?     \n");
}

// Only the counted bytes are code page 437. With a count of 6 the conversion covers the number and
// the first \xFB at index 5, which becomes the three bytes of the square root sign; the second
// \xFB belongs to the file's text and stays one byte. The literal is split after \xFB because the
// c of "caf" is a hex digit and would join the escape.
TEST(PlainConsoleTest, MarkBytesFollowTheLocaleAndFileTextIsUnchanged) {
  const std::string line = "    7\xFB" "caf\xE9\xFB";
  StringSink out_utf8, out_raw, err;
  PlainConsole utf8(out_utf8, err, true);
  PlainConsole raw(out_raw, err, false);
  utf8.PrintListingLine(line, 6);
  // With UTF-8 off the count has no effect, and the line passes through whole.
  raw.PrintListingLine(line, 6);
  utf8.Finish();
  raw.Finish();
  EXPECT_EQ(out_utf8.text, "    7\xE2\x88\x9A" "caf\xE9\xFB\n");
  EXPECT_EQ(out_raw.text, line + "\n");
}

TEST(PlainConsoleTest, StandardOutputIsWrittenOutBeforeEachErrorLine) {
  std::string log;
  // Both sinks append to one log, so its text shows the order of flushing, not of writing.
  FlushedSink out(log), err(log);
  PlainConsole console(out, err, false);
  console.PrintLine("first");
  // "first" is still pending in out at this point. ErrorLine flushes it before writing; without
  // that flush the log would begin with "refused".
  console.ShowStatus("refused", StatusKind::kFailure);
  console.PrintLine("second");
  // Needed for "second", which no error line follows to push it out.
  console.Finish();
  EXPECT_EQ(log, "first\nrefused\nsecond\n");
}

TEST(PlainConsoleTest, NeverWritesAnEscapeByte) {
  StringSink out, err;
  {
    // The inner block destroys the console, whose destructor calls Finish, so the checks see
    // everything it wrote.
    PlainConsole console(out, err, true);
    console.Start();
    console.PrintLine("line");
    console.ShowStatus("status", StatusKind::kFailure);
    ShowUsageScreen(console, "error");
    console.ShowFatalBox(MakeFatalBox(kListingFull, "x"));
  }
  EXPECT_EQ(out.text.find('\x1b'), std::string::npos);
  EXPECT_EQ(err.text.find('\x1b'), std::string::npos);
  // The bell is not an escape byte but would also sound on a terminal, so it is checked as well.
  EXPECT_EQ(err.text.find('\a'), std::string::npos);
}

}  // namespace
}  // namespace parvex
