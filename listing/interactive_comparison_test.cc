// Whole interactive comparisons of small files: the Delta and Composite the views read from the
// record array, the relatedness verdict, the retry and the store that cannot grow.
#include "listing/interactive_comparison.h"

#include <gtest/gtest.h>

#include "engine/relatedness.h"
#include "input/memory_budget.h"
#include "input/prescan.h"
#include "listing/compare_for_test.h"
#include "listing/shown_line.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using Lines = std::vector<std::string>;
// Runs CompareInteractive on small files written to a scratch directory, reads the Delta and
// Composite back out of the line store and compares them with the expected lines. The fixture
// holds the store, the memory probe and the recording host for one test, so memory is set before
// comparing, and a second comparison in the same test meets the store the first one left.
// Table-driven cases cover listing edge cases and the ratio thresholds; the rest look at stored
// elements, a cut Delta, status texts and loading with little memory.
constexpr std::int64_t kAmpleMemory = std::int64_t{1} << 40;

// The last line gets its line end too, so {"a", "b"} becomes "a\r\nb\r\n", and an empty list gives
// an empty file rather than one blank line.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

Lines Numbered(const std::string& stem, int count) {
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back(stem + std::to_string(i));
  return lines;
}

// Holds copies of the listing lines, which stay readable after the next comparison has reused the
// store.
struct Outcome {
  InteractiveResult result;
  Lines delta;
  Lines composite;
  std::vector<Status> fetch_statuses;
};

// Reads a listing by its line numbers, 1 up to its length, and leaves the translation to record
// array elements to FetchShownLine.
Lines Listing(const LineStore& store, const PreparedListings& prepared, ListingKind kind) {
  Lines lines;
  for (std::int64_t k = 1; k <= ListingLength(prepared, kind); ++k) {
    ShownLine line;
    // EXPECT rather than ASSERT, since a gtest ASSERT can only be used in a function returning
    // void. A failed fetch is reported and the loop goes on.
    EXPECT_EQ(FetchShownLine(store, prepared, kind, k, line), kOk);
    lines.push_back(testing_util::Shown(line.text, line.mark_columns));
  }
  return lines;
}

class InteractiveComparisonTest : public ::testing::Test {
 protected:
  // Reads both listings even when the comparison gave up, so a test should check compared before
  // it relies on them. The labels stay empty, which makes the titles come from the paths.
  Outcome Compare(const std::string& file1, const std::string& file2, CompareSettings settings = {}) {
    Outcome run;
    run.result = CompareInteractive({file1, file2, settings}, store_, memory_, host_);
    run.delta = Listing(store_, run.result.listings, ListingKind::kDelta);
    run.composite = Listing(store_, run.result.listings, ListingKind::kComposite);
    return run;
  }
  // Uses the same two file names on each call: a later pair replaces the earlier one, and tests
  // can find the paths again through dir_.File.
  Outcome CompareLines(const Lines& file1, const Lines& file2) {
    return Compare(dir_.Write("one.txt", Joined(file1)), dir_.Write("two.txt", Joined(file2)));
  }

  ScratchDirectory dir_;
  FixedMemoryProbe memory_{kAmpleMemory};
  // Built from memory_, so it must be declared after it: members are initialised in the order of
  // their declaration.
  LineStore store_{memory_};
  RecordingHost host_;
};

// --- Delta and Composite of the edge cases ------------------------------------------------

struct ListingCase {
  // Becomes part of the gtest name, so it may hold only letters and digits and must be unique
  // within the table.
  const char* name;
  Lines file1;
  Lines file2;
  Lines delta;
  Lines composite;
  std::string relatedness;
};

