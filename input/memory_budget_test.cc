// Tests of the memory budgets: the first attempt's thresholds, the second attempt's figures,
// the creation rules of both programs and their messages.
#include "input/memory_budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbox/system/recording_host.h"

namespace parvex {
namespace {

using Fatals = std::vector<RecordingHost::Fatal>;
// Compared with the whole of host.lines, so a second printed line fails the test just as a missing
// one does.
const std::vector<std::string> kNotEnoughLines{std::string(kNotEnoughMemoryLine)};

// Obtainable memory at which the first attempt's record budget is exactly this much.
std::int64_t ObtainableForRecordBudget(std::int64_t record_budget) {
  // Undoes PlanFirstAttempt's two subtractions, the 1024 kept back and the 24576 of scratch. A
  // record budget of 2048 thus needs 27648 obtainable bytes. The figures are written out here, so
  // a changed constant in the plan shows up as a failing test.
  return record_budget + 24576 + 1024;
}

TEST(MemoryBudgetTest, FirstAttemptPlan) {
  FixedMemoryProbe memory(ObtainableForRecordBudget(2048));
  FirstAttemptPlan plan = PlanFirstAttempt(memory);
  EXPECT_EQ(plan.available, 2048 + 24576);
  EXPECT_EQ(plan.record_budget, 2048);
  EXPECT_EQ(plan.scratch_budget, 24576);
  EXPECT_TRUE(plan.enough);
  memory.Set(ObtainableForRecordBudget(2047));
  EXPECT_FALSE(PlanFirstAttempt(memory).enough);
  // Less than the reserve itself: 1000 - 1024 - 24576 gives a record budget of -24600. The
  // arithmetic has to stay signed, since an unsigned result would wrap to a huge budget and pass
  // as enough.
  memory.Set(1000);
  EXPECT_FALSE(PlanFirstAttempt(memory).enough);
}

TEST(MemoryBudgetTest, FirstAttemptCommandLineNotEnoughPrintsTheLine) {
  // 0 takes the record budget far below zero and 2047 is one byte short of the threshold. Both
  // must stop at plan.enough, before the store is asked for an array.
  for (std::int64_t obtainable : {std::int64_t{0}, ObtainableForRecordBudget(2047)}) {
    FixedMemoryProbe memory(obtainable);
    LineStore store(memory);
    RecordingHost host;
    BudgetOutcome outcome = FirstAttempt(store, memory, Flavour::kCommandLine, true, host);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_FALSE(outcome.created || outcome.store_full);
    EXPECT_TRUE(host.aborted());
    EXPECT_EQ(host.lines, kNotEnoughLines);
    EXPECT_FALSE(store.Exists(kRecordArray));
  }
}

TEST(MemoryBudgetTest, FirstAttemptFullScreenNotEnoughGoesToTheSecondAttempt) {
  FixedMemoryProbe memory(ObtainableForRecordBudget(100));
  LineStore store(memory);
  RecordingHost host;
  BudgetOutcome outcome = FirstAttempt(store, memory, Flavour::kFullScreen, true, host);
  // The same shortage that ends the command-line run is an ordinary "too small" answer here. The
  // host must stay untouched, because a raised abort would end the run before the pre-scan could
  // size the arrays.
  EXPECT_TRUE(outcome.store_full);
  EXPECT_FALSE(outcome.aborted || outcome.created);
  EXPECT_FALSE(host.aborted());
  EXPECT_TRUE(host.lines.empty());
  EXPECT_TRUE(outcome.box_text.empty());
}

TEST(MemoryBudgetTest, FirstAttemptCreatesBothArrays) {
  FixedMemoryProbe memory(1 << 20);
  LineStore store(memory);
  RecordingHost host;
  BudgetOutcome outcome = FirstAttempt(store, memory, Flavour::kCommandLine, true, host);
  EXPECT_TRUE(outcome.created);
  EXPECT_EQ(store.ElementCount(kRecordArray), 6000);
  // Record budget 1048576 - 1024 - 24576 = 1022976, created less 16.
  EXPECT_EQ(store.Budget(kRecordArray), 1022960);
  EXPECT_EQ(store.ElementCount(kScratchArray), 200);
  // The 16 bytes come off each array's budget separately: 24576 - 16 = 24560.
  EXPECT_EQ(store.Budget(kScratchArray), 24560);
  EXPECT_TRUE(host.lines.empty() && host.failures.empty() && host.fatals.empty());
}

TEST(MemoryBudgetTest, FirstAttemptWithoutScratchForBrowsing) {
  FixedMemoryProbe memory(1 << 20);
  LineStore store(memory);
  RecordingHost host;
  // Without scratch, CreateBoth hands back the record array's outcome as it is, so created then
  // speaks for that one array.
  EXPECT_TRUE(FirstAttempt(store, memory, Flavour::kFullScreen, false, host).created);
  EXPECT_TRUE(store.Exists(kRecordArray));
  EXPECT_FALSE(store.Exists(kScratchArray));
}

// A record budget of 2048 to 2063 is enough for the plan, but less 16 it falls below 2048.
TEST(MemoryBudgetTest, CommandLineAbortsSilentlyBelow2048AfterTheReserve) {
  // 2063 passes the plan's check, then 2063 - 16 = 2047 fails the check in CreateForCommandLine,
  // which raises the abort without a message.
  FixedMemoryProbe memory(ObtainableForRecordBudget(2063));
  LineStore store(memory);
  RecordingHost host;
  BudgetOutcome outcome = FirstAttempt(store, memory, Flavour::kCommandLine, true, host);
  EXPECT_TRUE(outcome.aborted);
  EXPECT_TRUE(host.aborted());
  EXPECT_TRUE(host.lines.empty() && host.failures.empty() && host.fatals.empty());
  // From 2064 on the array is asked for, and the index of 6000 elements does not fit it.
  memory.Set(ObtainableForRecordBudget(2064));
  // The abort raised by the first call stays set in the host, so without this the last expectation
  // would fail even though the second call raises none.
  host.ClearAbort();
  BudgetOutcome small = FirstAttempt(store, memory, Flavour::kCommandLine, true, host);
  EXPECT_TRUE(small.store_full);
  EXPECT_FALSE(host.aborted());
}

TEST(MemoryBudgetTest, CommandLineCreationStatuses) {
  FixedMemoryProbe memory(10000);
  LineStore store(memory);
  {
    RecordingHost host;  // status 1
    // 20000 - 16 = 19984 bytes are asked of a probe that grants 10000. The message goes through
    // ReportFailure, so it lands in failures and not in lines. The empty figures do no harm, as
    // the command-line path never reads them.
    BudgetOutcome outcome =
        CreateArrayFromBudget(store, kRecordArray, 20000, 10, Flavour::kCommandLine, host, {});
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(host.failures, std::vector<std::string>{
                                 "Unable to set aside enough memory to work this file"});
    EXPECT_TRUE(host.aborted());
  }
  {
    RecordingHost host;  // status 7: the index does not fit
    // 4080 bytes can be had, but they cannot index 1000 elements. That is a wrong guess about the
    // count and not a lack of memory, hence store_full and no abort.
    BudgetOutcome outcome =
        CreateArrayFromBudget(store, kRecordArray, 4096, 1000, Flavour::kCommandLine, host, {});
    EXPECT_TRUE(outcome.store_full);
    EXPECT_FALSE(host.aborted());
  }
  {
    RecordingHost host;  // status 3
    // A bad array number is neither of the two expected failures, so it falls through to host.Fail
    // under the creation step's name.
    BudgetOutcome outcome =
        CreateArrayFromBudget(store, 21, 4096, 10, Flavour::kCommandLine, host, {});
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(host.fatals, (Fatals{{kStoreBadArray, "RedimDosMEM"}}));
  }
}

TEST(MemoryBudgetTest, FullScreenCreationStatuses) {
  FixedMemoryProbe memory(10000);
  LineStore store(memory);
  {
    RecordingHost host;
    // 16 - 16 leaves a size of 0, which is refused before the store is called. The command line
    // would turn the same size away silently, being below 2048.
    BudgetOutcome outcome =
        CreateArrayFromBudget(store, kRecordArray, 16, 10, Flavour::kFullScreen, host, {});
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(host.fatals, (Fatals{{kStoreZeroBudget, "RedimMem"}}));
  }
  {
    RecordingHost host;
    // The figures differ from the probe's 10000 on purpose: the box must name what the caller
    // passed in. The text is reached after Release has returned kOk, although no record array was
    // made before.
    BudgetOutcome outcome = CreateArrayFromBudget(store, kRecordArray, 20000, 10,
                                                  Flavour::kFullScreen, host, {9000, 20000});
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.box_text,
              "Not Enough RAM (memory) to work this file. There are  9000 bytes available and "
              "20000 required. Any key to continue.");
    EXPECT_TRUE(host.failures.empty());
  }
  {
    RecordingHost host;
    // An array made beforehand shows that a failed creation leaves none behind, so the second
    // attempt starts from an empty slot.
    ASSERT_EQ(store.Create(kRecordArray, 8000, 10), kOk);
    BudgetOutcome outcome =
        CreateArrayFromBudget(store, kRecordArray, 4096, 1000, Flavour::kFullScreen, host, {});
    EXPECT_TRUE(outcome.store_full);
    EXPECT_FALSE(store.Exists(kRecordArray));  // released again
  }
  {
    RecordingHost host;
    // Creation fails first, but then releasing array 21 fails as well, and that status is reported
    // in its place. The step named is therefore ReleaseMem, where the command line names
    // RedimDosMEM.
    BudgetOutcome outcome =
        CreateArrayFromBudget(store, 21, 4096, 10, Flavour::kFullScreen, host, {});
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(host.fatals, (Fatals{{kStoreBadArray, "ReleaseMem"}}));
  }
}

TEST(MemoryBudgetTest, SecondAttemptFigures) {
  FixedMemoryProbe memory(1 << 30);
  struct Case {
    // Rows that give two figures leave longest at 0, so their tables hold nothing for copies of a
    // long line.
    LineCounts file1, file2;
    Flavour flavour;
    RecordLayout layout;
    // scratch is 200 * per_line + 272, such as 200 * 27 + 272 = 5672. count is lines plus 3 for
    // the command line or plus 10 for the full screen.
    std::int64_t lines, per_line, record, scratch, count;
    std::int64_t tables;  // command line: 28 a line, and three copies of the longest line
  } cases[] = {
      // (70000 + 7000 * 27 + 272) * 1.1 = 285199.2
      {{3500, 35000}, {3500, 35000}, Flavour::kCommandLine, {}, 7000, 27, 285199, 5672, 7003, 7000 * 28},
      // (70000 + 7000 * 24 + 272) * 1.1 = 262099.2
      {{3500, 35000}, {3500, 35000}, Flavour::kFullScreen, {}, 7000, 24, 262099, 5072, 7010, 0},
      // File2 counts as 4 lines; (105 + 14 * 27 + 272) * 1.1 = 830.5 rounds up, then 2048
      {{10, 100}, {1, 5}, Flavour::kCommandLine, {}, 14, 27, 2048, 5672, 17, 14 * 28},
      // Widened layout W = 7: overhead 22, so w = 27 + 6; (1000 + 10 * 33 + 272) * 1.1
      {{5, 500}, {5, 500}, Flavour::kCommandLine, RecordLayout{7}, 10, 33, 2048, 6872, 13, 10 * 28},
      {{1000, 5000}, {1000, 5000}, Flavour::kCommandLine, RecordLayout{7}, 2000, 33, 83899,
       6872, 2003, 2000 * 28},
      // One line of a million characters: its record is in the record budget, its copies
      // while it is read are not.
      {{1, 1000000, 1000000}, {4, 40, 10}, Flavour::kCommandLine, {}, 5, 27, 1100492, 5672, 8,
       5 * 28 + 3 * 1000000},
  };
  for (const Case& c : cases) {
    SecondAttemptPlan plan = PlanSecondAttempt(c.file1, c.file2, c.flavour, c.layout, memory);
    EXPECT_EQ(plan.lines, c.lines);
    EXPECT_EQ(plan.bytes_per_line, c.per_line);
    // The 2000-line row checks rounding down above the floor of 2048: (10000 + 2000 * 33 + 272) *
    // 1.1 = 83899.2. The million-character row rounds up from 1100491.7.
    EXPECT_EQ(plan.record_budget, c.record) << c.lines;
    EXPECT_EQ(plan.scratch_budget, c.scratch);
    EXPECT_EQ(plan.record_count, c.count);
    EXPECT_EQ(plan.scratch_count, 200);
    EXPECT_EQ(plan.tables, c.tables) << c.lines;
    EXPECT_EQ(plan.required, c.record + c.scratch + c.tables);
    EXPECT_EQ(plan.available, 1 << 30);
    EXPECT_TRUE(plan.enough);
  }
}

TEST(MemoryBudgetTest, SecondAttemptFor7000LinesCommandLine) {
  // 486871 bytes: both budgets and 28 bytes of tables for each of 7000 lines. One byte less must
  // fail, which pins the comparison as "at least".
  const std::int64_t kRequired = 285199 + 5672 + 7000 * 28;
  FixedMemoryProbe memory(kRequired - 1);
  LineStore store(memory);
  RecordingHost host;
  SecondAttemptPlan plan = PlanSecondAttempt({3500, 35000}, {3500, 35000}, Flavour::kCommandLine,
                                             RecordLayout{}, memory);
  EXPECT_FALSE(plan.enough);
  BudgetOutcome short_outcome = SecondAttempt(store, plan, Flavour::kCommandLine, true, host);
  EXPECT_TRUE(short_outcome.aborted);
  EXPECT_EQ(host.lines, kNotEnoughLines);
  EXPECT_FALSE(store.Exists(kRecordArray));

  memory.Set(kRequired);
  RecordingHost ample;
  // The plan keeps the available figure it was made with and SecondAttempt does not ask the probe
  // again, so more memory counts only after planning anew.
  plan = PlanSecondAttempt({3500, 35000}, {3500, 35000}, Flavour::kCommandLine, RecordLayout{},
                           memory);
  EXPECT_TRUE(SecondAttempt(store, plan, Flavour::kCommandLine, true, ample).created);
  EXPECT_EQ(store.ElementCount(kRecordArray), 7003);
  EXPECT_EQ(store.ElementCount(kScratchArray), 200);
  EXPECT_TRUE(ample.lines.empty() && !ample.aborted());
  // What the loads that start before the arrays are made take for the record array's budget.
  EXPECT_EQ(store.Budget(kRecordArray), SecondRecordBudget(plan));
}

TEST(MemoryBudgetTest, SecondAttemptFullScreenNamesBothFigures) {
  FixedMemoryProbe memory(180000);
  LineStore store(memory);
  RecordingHost host;
  // The full screen plans no tables, so 262099 + 5072 = 267171 is the whole requirement, and
  // 180000 falls short of it.
  SecondAttemptPlan plan = PlanSecondAttempt({3500, 35000}, {3500, 35000}, Flavour::kFullScreen,
                                             RecordLayout{}, memory);
  BudgetOutcome outcome = SecondAttempt(store, plan, Flavour::kFullScreen, true, host);
  EXPECT_TRUE(outcome.aborted);
  EXPECT_TRUE(host.aborted());
  EXPECT_EQ(outcome.box_text,
            "Not Enough RAM (memory) to work this file. There are  180000 bytes available and "
            "267171 required. Any key to continue.");
  EXPECT_TRUE(host.lines.empty());
}

TEST(MemoryBudgetTest, NotEnoughMemoryBoxText) {
  // The text before the first figure already ends in a blank and the figure brings its own, which
  // makes two after "are" but one after "and".
  EXPECT_EQ(NotEnoughMemoryBoxText(180000, 250000),
            "Not Enough RAM (memory) to work this file. There are  180000 bytes available and "
            "250000 required. Any key to continue.");
}

}  // namespace
}  // namespace parvex
