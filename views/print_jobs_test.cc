// Printing the listings: the byte stream of the jobs, the printing error box's answers at the
// header, in a line and at the form feed, and printing through a command's pipe.
#include "views/print_jobs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "views/listing_fakes_for_test.h"

namespace parvex {
namespace {

// Runs PrintJobs against a scripted printer and against real shell commands, and compares the
// bytes that come out with streams built by JobBytes. The elements carry a leading character that
// must not be printed, and the job ranges count them from 1. Answers plays the user at the error
// box and counts how often it opened. The same two jobs serve most cases, so a failure shows up as
// a difference from kComposite followed by kDelta.
const std::vector<std::string> kElements = {"2  one", "2  two", "2  three"};

std::string JobBytes(std::string_view title, std::string_view lines) {
  return JobHeaderLine(title) + "\r\n" + std::string(lines) + "\f";
}

// Elements 2 and 3 without their first character. The printer gets this job in four calls: header,
// "  two", "  three", form feed; the failure cases below count on that order.
const std::string kComposite = JobBytes("C", "  two\r\n  three\r\n");
const std::string kDelta = JobBytes("D", "  one\r\n");
const std::vector<ListingJob> kBoth = {{"C", 2, 3, ""}, {"D", 1, 1, ""}};

// Box n gets the nth answer of script, and boxes beyond its end get Abort, so a test whose printer
// keeps failing still ends. The function from Choice points back to this object, which must
// outlive it.
struct Answers {
  std::vector<int> script;
  int boxes = 0;
  ErrorChoice Choice() {
    return [this](ErrorBoxKind kind) {
      EXPECT_EQ(kind, ErrorBoxKind::kPrinting);
      ++boxes;
      return boxes <= static_cast<int>(script.size()) ? script[boxes - 1] : kChoiceAbort;
    };
  }
};

TEST(PrintJobs, BothPrintedHeaderLinesAndFormFeedInJobOrder) {
  VectorListingSource source(kElements);
  ScriptedPrinter printer;
  Answers answers;
  RecordingHost host;
  EXPECT_TRUE(PrintJobs(kBoth, source, printer, answers.Choice(), host));
  EXPECT_EQ(printer.output, kComposite + kDelta);
  EXPECT_EQ(printer.finishes, 1);
  EXPECT_EQ(answers.boxes, 0);
}

struct FailureCase {
  const char* name;
  int fail_call;             // 1 header, 2 first line, 4 form feed of the Composite
  std::size_t accepted;      // characters the printer took before it failed
  int answer;
  // The full output, including what was accepted before the failure.
  std::string expected;
};

class PrinterFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrinterFailureTest, AnswersOfThePrintingBox) {
  VectorListingSource source(kElements);
  ScriptedPrinter printer;
  printer.fail_call = GetParam().fail_call;
  printer.accept_before_failure = GetParam().accepted;
  Answers answers{{GetParam().answer}};
  RecordingHost host;
  bool whole = PrintJobs(kBoth, source, printer, answers.Choice(), host);
  // The print is whole unless the answer was Abort, or was Esc at the header. Esc with fail_call 2
  // therefore expects true, with fail_call 1 false.
  EXPECT_EQ(whole, GetParam().answer != kChoiceAbort &&
                       !(GetParam().fail_call == 1 && GetParam().answer == kChoiceEsc));
  // The scripted failure happens once, so the attempt after a retry succeeds and opens no second
  // box.
  EXPECT_EQ(answers.boxes, 1);
  EXPECT_EQ(printer.output, GetParam().expected);
}

const std::string kHeaderC = JobHeaderLine("C") + "\r\n";

// In the mid-line cases the printer takes "  t" of "  two\r\n". Retry and Esc send "wo\r\n", so
// the output equals that of an undisturbed print, while Abort leaves "  t" as the last bytes. In
// HeaderRetry the first 10 header characters stay in front of the complete job. FormFeedAbort
// lacks just the final byte of the Composite.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterFailureTest,
    ::testing::Values(
        // Mid-line: Retry and Esc send the rest of the line; Abort stops without form feed.
        FailureCase{"MidLineRetry", 2, 3, kChoiceRetry, kComposite + kDelta},
        FailureCase{"MidLineEsc", 2, 3, kChoiceEsc, kComposite + kDelta},
        FailureCase{"MidLineAbort", 2, 3, kChoiceAbort, kHeaderC + "  t"},
        // Header: Retry prints the job again from its header; Esc and Abort stop.
        FailureCase{"HeaderRetry", 1, 10, kChoiceRetry,
                    kHeaderC.substr(0, 10) + kComposite + kDelta},
        FailureCase{"HeaderEsc", 1, 0, kChoiceEsc, ""},
        FailureCase{"HeaderAbort", 1, 0, kChoiceAbort, ""},
        // Form feed: Retry sends it again; Abort ends before the Delta.
        FailureCase{"FormFeedRetry", 4, 0, kChoiceRetry, kComposite + kDelta},
        FailureCase{"FormFeedAbort", 4, 0, kChoiceAbort,
                    kComposite.substr(0, kComposite.size() - 1)}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PrintJobs, UnreadableLineGoesToTheFatalBoxWithoutFormFeed) {
  VectorListingSource source(kElements);
  // Element 3 is the second line of the first job, so the header and "  two" are out before the
  // read fails, and the second job never starts.
  source.FailAt(3, kStoreBadArray);
  ScriptedPrinter printer;
  Answers answers;
  RecordingHost host;
  EXPECT_FALSE(PrintJobs(kBoth, source, printer, answers.Choice(), host));
  ASSERT_EQ(host.fatals.size(), 1u);
  EXPECT_EQ(host.fatals[0], (RecordingHost::Fatal{kStoreBadArray, "FileServ1"}));
  EXPECT_EQ(printer.output, kHeaderC + "  two\r\n");
}

TEST(PipePrinter, CommandReceivesTheWholePrint) {
  ScratchDirectory dir;
  std::string out = dir.File("printed");
  PipePrinter printer("cat > '" + out + "'");
  VectorListingSource source(kElements);
  Answers answers;
  RecordingHost host;
  EXPECT_TRUE(PrintJobs(kBoth, source, printer, answers.Choice(), host));
  // The file can be read at once because PrintJobs has waited for the command to exit.
  EXPECT_EQ(ScratchDirectory::ReadFile(out), kComposite + kDelta);
  EXPECT_EQ(answers.boxes, 0);
}

struct FailingCommandCase {
  const char* name;
  const char* command;
};

class FailingCommandTest : public ::testing::TestWithParam<FailingCommandCase> {};

// With NonZeroExit the command takes all the text and the failure shows in Finish; Retry runs it
// again, and the second failure meets Abort. With CannotStart the shell itself starts but exits
// with an error, so the failure may show in a write or in Finish, depending on timing.
TEST_P(FailingCommandTest, ShowsThePrintingBox) {
  PipePrinter printer(GetParam().command);
  VectorListingSource source(kElements);
  Answers answers{{kChoiceRetry}};  // one Retry, then Abort
  RecordingHost host;
  EXPECT_FALSE(PrintJobs(kBoth, source, printer, answers.Choice(), host));
  EXPECT_GE(answers.boxes, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailingCommandTest,
    ::testing::Values(FailingCommandCase{"NonZeroExit", "cat >/dev/null; exit 3"},
                      FailingCommandCase{"CannotStart", "/no/such/print-command"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Each line prints as 70 characters plus CR LF, so the job has about 1.44 million bytes. That is
// far more than a pipe normally holds; a short print could fit in it and be accepted although the
// command reads only 10 bytes. The one box is answered with Abort, and the failed write is what
// opens it.
TEST(PipePrinter, LargePrintToACommandThatStopsReadingFails) {
  PipePrinter printer("head -c 10 >/dev/null");
  std::string line(71, 'x');
  line[0] = '2';
  std::vector<std::string> many(20000, line);
  VectorListingSource source(many);
  Answers answers;
  RecordingHost host;
  EXPECT_FALSE(PrintJobs({{"C", 1, 20000, ""}}, source, printer, answers.Choice(), host));
  EXPECT_EQ(answers.boxes, 1);
}

TEST(PrintCommandFor, ReadsThePortsVariable) {
  ::setenv("PARVEX_LPT2", "lp -d office", 1);
  ::setenv("PARVEX_LPT3", "", 1);
  ::unsetenv("PARVEX_LPT1");
  // A variable set to empty must act like an unset one, hence ports 3 and 1 give the same result.
  EXPECT_EQ(PrintCommandFor(2), "lp -d office");
  EXPECT_EQ(PrintCommandFor(3), "");
  EXPECT_EQ(PrintCommandFor(1), "");
  PrinterPorts ports("/tmp");
  // Only the type is checked. No command runs, since a PipePrinter starts its command at the first
  // text.
  EXPECT_NE(dynamic_cast<PipePrinter*>(OpenLinePrinter(ports, 2).get()), nullptr);
  EXPECT_NE(dynamic_cast<PortPrinter*>(OpenLinePrinter(ports, 3).get()), nullptr);
  ::unsetenv("PARVEX_LPT2");
  ::unsetenv("PARVEX_LPT3");
}

}  // namespace
}  // namespace parvex
