// The memory budgets of the record array (array 1) and the run scratch array (array 3).
//
// The first attempt guesses from the memory still obtainable, before anything is known of the
// files: 6000 records and what memory leaves after 24576 bytes of scratch. When the store turns
// out too small the files are pre-scanned and the second attempt sizes both arrays from the
// counted lines and characters. PlanFirstAttempt and PlanSecondAttempt only compute the
// figures; FirstAttempt and SecondAttempt create the arrays and report what the programs
// report: the command-line program's console and status lines go to the Host, the full-screen
// program's message box text is handed back in BudgetOutcome::box_text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/flavour.h"
#include "input/line_store.h"
#include "input/record_layout.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {

constexpr std::string_view kNotEnoughMemoryLine =
    "                    Not Enough RAM (memory) to work this file.";
constexpr std::string_view kCannotSetAsideMemory =
    "Unable to set aside enough memory to work this file";

struct FirstAttemptPlan {
  std::int64_t available = 0;       // obtainable less 1024
  std::int64_t record_budget = 0;   // available less the scratch budget
  std::int64_t scratch_budget = 0;  // 24576
  bool enough = false;              // the record budget is at least 2048
};

struct LineCounts {
  std::int64_t lines = 0;
  std::int64_t characters = 0;
  std::int64_t longest = 0;  // characters of the longest line
};

struct SecondAttemptPlan {
  std::int64_t lines = 0;           // L: File1's lines and File2's, the latter at least 4
  std::int64_t characters = 0;      // B
  std::int64_t bytes_per_line = 0;  // w
  std::int64_t record_budget = 0;   // (B + L * w + 272) * 1.1, rounded; at least 2048
  std::int64_t scratch_budget = 0;  // 200 * w + 272; at least 2048
  std::int64_t record_count = 0;    // L + 3 (command line) or L + 10 (full screen)
  std::int64_t scratch_count = 0;   // 200
  // Command line: what the comparison needs beside the two arrays, so that a run the plan
  // admits fits: the engine's tables of every line, and the copies of the longest line made
  // while it is read. 0 for the full screen.
  std::int64_t tables = 0;
  std::int64_t required = 0;        // both budgets and the tables
  std::int64_t available = 0;       // obtainable
  bool enough = false;
};

// What an attempt left: exactly one of created, store_full and aborted is set.
struct BudgetOutcome {
  bool created = false;     // both arrays (or the one asked for) exist
  bool store_full = false;  // the guess was too small: release, pre-scan, second attempt
  bool aborted = false;     // the run ends; host.aborted() is set
  std::string box_text;     // full screen: the not-enough-memory box to show, when not empty
};

FirstAttemptPlan PlanFirstAttempt(const MemoryProbe& memory);
SecondAttemptPlan PlanSecondAttempt(LineCounts file1, LineCounts file2, Flavour flavour,
                                    const RecordLayout& layout, const MemoryProbe& memory);

// Creates the record array and then, when with_scratch, the scratch array by the first plan.
// The command-line program prints kNotEnoughMemoryLine and aborts when the plan is not enough;
// the full-screen program goes on to the second attempt (store_full).
BudgetOutcome FirstAttempt(LineStore& store, const MemoryProbe& memory, Flavour flavour,
                           bool with_scratch, Host& host);
// Creates both arrays by the second plan, or reports that memory is short: the command-line
// program prints kNotEnoughMemoryLine, the full-screen program hands back the box text.
BudgetOutcome SecondAttempt(LineStore& store, const SecondAttemptPlan& plan, Flavour flavour,
                            bool with_scratch, Host& host);

// The budget the record array has once SecondAttempt has made it by plan.
std::int64_t SecondRecordBudget(const SecondAttemptPlan& plan);

// The figures the full-screen message names when memory is short.
struct MemoryFigures {
  std::int64_t available = 0;
  std::int64_t required = 0;
};

// Creates one array with budget less 16 bytes by the rules of the program (RedimDosMEM for
// the command line, RedimMem for the full screen).
BudgetOutcome CreateArrayFromBudget(LineStore& store, int array, std::int64_t budget,
                                    std::int64_t count, Flavour flavour, Host& host,
                                    MemoryFigures figures);

// "Not Enough RAM (memory) to work this file. There are  N bytes available and M required.
// Any key to continue." (each figure after one blank of its own).
std::string NotEnoughMemoryBoxText(std::int64_t available, std::int64_t required);

}  // namespace parvex