// Found by gtest through the argument's namespace; a failing case is then printed by name instead
// of as a dump of its bytes.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would clash.
class ListingCases : public InteractiveComparisonTest,
                     public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingCases, DeltaInFrontCompositeBehind) {
  const ListingCase& c = GetParam();
  Outcome run = CompareLines(c.file1, c.file2);
  // Stops here if the run gave up, since comparing its listings would only add misleading
  // failures.
  ASSERT_TRUE(run.result.compared);
  EXPECT_EQ(run.delta, c.delta);
  EXPECT_EQ(run.composite, c.composite);
  EXPECT_EQ(run.result.relatedness, c.relatedness);
  EXPECT_TRUE(run.result.collision_box.empty());
  EXPECT_FALSE(run.result.listings.collision);
  // The whole Delta lies in front of the Composite.
  EXPECT_LT(run.result.listings.delta_count, run.result.listings.composite_first);
}

Lines TwelveLinesAbc() {
  Lines lines = Numbered("line ", 11);
  lines.push_back("abc");
  return lines;
}

// With true the file has 40 lines, the last being "gone"; with false it is the same file without
// it, 39 lines.
Lines FortyLinesLastGone(bool with_last) {
  Lines lines = Numbered("line ", 39);
  if (with_last) lines.push_back("gone");
  return lines;
}


// The expected verdicts follow from (D - moved) / N. The first two cases have two Delta lines and
// 2 + 2 file lines, so 2 / 4 = 0.5, which is above 0.25. The moved line has two Delta lines out of
// 7 + 7, at most 2 / 14 = 0.14 even before the move is taken off, hence no verdict.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ListingCases,
    ::testing::Values(
        // One changed line: the Delta needs two elements in front of a Composite that starts at
        // element 2 (one File1 line kept its place).
        ListingCase{"OneChangedLineOfTwo", {"a", "b"}, {"a", "c"},
                    {"    2µIs ◄c", "    2µWas◄b"},
                    {"    1    │a", "    2µIs ◄c", "    2µWas◄b"},
                    kNotCloselyRelated},
        ListingCase{"InsertedAndDeletedAroundAKeptLine", {"gone", "kept"}, {"kept", "new"},
                    {"    1µDel◄gone", "    2µIns◄new"},
                    {"    1µDel◄gone", "    1    │kept", "    2µIns◄new"},
                    kNotCloselyRelated},
        ListingCase{"MovedLineListedTwice", {"P1", "A", "B", "C", "D", "E", "F"},
                    {"A", "B", "C", "D", "E", "F", "P1"},
                    {"    1µMF ◄P1", "    7µMT ◄P1"},
                    {"    1µMF ◄P1", "    1    │A", "    2    │B", "    3    │C", "    4    │D",
                     "    5    │E", "    6    │F", "    7µMT ◄P1"},
                    ""}),
    [](const ::testing::TestParamInfo<ListingCase>& param_info) { return std::string(param_info.param.name); });

// Cases whose Composite is long: only its lines of interest are compared.
TEST_F(InteractiveComparisonTest, UnchangedLineTwelveListsNumberFourBlanksBarText) {
  Outcome run = CompareLines(TwelveLinesAbc(), TwelveLinesAbc());
  EXPECT_EQ(run.delta, (Lines{"     None"}));
  ASSERT_EQ(run.composite.size(), 12u);
  EXPECT_EQ(run.composite[11], "   12    │abc");
}

TEST_F(InteractiveComparisonTest, DeletedLineFortyKeepsItsNumberNotItsPosition) {
  Outcome run = CompareLines(FortyLinesLastGone(true), FortyLinesLastGone(false));
  EXPECT_EQ(run.delta, (Lines{"   40µDel◄gone"}));
  ASSERT_EQ(run.composite.size(), 40u);
  EXPECT_EQ(run.composite.back(), "   40µDel◄gone");
}

