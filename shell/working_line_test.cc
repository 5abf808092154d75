// Tests of the working line: its dots, its two texts and its reset.
#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"

namespace parvex {
namespace {

// The tests step the line through a UiFixture and read row 25 back from the cell store. Expected
// texts are padded to 80 columns, so a dot left over from an earlier sweep fails the comparison.
std::string Row25(UiFixture& f) { return DumpText(f.terminal.cells(), {25, 1, 25, 80}); }

std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(ShowWorkingTest, TheFirstSweepShowsCapitals) {
  UiFixture f;
  ResetWorkingLine(f.ui);
  ShowWorking(f.ui);
  ShowWorking(f.ui);
  EXPECT_EQ(Row25(f), Padded("   WORKING...."));
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 1), 0x07);
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 80), 0x07);
}

TEST(ShowWorkingTest, WrapsBackToMixedCaseAfterTheDotInColumnEighty) {
  UiFixture f;
  ResetWorkingLine(f.ui);
  // One call for each column from 13 to 80: 68 dots fill the row, and the wrap waits for the next
  // call.
  for (int column = 13; column <= 80; ++column) ShowWorking(f.ui);
  EXPECT_EQ(Row25(f), "   WORKING.." + std::string(68, '.'));
  ShowWorking(f.ui);
  EXPECT_EQ(Row25(f), Padded("   Working..."));
  // Every later sweep keeps the mixed case.
  for (int column = 14; column <= 80; ++column) ShowWorking(f.ui);
  ShowWorking(f.ui);
  EXPECT_EQ(Row25(f), Padded("   Working..."));
}

TEST(ShowWorkingTest, TheResetStartsAgainWithCapitals) {
  UiFixture f;
  // The 69th call wraps, so the reset meets a mixed-case line with 32 dots added.
  for (int i = 0; i < 100; ++i) ShowWorking(f.ui);
  ResetWorkingLine(f.ui);
  ShowWorking(f.ui);
  EXPECT_EQ(Row25(f), Padded("   WORKING..."));
}

TEST(ShowWorkingTest, BeforeAnyResetStartsWithTheFirstSweep) {
  UiFixture f;
  ShowWorking(f.ui);
  EXPECT_EQ(Row25(f), Padded("   WORKING..."));
}

}  // namespace
}  // namespace parvex
