// Both memory attempts and the creation of an array from a budget.
#include "input/memory_budget.h"

#include <algorithm>

namespace parvex {
namespace {

constexpr std::int64_t kFirstAttemptReserve = 1024;  // kept back from the obtainable memory
constexpr std::int64_t kScratchBudget = 24576;
constexpr std::int64_t kFirstRecordCount = 6000;
constexpr std::int64_t kScratchCount = 200;
constexpr std::int64_t kLeastBudget = 2048;
constexpr std::int64_t kCreateReserve = 16;      // an array is created with its budget less this
constexpr std::int64_t kBudgetBaseBytes = 272;   // the index base of a small array
constexpr std::int64_t kLeastFile2Lines = 4;
constexpr std::int64_t kStandardOverhead = 16;   // record overhead of the 5-column layout

constexpr std::string_view kCommandLineCreateStep = "RedimDosMEM";
constexpr std::string_view kFullScreenCreateStep = "RedimMem";
constexpr std::string_view kReleaseStep = "ReleaseMem";
// The full-screen program names the command line's step for a status it does not expect.
constexpr std::string_view kUnexpectedStatusStep = "RedimDosMEM";

// Bytes the engine's tables take per line beside the record array (measured under an
// address-space limit on millions of short lines, the most when every line has moved: keys,
// orders, pairings and the allocator's share, with a little to spare), and the
// copies of a line held while it is read besides its record (the reader's buffer, which
// doubles, and the record being built).
constexpr std::int64_t kCommandLineTableBytesPerLine = 28;
constexpr std::int64_t kLongLineCopies = 3;

struct FlavourBudget {
  std::int64_t bytes_per_line;        // w of the standard layout
  std::int64_t extra_records;         // elements beyond the counted lines
  std::int64_t table_bytes_per_line;  // counted in the plan's tables
  std::int64_t long_line_copies;
};

constexpr FlavourBudget BudgetFor(Flavour flavour) {
  return flavour == Flavour::kCommandLine
             ? FlavourBudget{27, 3, kCommandLineTableBytesPerLine, kLongLineCopies}
             : FlavourBudget{24, 10, 0, 0};
}

// x * 1.1 to the nearest integer, halves rounded up, in exact arithmetic.
std::int64_t TimesElevenTenths(std::int64_t x) { return (x * 11 + 5) / 10; }

BudgetOutcome Aborted(Host& host) {
  host.RequestAbort();
  BudgetOutcome outcome;
  outcome.aborted = true;
  return outcome;
}

BudgetOutcome StoreFull() {
  BudgetOutcome outcome;
  outcome.store_full = true;
  return outcome;
}

BudgetOutcome Created() {
  BudgetOutcome outcome;
  outcome.created = true;
  return outcome;
}

BudgetOutcome NotEnoughMemory(Flavour flavour, Host& host, MemoryFigures figures) {
  if (flavour == Flavour::kCommandLine) {
    host.PrintFailureLine(kNotEnoughMemoryLine);
    return Aborted(host);
  }
  BudgetOutcome outcome = Aborted(host);
  outcome.box_text = NotEnoughMemoryBoxText(figures.available, figures.required);
  return outcome;
}

// RedimDosMEM.
BudgetOutcome CreateForCommandLine(LineStore& store, int array, std::int64_t size,
                                   std::int64_t count, Host& host) {
  if (size < kLeastBudget) return Aborted(host);
  Status s = store.Create(array, size, count);
  if (s == kOk) return Created();
  if (s == kStoreNoMemory) {
    host.ReportFailure(kCannotSetAsideMemory);
    return Aborted(host);
  }
  if (s == kStoreTooManyElements) return StoreFull();
  host.Fail(s, kCommandLineCreateStep);
  return Aborted(host);
}

// RedimMem.
BudgetOutcome CreateForFullScreen(LineStore& store, int array, std::int64_t size,
                                  std::int64_t count, Host& host, MemoryFigures figures) {
  if (size <= 0) {
    host.Fail(kStoreZeroBudget, kFullScreenCreateStep);
    return Aborted(host);
  }
  Status s = store.Create(array, size, count);
  if (s == kOk) return Created();
  Status released = store.Release(array);
  if (released != kOk) {
    host.Fail(released, kReleaseStep);
    return Aborted(host);
  }
  if (s == kStoreTooManyElements) return StoreFull();
  if (s == kStoreNoMemory) return NotEnoughMemory(Flavour::kFullScreen, host, figures);
  host.Fail(s, kUnexpectedStatusStep);
  return Aborted(host);
}

BudgetOutcome CreateBoth(LineStore& store, std::int64_t record_budget, std::int64_t record_count,
                         std::int64_t scratch_budget, bool with_scratch, Flavour flavour,
                         Host& host, MemoryFigures figures) {
  BudgetOutcome outcome = CreateArrayFromBudget(store, kRecordArray, record_budget, record_count,
                                                flavour, host, figures);
  if (!outcome.created || !with_scratch) return outcome;
  return CreateArrayFromBudget(store, kScratchArray, scratch_budget, kScratchCount, flavour, host,
                               figures);
}

}  // namespace

FirstAttemptPlan PlanFirstAttempt(const MemoryProbe& memory) {
  FirstAttemptPlan plan;
  plan.available = memory.Obtainable() - kFirstAttemptReserve;
  plan.scratch_budget = kScratchBudget;
  plan.record_budget = plan.available - kScratchBudget;
  plan.enough = plan.record_budget >= kLeastBudget;
  return plan;
}

SecondAttemptPlan PlanSecondAttempt(LineCounts file1, LineCounts file2, Flavour flavour,
                                    const RecordLayout& layout, const MemoryProbe& memory) {
  const FlavourBudget figures = BudgetFor(flavour);
  SecondAttemptPlan plan;
  plan.lines = file1.lines + std::max(file2.lines, kLeastFile2Lines);
  plan.characters = file1.characters + file2.characters;
  plan.bytes_per_line = figures.bytes_per_line + (layout.listed_overhead() - kStandardOverhead);
  plan.record_budget = std::max(
      kLeastBudget,
      TimesElevenTenths(plan.characters + plan.lines * plan.bytes_per_line + kBudgetBaseBytes));
  plan.scratch_budget =
      std::max(kLeastBudget, kScratchCount * plan.bytes_per_line + kBudgetBaseBytes);
  plan.record_count = plan.lines + figures.extra_records;
  plan.scratch_count = kScratchCount;
  plan.tables = plan.lines * figures.table_bytes_per_line +
                std::max(file1.longest, file2.longest) * figures.long_line_copies;
  plan.required = plan.record_budget + plan.scratch_budget + plan.tables;
  plan.available = memory.Obtainable();
  plan.enough = plan.available >= plan.required && plan.record_budget > 0;
  return plan;
}

std::int64_t SecondRecordBudget(const SecondAttemptPlan& plan) {
  return LineStore::BudgetGiven(plan.record_budget - kCreateReserve);
}

BudgetOutcome CreateArrayFromBudget(LineStore& store, int array, std::int64_t budget,
                                    std::int64_t count, Flavour flavour, Host& host,
                                    MemoryFigures figures) {
  std::int64_t size = budget - kCreateReserve;
  return flavour == Flavour::kCommandLine
             ? CreateForCommandLine(store, array, size, count, host)
             : CreateForFullScreen(store, array, size, count, host, figures);
}

BudgetOutcome FirstAttempt(LineStore& store, const MemoryProbe& memory, Flavour flavour,
                           bool with_scratch, Host& host) {
  const FirstAttemptPlan plan = PlanFirstAttempt(memory);
  if (!plan.enough) {
    if (flavour == Flavour::kFullScreen) return StoreFull();
    host.PrintFailureLine(kNotEnoughMemoryLine);
    return Aborted(host);
  }
  MemoryFigures figures{memory.Obtainable(), plan.record_budget + plan.scratch_budget};
  return CreateBoth(store, plan.record_budget, kFirstRecordCount, plan.scratch_budget,
                    with_scratch, flavour, host, figures);
}

BudgetOutcome SecondAttempt(LineStore& store, const SecondAttemptPlan& plan, Flavour flavour,
                            bool with_scratch, Host& host) {
  MemoryFigures figures{plan.available, plan.required};
  if (!plan.enough) return NotEnoughMemory(flavour, host, figures);
  return CreateBoth(store, plan.record_budget, plan.record_count, plan.scratch_budget,
                    with_scratch, flavour, host, figures);
}

std::string NotEnoughMemoryBoxText(std::int64_t available, std::int64_t required) {
  std::string text = "Not Enough RAM (memory) to work this file. ";
  text += "There are ";
  text += ' ';
  text += std::to_string(available);
  text += " bytes available and";
  text += ' ';
  text += std::to_string(required);
  text += " required.";
  text += " Any key to continue.";
  return text;
}

}  // namespace parvex