TEST_F(InteractiveComparisonTest, PartnerNumbersNeverShow) {
  // Paired lines carry their partner's number in the record; the listing hides it behind four
  // blanks and the bar.
  Outcome run = CompareLines({"x", "a", "b", "c"}, {"a", "b", "c", "y"});
  // The kept lines are 2, 3 and 4 in File1 but 1, 2 and 3 in File2, so a partner's number that
  // leaked into the listing would stand out.
  int paired = 0;
  for (const std::string& line : run.composite) {
    if (line.find("│") == std::string::npos) continue;
    ++paired;
    // Columns 0 to 4 hold the number and the next four must be blank. Everything before the bar is
    // ASCII, so byte offsets equal columns here.
    EXPECT_EQ(line.substr(5, 4), "    ") << line;
  }
  // Lines with a difference carry "◄" and were skipped; without this count the loop would also
  // pass if no line had a bar.
  EXPECT_EQ(paired, 3);
}

// --- The collision mend --------------------------------------------------------------------

// The record array itself: the Delta records lack their trailer, the Composite records keep a
// blank one; the Composite was moved up by one element to make room for the Delta.
TEST_F(InteractiveComparisonTest, ElementsOfTheRecordArrayAfterOneChangedLine) {
  // Four records are loaded and the three Composite lines first fill elements 2 to 4. The Delta
  // needs elements 1 and 2, so the Composite is shifted to 3 to 5.
  Outcome run = CompareLines({"a", "b"}, {"a", "c"});
  const PreparedListings& p = run.result.listings;
  EXPECT_EQ(p.delta_count, 2);
  EXPECT_EQ(p.composite_first, 3);
  EXPECT_EQ(p.composite_last, 5);
  // Composite line k lies at composite_first + k - 1, here 3 + 1 - 1 = 3, while Delta line k is
  // simply element k.
  EXPECT_EQ(ListingElement(p, ListingKind::kComposite, 1), 3);
  EXPECT_EQ(ListingElement(p, ListingKind::kDelta, 2), 2);
  // Reads the raw element, which still has the file column in front ("1" or "2"). That makes 11
  // columns before the text, one more than the 10 of a shown line.
  auto element = [&](std::int64_t i) {
    std::string text;
    EXPECT_EQ(store_.Fetch(kRecordArray, i, text), kOk);
    return testing_util::Shown(text, 11);
  };
  EXPECT_EQ(element(1), "2    2µIs ◄c");
  EXPECT_EQ(element(2), "1    2µWas◄b");
  // The five blanks at the end are the blank trailer; the Delta copies in elements 1 and 2 end
  // right after their text.
  EXPECT_EQ(element(3), "2    1    │a     ");
  EXPECT_EQ(element(4), "2    2µIs ◄c     ");
  EXPECT_EQ(element(5), "1    2µWas◄b     ");
  ShownLine line;
  EXPECT_EQ(FetchShownLine(store_, p, ListingKind::kDelta, 3, line), kStoreBeyondCount);
  EXPECT_EQ(FetchShownLine(store_, p, ListingKind::kComposite, 0, line), kStoreBeyondCount);
  ASSERT_EQ(FetchShownLine(store_, p, ListingKind::kComposite, 1, line), kOk);
  EXPECT_EQ(line.mark_columns, 10u);

  // By element: the Delta in front, the Composite behind, nothing else.
  ASSERT_EQ(FetchElementLine(store_, p, 2, line), kOk);
  // The three parts split a shown line: five columns of number, five of marks, then the record's
  // own text.
  EXPECT_EQ(line.number(), "    2");
  EXPECT_EQ(testing_util::Shown(line.marks(), 5), "µWas◄");
  EXPECT_EQ(line.body(), "b");
  ASSERT_EQ(FetchElementLine(store_, p, 3, line), kOk);
  EXPECT_EQ(testing_util::Shown(line.text, 10), "    1    │a");
  // Elements 1 and 2 are the Delta and 3 to 5 the Composite, so 6 is the first one past the end
  // and 0 lies before the start.
  EXPECT_EQ(FetchElementLine(store_, p, 6, line), kStoreBeyondCount);
  EXPECT_EQ(FetchElementLine(store_, p, 0, line), kStoreBeyondCount);
}

