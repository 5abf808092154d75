// The mouse in a view: the wheel scrolls it by three lines (not past either end), a click puts
// the bar on the line clicked; outside the text area both do nothing.
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include "toolbox/screen/mouse_keys.h"
#include "toolbox/screen/screen_dump.h"
#include "views/viewer.h"
#include "views/viewer_paint.h"
#include "views/viewer_test_support.h"

namespace parvex {
namespace {

using testing_util::ScreenFixture;

class ViewMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.view = kViewFirst;
    view_.source = &lines_;
    view_.SetWindow({2, 1, 12, 80});  // nine text rows, 3 to 11
    view_.first_line = 1;
    view_.last_line = 30;
    StartView(f_.ui, view_);
  }
  void Act(MouseEvent event, int row, int column) {
    ViewCommand(f_.ui, view_, MouseKeyText(event, row, column), search_);
    ShowCursorBar(f_.ui, view_);
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty
  // string.
  std::string Row(int row) {
    std::string text = DumpText(f_.ui.cells(), {row, 2, row, 20});
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  ScreenFixture f_;
  MemoryLineSource lines_{testing_util::NumberedLines(30)};
  ViewState view_;
  SearchState search_;
};

TEST_F(ViewMouseTest, WheelScrollsThreeLinesAndKeepsTheBarOnItsLineWhileShown) {
  Act(MouseEvent::kClick, 8, 10);  // the bar on line 6
  Act(MouseEvent::kWheelDown, 5, 30);
  EXPECT_EQ(view_.top_line, 4);
  EXPECT_EQ(Row(3), "line 4");
  EXPECT_EQ(view_.current_line, 6);
  EXPECT_EQ(view_.bar_row, 5);
  EXPECT_EQ(f_.ui.cells().Attr(0, 5, 2), f_.ui.attributes().cursor);
  // Row 8 held the bar before the scroll and must be back in the normal attribute.
  EXPECT_EQ(f_.ui.cells().Attr(0, 8, 2), f_.ui.attributes().normal);
  Act(MouseEvent::kWheelDown, 5, 30);  // line 6 leaves the window: the bar goes to its top
  EXPECT_EQ(view_.top_line, 7);
  EXPECT_EQ(view_.current_line, 7);
  Act(MouseEvent::kWheelUp, 5, 30);
  EXPECT_EQ(view_.top_line, 4);
}

TEST_F(ViewMouseTest, WheelStopsAtEitherEnd) {
  // Seven turns reach the end, 1 + 7 * 3 = 22, so the last three must change nothing.
  for (int i = 0; i < 10; ++i) Act(MouseEvent::kWheelDown, 5, 30);
  EXPECT_EQ(view_.top_line, 22);  // the last page: lines 22 to 30
  EXPECT_EQ(Row(11), "line 30");
  // Seven turns lead back from 22 to 1, and again three are left over to test the stop.
  for (int i = 0; i < 10; ++i) Act(MouseEvent::kWheelUp, 5, 30);
  EXPECT_EQ(view_.top_line, 1);
  EXPECT_EQ(Row(3), "line 1");
}

TEST_F(ViewMouseTest, ClickPutsTheBarOnTheLine) {
  Act(MouseEvent::kClick, 11, 40);
  EXPECT_EQ(view_.current_line, 9);
  EXPECT_EQ(f_.ui.cells().Attr(0, 11, 2), f_.ui.attributes().cursor);
  // Row 3 is where the bar stood after SetUp.
  EXPECT_EQ(f_.ui.cells().Attr(0, 3, 2), f_.ui.attributes().normal);
}

struct OutsideCase {
  const char* name;
  MouseEvent event;
  int row;
  int column;
};

class ViewMouseOutsideTest : public ViewMouseTest,
                             public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ViewMouseOutsideTest, NothingHappens) {
  Act(GetParam().event, GetParam().row, GetParam().column);
  EXPECT_EQ(view_.top_line, 1);
  EXPECT_EQ(view_.current_line, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outside, ViewMouseOutsideTest,
    ::testing::Values(OutsideCase{"ClickOnTheFrame", MouseEvent::kClick, 2, 10},
                      OutsideCase{"ClickOnTheBottomFrame", MouseEvent::kClick, 12, 10},
                      OutsideCase{"ClickLeftOfTheText", MouseEvent::kClick, 5, 1},
                      OutsideCase{"WheelBelowTheWindow", MouseEvent::kWheelDown, 20, 10},
                      OutsideCase{"WheelOnTheFunctionBar", MouseEvent::kWheelDown, 1, 10}),
    [](const ::testing::TestParamInfo<OutsideCase>& param_info) {
      // GoogleTest builds the test name from this, so each name must be unique and made of
      // letters, digits or underscores.
      return std::string(param_info.param.name);
    });

TEST(MouseKeys, TextsRoundTripAndAreNoOtherKey) {
  // Column 300 is more than the key text can carry and comes back as 255, while row 12 comes back
  // unchanged.
  std::string key = MouseKeyText(MouseEvent::kClick, 12, 300);
  std::optional<MouseKey> mouse = ParseMouseKey(key);
  ASSERT_TRUE(mouse.has_value());
  EXPECT_EQ(mouse->event, MouseEvent::kClick);
  EXPECT_EQ(mouse->row, 12);
  EXPECT_EQ(mouse->column, 255);
  // Mouse and extended keys must not be taken for each other, as the key loop sends them to
  // different handlers.
  EXPECT_FALSE(IsExtendedKey(key));
  EXPECT_FALSE(ParseMouseKey(ExtendedKey(kScanDown)).has_value());
  EXPECT_TRUE(IsViewCommand(key));
  EXPECT_FALSE(IsViewCommand("x"));
}

}  // namespace
}  // namespace parvex