TEST_F(InteractiveComparisonTest, ThreeLinesAgainstAHundredNewOnesListEveryDifference) {
  Lines file1 = {"old 1", "old 2", "old 3"};
  Lines file2 = Numbered("new ", 100);
  Outcome run = CompareLines(file1, file2);
  ASSERT_TRUE(run.result.compared);
  // All 3 deleted and 100 inserted lines are differences. The Delta fills elements 1 to 103, which
  // puts the Composite at 104, and the ratio is 103 / 103 = 1.
  EXPECT_EQ(run.result.listings.delta_count, 103);
  EXPECT_EQ(run.result.listings.composite_first, 104);
  EXPECT_EQ(run.result.relatedness, kNotRelated);
  EXPECT_TRUE(run.result.collision_box.empty());
  EXPECT_FLOAT_EQ(run.result.ratio, 1.0f);
  ASSERT_EQ(run.delta.size(), 103u);
  EXPECT_EQ(run.delta, run.composite);  // every Composite line is a difference
  EXPECT_EQ(run.delta.front(), "    1µDel◄old 1");
  EXPECT_EQ(run.delta[2], "    3µDel◄old 3");
  EXPECT_EQ(run.delta[3], "    1µIns◄new 1");
  EXPECT_EQ(run.delta.back(), "  100µIns◄new 100");
}

TEST_F(InteractiveComparisonTest, IdenticalShortFilesShowNone) {
  Outcome run = CompareLines({"a", "b", "c"}, {"a", "b", "c"});
  ASSERT_TRUE(run.result.compared);
  EXPECT_TRUE(run.result.listings.no_differences);
  // Element 1 holds the line; like every Delta element it is shown from its second column.
  std::string stored;
  ASSERT_EQ(store_.Fetch(kRecordArray, 1, stored), kOk);
  EXPECT_EQ(stored, "      None");
  EXPECT_EQ(run.delta, (Lines{"     None"}));
  ShownLine none;
  ASSERT_EQ(FetchElementLine(store_, run.result.listings, 1, none), kOk);
  // The message has no line number, so number() is empty and the whole shown text counts as the
  // body.
  EXPECT_EQ(none.number(), "");
  EXPECT_EQ(none.body(), "     None");
  EXPECT_EQ(run.composite, (Lines{"    1    │a", "    2    │b", "    3    │c"}));
  EXPECT_EQ(run.result.listings.composite_first, 5);  // the None line moved everything up
  // Three lines of each file and the None line: 3 + 3 + 1. Its single Delta line gives 1 / 7 =
  // 0.14, too little for a warning.
  EXPECT_EQ(run.result.ratio_total, 7);
  EXPECT_EQ(run.result.relatedness, "");
}

TEST_F(InteractiveComparisonTest, IdenticalFilesWithALineOver32ShowTheLongNoDifferencesLine) {
  Lines lines = {"short", std::string(33, 'x')};
  Outcome run = CompareLines(lines, lines);
  std::string stored;
  // Must be read before the second comparison below, which reuses the record array.
  ASSERT_EQ(store_.Fetch(kRecordArray, 1, stored), kOk);
  EXPECT_EQ(stored, "  <<  There Are No Differences in these Files >> ");
  EXPECT_EQ(run.delta, (Lines{" <<  There Are No Differences in these Files >> "}));
  EXPECT_EQ(run.result.longest_line, 48);  // the message is longer than any listing line
  // One character less than the 33 above: a longest line of 32 still gets the short message, so
  // the two runs pin the limit from both sides.
  Outcome at_limit = CompareLines({"short", std::string(32, 'x')}, {"short", std::string(32, 'x')});
  EXPECT_EQ(at_limit.delta, (Lines{"     None"}));
  EXPECT_EQ(at_limit.result.longest_line, 42);  // number and marks, then 32 characters
}

// A store sized exactly for the records cannot take the Delta too: the Delta is cut, the
// collision message is due and the files count as not related.
TEST_F(InteractiveComparisonTest, StoreThatCannotGrowCutsTheDelta) {
  Lines file1 = {"old 1", "old 2", "old 3"};
  Lines file2 = Numbered("new ", 100);
  std::string one = dir_.Write("one.txt", Joined(file1));
  std::string two = dir_.Write("two.txt", Joined(file2));
  // The scans go through a host of their own, which keeps their reports out of host_, the one the
  // comparison uses.
  QuietHost quiet;
  ScanResult s1 = ScanInput(one, {}, Flavour::kFullScreen, quiet);
  ScanResult s2 = ScanInput(two, {}, Flavour::kFullScreen, quiet);
  // Works out the budget with the planning function itself instead of a fixed number, so the test
  // stays exact if the record layout or the budget rules change.
  SecondAttemptPlan plan = PlanSecondAttempt({s1.lines, s1.characters}, {s2.lines, s2.characters},
                                             Flavour::kFullScreen, RecordLayout{}, memory_);
  memory_.Set(plan.required);  // too little for the first attempt, just enough for the second
  Outcome run = Compare(one, two);
  ASSERT_TRUE(run.result.compared);
  EXPECT_TRUE(run.result.listings.collision);
  EXPECT_EQ(run.result.collision_box,
            "Collision of Delta screen Data and Composite screen Data. Excess Delta Data ignored. "
            "Press any key to continue.");
  EXPECT_EQ(run.result.relatedness, kNotRelated);
  EXPECT_LT(run.result.listings.delta_count, 103);
  EXPECT_LT(run.result.listings.delta_count, run.result.listings.composite_first);
  EXPECT_EQ(run.composite.size(), 103u);  // the Composite is whole
  // Each Composite line is a difference here, so a Delta cut short must equal the first lines of
  // the Composite.
  for (std::size_t k = 0; k < run.delta.size(); ++k) EXPECT_EQ(run.delta[k], run.composite[k]);
}

TEST_F(InteractiveComparisonTest, SecondAttemptStoreGrowsForTheDeltaWhenMemoryAllows) {
  Lines file1 = {"old 1", "old 2", "old 3"};
  Lines file2 = Numbered("new ", 100);
  // The counterpart to the test above with the same files: here there is memory beyond the records
  // themselves, so all 103 differences fit in front of the Composite.
  memory_.Set(20000);  // below the first attempt's least figure: straight to the second
  Outcome run = CompareLines(file1, file2);
  ASSERT_TRUE(run.result.compared);
  EXPECT_FALSE(run.result.listings.collision);
  EXPECT_EQ(run.result.listings.delta_count, 103);
  EXPECT_EQ(run.delta, run.composite);
}

// --- The relatedness verdict -----------------------------------------------------------------

struct RatioCase {
  const char* name;
  std::int64_t delta;
  std::int64_t moved;
  std::int64_t total;
  // The verdict reached before the ratio is judged: empty, or kNotRelated after a collision.
  std::string current;
  std::string expected;
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }

class RatioCases : public ::testing::TestWithParam<RatioCase> {};

// Checks the arithmetic and the thresholds alone, without comparing files, so exact boundary
// values can be tried.
TEST_P(RatioCases, Thresholds) {
  const RatioCase& c = GetParam();
  EXPECT_EQ(Relatedness(InteractiveRatio(c.delta, c.moved, c.total), Flavour::kFullScreen, c.current),
            c.expected);
}

// Both limits are exclusive: 90 / 100 is above 0.89, while 89 / 100 only reaches it and falls to
// the next verdict. Moved lines are taken off first, so (30 - 5) / 100 = 0.25 gives no warning. As
// 0.89 has no exact binary form, the boundary cases also pin the precision in which the ratio is
// compared.
INSTANTIATE_TEST_SUITE_P(
    Interactive, RatioCases,
    ::testing::Values(RatioCase{"AllDifferent", 100, 0, 100, "", kNotRelated},
                      RatioCase{"JustAbove089", 90, 0, 100, "", kNotRelated},
                      RatioCase{"At089IsOnlyNotClose", 89, 0, 100, "", kNotCloselyRelated},
                      RatioCase{"Half", 6, 0, 12, "", kNotCloselyRelated},
                      RatioCase{"JustAbove025", 26, 0, 100, "", kNotCloselyRelated},
                      RatioCase{"At025IsRelated", 25, 0, 100, "", ""},
                      RatioCase{"MovesDoNotCount", 30, 5, 100, "", ""},
                      RatioCase{"SamplesSevenOf31", 9, 2, 31, "", ""},
                      RatioCase{"LowRatioKeepsCollisionVerdict", 1, 0, 100, kNotRelated, kNotRelated},
                      RatioCase{"CommandLineWouldSayNotClose", 95, 0, 100, "", kNotRelated}),
    [](const ::testing::TestParamInfo<RatioCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(InteractiveComparisonTest, SixLinesThreeChangedAreNotClose) {
  Outcome run = CompareLines({"one", "two", "three", "four", "five", "six"},
                         {"one", "TWO!", "three", "FOUR!", "five", "SIX!"});
  ASSERT_TRUE(run.result.compared);
  // Each changed line is listed twice, as Is and as Was: 3 * 2 = 6 Delta lines out of 6 + 6 file
  // lines, a ratio of 0.5.
  EXPECT_EQ(run.result.listings.delta_count, 6);
  EXPECT_EQ(run.result.ratio_total, 12);
  EXPECT_FLOAT_EQ(run.result.ratio, 0.5f);
  EXPECT_EQ(run.result.relatedness, kNotCloselyRelated);
  EXPECT_EQ(WarningBoxText(run.result.relatedness),
            " ----------<< WARNING >>--------- These files are not closely related....  Any key to continue.");
}

TEST_F(InteractiveComparisonTest, BundledSamplesGiveNoWarning) {
  // The expected figures describe the sample files themselves: 16 + 15 = 31 lines, and 7 / 31 =
  // 0.23 stays below 0.25. Editing a sample means updating them.
  Outcome run = Compare(std::string(PARVEX_SOURCE_DIR) + "/samples/master.txt",
                    std::string(PARVEX_SOURCE_DIR) + "/samples/clone.txt");
  ASSERT_TRUE(run.result.compared);
  EXPECT_EQ(run.result.listings.delta_count - run.result.counters.moved, 7);
  EXPECT_EQ(run.result.ratio_total, 31);
  EXPECT_EQ(run.result.relatedness, "");
  EXPECT_EQ(run.result.file1_lines, 16);
  EXPECT_EQ(run.result.file2_lines, 15);
  EXPECT_EQ(run.result.file1_title, "master.txt");
  EXPECT_EQ(run.result.file2_title, "clone.txt");
  EXPECT_EQ(run.delta.front(), "    4µIs ◄Version 2.4 brings these changes:");
}

// --- One run, several comparisons ----------------------------------------------------------

TEST_F(InteractiveComparisonTest, SecondComparisonStartsFromZeroCounters) {
  // No line is shared, so all four are removed and four added, which leaves counters clearly above
  // zero for the next run.
  Outcome first = CompareLines({"a", "b", "c", "d"}, {"w", "x", "y", "z"});
  ASSERT_TRUE(first.result.compared);
  EXPECT_EQ(first.result.counters.removed, 4);
  EXPECT_EQ(first.result.counters.added, 4);

  Outcome second = CompareLines({"a", "b"}, {"a", "c"});
  ASSERT_TRUE(second.result.compared);
  // Counters carried over from the first pair would show 5 here.
  EXPECT_EQ(second.result.counters.removed, 1);
  EXPECT_EQ(second.result.counters.added, 1);
  EXPECT_EQ(second.result.counters.moved, 0);
  EXPECT_EQ(second.delta, (Lines{"    2µIs ◄c", "    2µWas◄b"}));
  EXPECT_EQ(second.result.relatedness, kNotCloselyRelated);
  EXPECT_TRUE(host_.fatals.empty());
}

// --- Loading, the retry and memory ---------------------------------------------------------

TEST_F(InteractiveComparisonTest, LittleMemoryScansBothFilesAndLoadsAgain) {
  memory_.Set(20000);
  Outcome run = CompareLines({"a", "b"}, {"a", "c"});
  ASSERT_TRUE(run.result.compared);
  std::string one = dir_.File("one.txt"), two = dir_.File("two.txt");
  // Both scans come before the first load: with so little memory the first attempt is skipped, not
  // tried and given up.
  EXPECT_EQ(host_.statuses, (Lines{"<< Scanning " + one + ">>", "<< Scanning " + two + ">>",
                                   "<< Loading " + one + " >>", "<< Loading " + two + " >>"}));
  EXPECT_EQ(run.delta, (Lines{"    2µIs ◄c", "    2µWas◄b"}));
}

TEST_F(InteractiveComparisonTest, FileTooLargeForTheFirstGuessIsLoadedAgain) {
  Lines file1 = Numbered("line ", 3100);
  Lines file2 = Numbered("line ", 3000);
  Outcome run = CompareLines(file1, file2);
  ASSERT_TRUE(run.result.compared);
  std::string one = dir_.File("one.txt");
  // Guards the indexing below; status 2 is the first one after the failed attempt to load.
  ASSERT_GE(host_.statuses.size(), 3u);
  EXPECT_EQ(host_.statuses[0], "<< Loading " + one + " >>");
  EXPECT_EQ(host_.statuses[2], "<< Scanning " + one + ">>");
  EXPECT_EQ(run.result.listings.delta_count, 100);
  EXPECT_EQ(run.delta.front(), " 3001µDel◄line 3001");
  EXPECT_EQ(run.composite.size(), 3100u);
}

TEST_F(InteractiveComparisonTest, TooLittleMemoryGivesTheBoxWithBothFigures) {
  memory_.Set(5000);
  Outcome run = CompareLines({"a", "b"}, {"a", "c"});
  EXPECT_FALSE(run.result.compared);
  EXPECT_TRUE(host_.aborted());
  // rfind with position 0 tests for a prefix. The figure needed is left open, since only the
  // available amount is set by the test.
  EXPECT_EQ(run.result.memory_box.rfind("Not Enough RAM (memory) to work this file. There are  5000 bytes available and ", 0), 0u)
      << run.result.memory_box;
  EXPECT_TRUE(run.result.relatedness.empty());
}

// The directory list of the file selection lives in the same store: what it was granted is not
// obtainable for the comparison, and the first budget must leave room for the scratch array.
TEST_F(InteractiveComparisonTest, DirectoryListInTheStoreLeavesTheComparisonRoom) {
  constexpr std::int64_t kDirectoryBudget = 5536;
  // Created before the comparison starts, so it must also survive the release of the run arrays,
  // the driver's first step.
  ASSERT_EQ(store_.Create(kDirectoryArray, kDirectoryBudget - 16, 250), kOk);
  Outcome run = CompareLines({"a", "b"}, {"a", "c"});
  ASSERT_TRUE(run.result.compared) << run.result.memory_box;
  EXPECT_EQ(run.delta, (Lines{"    2µIs ◄c", "    2µWas◄b"}));
  EXPECT_TRUE(store_.Exists(kDirectoryArray));  // the comparison leaves it alone
}

TEST_F(InteractiveComparisonTest, ProgressIsShownThroughTheHost) {
  CompareLines({"a", "b"}, {"a", "c"});
  // A lower bound, so that further progress steps can be added without breaking the test.
  EXPECT_GE(host_.progress_steps, 4);  // after each file, the identification, the walk, the Delta
}

}  // namespace
}  // namespace parvex
