// The service loop on the headless screen: the Function Bar, the two views and the switches
// between them, the split views, the options and the line-mode change, the viewer's messages,
// and browsing one file.
#include "views/service_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/interactive_comparison.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"
#include "views/view_layer.h"
#include "views/viewer_test_support.h"

namespace parvex {
namespace {

using testing_util::CaseName;

// Notes what the service loop asks for. The two flags decide what the option screen does and how
// views are split, and they must be set before Run.
class FakeActions : public ServiceActions {
 public:
  void ChangeOptions(UiContext& ui) override {
    ++option_runs;
    // Expresses the wish for the large mode without switching anything. Whether Service ends is
    // then up to LineModeChangeWanted, which also looks at can_switch_lines.
    if (large_after_options) ui.screen.display.SetLargeScreen(true);
  }
  bool SplitOptionII() const override { return split_option_ii; }
  void SaveAndPrint(UiContext&, int window) override { save_windows.push_back(window); }

  int option_runs = 0;
  bool large_after_options = false;
  bool split_option_ii = false;
  std::vector<int> save_windows;
};

// Records as the store holds them after a comparison: elements 1 to 5 the Delta, 11 to 40 the
// Composite; the views show them from column 3.
MemoryLineSource ComparedRecords() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) {
    std::string text = "2 ";
    // Elements 6 to 10 belong to neither view. If one of them turned up on the screen, a range
    // would be wrong at its start or its end.
    text += i <= 5 ? "delta " : i <= 10 ? "unused " : "composite ";
    text += std::to_string(i);
    lines.push_back(text);
  }
  return MemoryLineSource(std::move(lines));
}

ServiceListing ComparedListing() {
  ServiceListing listing;
  listing.file1 = "samples/master.txt";
  listing.file2 = "samples/clone.txt";
  // 30 lines, more than a full-screen window can show at once in the 25-line mode.
  listing.first = {11, 40};
  // 5 lines, few enough for the window to shrink, so the tests can see it being fitted.
  listing.second = {1, 5};
  // Wider than the 78 columns inside the frame, which is why the expected bottom lines carry the
  // More marks.
  listing.longest_line = 100;
  return listing;
}

std::string Key(char scan) { return ExtendedKey(scan); }
std::string Plain(char c) { return PlainKey(c); }

class ServiceTest : public ::testing::Test {
 protected:
  // Queues the whole session beforehand and returns when the service ends. Run flushes the
  // keyboard at its start and after each function, so the keys have to be ones that outlast a
  // flush.
  void Run(std::initializer_list<std::string> keys) {
    f_.terminal.QueueLateKeys(keys);
    RunServices(f_.ui, listing_, source_, actions_);
  }
  // What the user saw at the n-th wait for a key (from 0).
  const WatchedTerminal::Sight& Sight(std::size_t n) {
    EXPECT_LT(n, f_.terminal.sights.size());
    // A number that is too high is reported by the check above, and the last sight is used
    // instead, so the test can go on to its other checks.
    return f_.terminal.sights.at(std::min(n, f_.terminal.sights.size() - 1));
  }
  std::string Row(std::size_t sight, int row) { return Sight(sight).Text({row, 1, row, 80}); }

  UiFixture f_;
  MemoryLineSource source_ = ComparedRecords();
  // The service loop holds references to the listing, the source and the actions. As members of
  // the fixture they outlive the run, and a test can change them before it calls Run.
  ServiceListing listing_ = ComparedListing();
  FakeActions actions_;
};

// A single Esc at the pick box ends the service, so there is one wait for a key and one sight.
TEST_F(ServiceTest, FunctionBarPickBoxWithItsHelpLines) {
  Run({Plain(kKeyEsc)});
  ASSERT_EQ(f_.terminal.sights.size(), 1u);
  EXPECT_EQ(Sight(0).Screen(),
            "F1< Help >, F2< Composite >, F3< Delta >, F4< Option >, F5< split >, F6< Files >\n"
            "\n"
            "\n"
            "                       ┌────────────────────────────────┐\n"
            "                       │          Function Bar          │\n"
            "                       │                                │\n"
            "                       │      F1   < Help >             │\n"
            "                       │      F2   < File1/Composite >  │\n"
            "                       │      F3   < File2/Delta >      │\n"
            "                       │      F4   < Option >           │\n"
            "                       │      F5   < Split >            │\n"
            "                       │      F6   < Files >            │\n"
            "             ┌─────────└────────────────────────────────┘─────────┐\n"
            "             │ Press the Function key of the desired function or  │\n"
            "             │ use the up/down keys to select an item and then    │\n"
            "             │ press <Enter>, OR press the key for the highlited  │\n"
            "             │ Character.  Press 'Esc' to Quit.                   │\n"
            "             └────────────────────────────────────────────────────┘"
            "\n\n\n\n\n\n\n");
}

// The sights are the pick box, the Composite and the pick box again; the last Esc ends the
// service. The key '2' picks the F2 item directly, without Enter.
TEST_F(ServiceTest, CompositeViewWithBarTitlePositionAndMarks) {
  Run({Plain('2'), Plain(kKeyEsc), Plain(kKeyEsc)});
  const auto& view = Sight(1);
  EXPECT_EQ(Row(1, 1),
            "F1< Help >,                  F3< Delta >,      master.txt|clone.txt  F6< Files >");
  EXPECT_EQ(Row(1, 2),
            "┌───────────────────────────────<< Composite >>────────────────────────────────┐");
  // The record is "2 composite 11", shown from column 3. Its 12 characters and 66 blanks fill the
  // 78 columns between the frame lines.
  EXPECT_EQ(Row(1, 3), "│composite 11" + std::string(66, ' ') + "│");
  EXPECT_EQ(Row(1, 25),
            "└─More→─────────────────────    At Line 1 of 30    ───────────────────────More→┘");
  // The letters stand for the colours found: n for normal text, C for the bar on the current line
  // and F for the lit title of the view in front.
  std::map<Attribute, char> legend{{0x07, 'n'}, {0x0E, 'C'}, {0x1E, 'F'}};
  EXPECT_EQ(view.Attributes({3, 2, 4, 79}, legend),
            std::string(78, 'C') + "\n" + std::string(78, 'n'));
  // Column 33 holds the first character of the title.
  EXPECT_EQ(view.Attributes({2, 33, 2, 33}, legend), "F");
  // Back in the Function Bar, the main screen under the view is back.
  EXPECT_EQ(Row(2, 25), std::string(80, ' '));
}

struct SwitchCase {
  const char* name;
  std::string key;
};

class SwitchKeys : public ServiceTest, public ::testing::WithParamInterface<SwitchCase> {};

// F3, Tab and Shift+Tab in the Composite open the Delta; Esc there brings the Composite back at
// the same line, offset and bar, with its title lit.
TEST_P(SwitchKeys, OtherViewAndBackAtTheSamePlace) {
  // The three Escs go from the Delta to the Composite, from there to the pick box, and out of the
  // service.
  Run({Plain('2'), Key(kScanDown), Key(kScanDown), Key(kScanRight), GetParam().key,
       Plain(kKeyEsc), Plain(kKeyEsc), Plain(kKeyEsc)});
  // Sights: 0 pick box, 1-4 Composite, 5 Delta, 6 Composite again, 7 pick box.
  ASSERT_EQ(f_.terminal.sights.size(), 8u);
  EXPECT_EQ(Row(5, 1),
            "F1< Help >, F2< Composite >,                   master.txt|clone.txt  F6< Files >");
  EXPECT_NE(Row(5, 19).find("<< Delta >>"), std::string::npos);  // glued to the bottom
  // Five lines and two frame lines make 7 rows, so the window covers rows 19 to 25 and its first
  // record is in row 20.
  EXPECT_EQ(Row(5, 20), "│delta 1" + std::string(71, ' ') + "│");
  // Sight 4 is the last one before the switch, so the view must come back as it was left and not
  // as it was first opened.
  EXPECT_EQ(Sight(6).Screen(), Sight(4).Screen());
  // The colours are compared too, since equal text alone would not show that the bar is on the
  // same line and the title lit again.
  std::map<Attribute, char> legend{{0x07, 'n'}, {0x0E, 'C'}, {0x1E, 'F'}};
  EXPECT_EQ(Sight(6).Attributes({2, 1, 25, 80}, legend), Sight(4).Attributes({2, 1, 25, 80}, legend));
  // Row 5 is the third line of the window, element 13. The Right key has moved the text by four
  // columns, so "comp" is gone from the left and blanks fill the right.
  EXPECT_EQ(Row(6, 5), "│osite 13" + std::string(70, ' ') + "│");
  EXPECT_EQ(Sight(7).Screen(), Sight(0).Screen());
}

// Three ways to ask for the other view. They have to give the same screens, so the cases differ in
// nothing but the key.
const SwitchCase kSwitchCases[] = {
    {"F3", ExtendedKey(kScanF3)},
    {"Tab", PlainKey(kKeyTab)},
    {"ShiftTab", ExtendedKey(kScanShiftTab)},
};

INSTANTIATE_TEST_SUITE_P(Service, SwitchKeys, ::testing::ValuesIn(kSwitchCases), CaseName());

TEST_F(ServiceTest, EscInTheSecondViewReturnsToTheFirstThenTheFunctionBar) {
  // From the Delta (F3 first) to the Composite with F2, Esc there returns to the Delta.
  Run({Plain('3'), Key(kScanF2), Plain(kKeyEsc), Plain(kKeyEsc), Plain(kKeyEsc)});
  // The pick box, the Delta, the Composite, the Delta again and the pick box. The order of opening
  // decides where Esc leads, not the number of the window.
  ASSERT_EQ(f_.terminal.sights.size(), 5u);
  EXPECT_EQ(Sight(3).Screen(), Sight(1).Screen());
  EXPECT_EQ(Sight(4).Screen(), Sight(0).Screen());
}

TEST_F(ServiceTest, ViewerMessageShownUntilTheNextKey) {
  // Up on the first line cannot move and brings the message; Down is the key that takes it away;
  // F4 then tests a key with no function in a view.
  Run({Plain('2'), Key(kScanUp), Key(kScanDown), Key(kScanF4), Plain(kKeyEsc), Plain(kKeyEsc)});
  EXPECT_EQ(Sight(2).Text({2, 20, 4, 62}),
            "┌─────────────────────────────────────────┐\n"
            "│           <<< Top Of Data >>>           │\n"
            "└─────────────────────────────────────────┘");
  // The rows that the message covered show the frame and the records again, so what lay under the
  // box was put back.
  EXPECT_EQ(Sight(3).Text({2, 1, 4, 20}),
            "┌───────────────────\n"
            "│composite 11       \n"
            "│composite 12       ");
  // The stack is still in use after the last Esc. RunServices sets its depth to 0 just for a
  // line-mode change.
  EXPECT_EQ(f_.ui.screen.depth > 0, true);
  // F4 does nothing in a view.
  EXPECT_EQ(actions_.option_runs, 0);
  // Nothing on the screen changes either, so F4 brings no message.
  EXPECT_EQ(Sight(4).Screen(), Sight(3).Screen());
}

TEST_F(ServiceTest, SplitOptionISideBySideEachFitted) {
  // Tab goes to the second view, the first Esc back to the first, the next to the pick box, and
  // the last out of the service.
  Run({Plain('5'), Plain(kKeyTab), Plain(kKeyEsc), Plain(kKeyEsc), Plain(kKeyEsc)});
  const std::string screen = Sight(1).Screen();
  EXPECT_EQ(Row(1, 2),
            "┌───<< Split Option I Composite >>─────┐┌─────<< Split Option I Delta >>───────┐");
  EXPECT_EQ(Row(1, 3), "│composite 11                          ││delta 1                               │");
  // The Delta shrinks to rows 2 to 8, five lines and two frame lines, and row 9 below it is blank.
  // The Composite beside it keeps its full height down to row 25.
  EXPECT_EQ(Sight(1).Text({7, 41, 9, 80}),
            "│delta 5                               │\n"
            "└─More→───────────────────────────More→┘\n"
            "                                        ");
  EXPECT_EQ(Sight(1).Text({25, 1, 25, 40}), "└─More→─    At Line 1 of 30    ───More→┘");
  // The position text of the second view is there once that view is in front; in sight 1 its
  // bottom line has none.
  EXPECT_EQ(Sight(2).Text({8, 41, 8, 80}), "└─More→─    At Line 1 of 5    ────More→┘");
  // The first view is in front: its title lit, the second's dimmed.
  EXPECT_EQ(Sight(1).cells.Attr(0, 2, 10), 0x1E);
  EXPECT_EQ(Sight(1).cells.Attr(0, 2, 52), 0x07);
  // Tab: the second view in front.
  EXPECT_EQ(Sight(2).cells.Attr(0, 2, 10), 0x07);
  EXPECT_EQ(Sight(2).cells.Attr(0, 2, 52), 0x1E);
  // Column 41 is the frame, so column 42 is the first character of the line that carries the bar.
  EXPECT_EQ(Sight(2).cells.Attr(0, 3, 42), 0x0E);
  // Esc in the second: back in the first; Esc: back in the Function Bar, the full screen rows.
  EXPECT_EQ(Sight(3).cells.Attr(0, 2, 10), 0x1E);
  // Ending the split must also undo its windows. The table rows and the title are checked below
  // because a later F2 would open the view in whatever they hold.
  EXPECT_EQ(Sight(4).Screen(), Sight(0).Screen());
  EXPECT_EQ(f_.ui.screen.windows.rect(kCompositeWindow), (ScreenRect{2, 1, 25, 80}));
  // The seven rows of the full-screen Delta at the foot of the screen, and no longer the right
  // half of it.
  EXPECT_EQ(f_.ui.screen.windows.rect(kDeltaWindow), (ScreenRect{19, 1, 25, 80}));
  EXPECT_EQ(f_.ui.screen.windows.title(kCompositeWindow), "<< Composite >>");
}

TEST_F(ServiceTest, SplitOptionIIOneAboveTheOther) {
  // Has to be set before the run, because the loop asks for the option each time it fits the
  // windows.
  actions_.split_option_ii = true;
  Run({Plain('5'), Plain(kKeyEsc), Plain(kKeyEsc), Plain(kKeyEsc)});
  EXPECT_NE(Row(1, 2).find("<< Split Option II Composite >>"), std::string::npos);
  EXPECT_NE(Row(1, 12).find("At Line 1 of 30"), std::string::npos);
  // The Delta window fitted to its 5 lines stays at the foot of the screen.
  EXPECT_NE(Row(1, 19).find("<< Split Option II Delta >>"), std::string::npos);
  EXPECT_EQ(Row(1, 20).substr(0, 10), "│delta 1");
  // The row under the Composite is blank: the Delta gives up the rows it does not need at its top,
  // so the gap lies between the two windows.
  EXPECT_EQ(Row(1, 13), std::string(80, ' '));
}

TEST_F(ServiceTest, OptionsWithoutTheLineModeKeepService) {
  Run({Plain('4'), Plain(kKeyEsc)});
  EXPECT_EQ(actions_.option_runs, 1);
  // The wish did not change, so the loop goes on in the same run and shows the pick box again.
  ASSERT_EQ(f_.terminal.sights.size(), 2u);  // the Function Bar again
  EXPECT_EQ(Sight(1).Screen(), Sight(0).Screen());
}

TEST_F(ServiceTest, LargeModeOnEndsServiceAndItStartsAgainInTheNewMode) {
  // The terminal must have room for 50 lines and the display must be allowed to switch. Without
  // can_switch_lines the wish would be ignored and Service would just go on.
  f_.terminal.SetSize({80, 50, 16});
  f_.screen.display.can_switch_lines = true;
  f_.screen.display.max_lines = kLines50;
  actions_.large_after_options = true;
  // The first key ends the first run of Service. The others are taken by the second one, so they
  // also show that queued keys survive the mode change.
  Run({Plain('4'), Plain('2'), Plain(kKeyEsc), Plain(kKeyEsc)});
  EXPECT_EQ(actions_.option_runs, 1);
  EXPECT_EQ(f_.screen.display.line_mode, kLines50);
  EXPECT_EQ(f_.terminal.line_mode(), kLines50);
  ASSERT_EQ(f_.terminal.sights.size(), 4u);
  EXPECT_EQ(Row(1, 1).substr(0, 20), "F1< Help >, F2< Comp");  // the Function Bar again
  // The Composite in the full 50-row window.
  EXPECT_EQ(f_.screen.windows.rect(kCompositeWindow), (ScreenRect{2, 1, 33, 80}));
  EXPECT_NE(Row(2, 33).find("At Line 1 of 30"), std::string::npos);
}

TEST_F(ServiceTest, SaveAndPrintFromTheFunctionBarAndTheViews) {
  Run({Plain('6'), Plain('2'), Key(kScanF6), Key(kScanF3), Key(kScanF6), Plain(kKeyEsc),
       Plain(kKeyEsc), Plain(kKeyEsc)});
  // The order tells where F6 was pressed: in the Function Bar, in the first view and, after F3, in
  // the second. The window passed on is that of the view in front.
  EXPECT_EQ(actions_.save_windows, (std::vector<int>{kFilesWindow, kCompositeWindow, kDeltaWindow}));
}

TEST_F(ServiceTest, F1InEachViewShowsItsOwnHelpTopic) {
  // Each line carries its number, so the text on the screen tells exactly which part of the help
  // was read.
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back("help line " + std::to_string(i));
  FixedHelpText help(lines);
  f_.ui.help = &help;
  // Each F1 opens the help and the Esc after it closes just the help. The last three Escs leave
  // the Delta, the Composite and the pick box.
  Run({Plain('2'), Key(kScanF1), Plain(kKeyEsc), Plain(kKeyTab), Key(kScanF1), Plain(kKeyEsc),
       Plain(kKeyEsc), Plain(kKeyEsc), Plain(kKeyEsc)});
  // The last topic read is that of the second view; the first view's topic is checked on the
  // screen below.
  EXPECT_EQ(help.last_read, (HelpTopic{155, 14}));
  // Sight 2: the help window over the Composite, from its first topic line.
  EXPECT_NE(Sight(2).Screen().find("help line 142"), std::string::npos);
  EXPECT_EQ(Sight(2).Screen().find("help line 141"), std::string::npos);
  EXPECT_NE(Sight(2).Screen().find("help line 152"), std::string::npos);
  EXPECT_EQ(Sight(2).Screen().find("help line 153"), std::string::npos);
  // After the help window the view is as it was.
  EXPECT_EQ(Sight(3).Screen(), Sight(1).Screen());
  // The second topic is {155, 14}, so its last line is 155 + 14 - 1 = 168.
  EXPECT_NE(Sight(5).Screen().find("help line 168"), std::string::npos);
  EXPECT_FALSE(f_.host.aborted());
}

// The fatal-error box releases the line store: the drawing step finishes with blank rows, and
// the service loop leaves for the main menu instead of reading the released store again.
TEST_F(ServiceTest, ReadFailureGoesToTheFatalBoxAndTheServiceEnds) {
  class FailingSource : public LineSource {
   public:
    Status Fetch(std::int64_t index, std::string& text) const override {
      // The first page shows elements 11 to 32 in the 22 rows inside the frame and succeeds. PgDn
      // goes on to elements from 35 up, so the failure comes while a view is already open.
      if (index >= 35) return kStoreBadArray;
      text = "2 composite " + std::to_string(index);
      return kOk;
    }
  } failing;
  f_.terminal.QueueLateKeys({Plain('2'), Key(kScanPgDn), Key(kScanDown), Plain(kKeyEsc)});
  RunServices(f_.ui, listing_, failing, actions_);
  // One box for the whole drawing step, although more than one row of the page could not be read.
  ASSERT_EQ(f_.host.fatals.size(), 1u);
  EXPECT_EQ(f_.host.fatals[0].status, kStoreBadArray);
  EXPECT_EQ(f_.host.fatals[0].label, "PrntDisplay");
  EXPECT_TRUE(f_.host.aborted());
  EXPECT_EQ(f_.terminal.sights.size(), 2u);  // the pick box, the Composite, then no more keys
  // Down and the last Esc stay in the queue: once the host has aborted, neither the view nor the
  // loop waits for another key.
  EXPECT_EQ(f_.terminal.keys_left(), 2);
}

TEST_F(ServiceTest, BrowsingOneFileShowsThePlaceholderInWindowThree) {
  // Element 1 is the placeholder line and the 16 lines of File1 follow as elements 2 to 17, which
  // gives the two ranges set below.
  std::vector<std::string> lines{"       << File2 is empty/not selected >>      "};
  for (int i = 1; i <= 16; ++i) lines.push_back("master line " + std::to_string(i));
  source_ = MemoryLineSource(lines);
  // Starts from the defaults so that nothing of the comparison is left; file2 stays empty, as it
  // does when one file is browsed.
  listing_ = ServiceListing{};
  listing_.browsing = true;
  listing_.file1 = "samples/master.txt";
  listing_.first = {2, 17};
  listing_.second = {1, 1};
  // The length of the placeholder line. It fits into the 78 columns, so no More marks are
  // expected.
  listing_.longest_line = 46;
  // '6' and the F6 inside the view both try to save. The rest opens window 3, goes back, opens
  // window 2 and leaves.
  Run({Plain('6'), Plain('3'), Key(kScanF6), Plain(kKeyEsc), Plain('2'), Plain(kKeyEsc),
       Plain(kKeyEsc)});
  // The Function Bar: F3 offered, no F6 line.
  EXPECT_EQ(Row(0, 1),
            "F1< Help >,      F2< File1 >, F3< File2 >,F4< Option >, F5< Split >             ");
  EXPECT_EQ(Sight(0).Screen().find("F6   < Files >"), std::string::npos);
  // "6" does nothing: the pick box waits again; F6 in the view neither.
  EXPECT_TRUE(actions_.save_windows.empty());
  EXPECT_EQ(Row(1, 1).substr(0, 20), "F1< Help >,      F2<");
  // One line and two frame lines take rows 23 to 25. The title has nothing between its marks
  // because there is no second name, and the text starts at column 1, since browsed lines have no
  // file column to skip.
  EXPECT_EQ(Sight(2).Text({23, 1, 25, 80}),
            "┌───────────────────────────────────<<  >>─────────────────────────────────────┐\n"
            "│       << File2 is empty/not selected >>                                      │\n"
            "└───────────────────────────    At Line 1 of 1    ─────────────────────────────┘");
}

}  // namespace
}  // namespace parvex

namespace parvex {
namespace {

// The bundled samples compared as the full-screen program compares them, then viewed.
class SamplesTest : public ::testing::Test {
 protected:
  // Runs a real comparison into store_ and takes the two ranges from its result, so these tests
  // cover the path from the sample files to the screen.
  void SetUp() override {
    std::string samples = std::string(PARVEX_SOURCE_DIR) + "/samples/";
    result_ = CompareInteractive({samples + "master.txt", samples + "clone.txt", {}}, store_,
                                 memory_, host_);
    // A fatal failure here keeps the test body from running on an empty store.
    ASSERT_TRUE(result_.compared);
    listing_.file1 = samples + "master.txt";
    listing_.file2 = samples + "clone.txt";
    listing_.first = {result_.listings.composite_first, result_.listings.composite_last};
    // The Delta starts at element 1, so its count is also the number of its last element.
    listing_.second = {1, result_.listings.delta_count};
    listing_.longest_line = static_cast<int>(result_.longest_record);
  }
  void Run(std::initializer_list<std::string> keys) {
    f_.terminal.QueueLateKeys(keys);
    FitRules rules;
    // The screen is prepared here and not in the fixture's constructor, because it needs the line
    // counts that the comparison in SetUp gives. The Delta's count comes before the Composite's.
    PrepareScreen(f_.terminal, f_.screen,
                  {static_cast<int>(listing_.second.count()),
                   static_cast<int>(listing_.first.count()), 0},
                  rules, f_.host);
    RunServices(f_.ui, listing_, source_, actions_);
  }

  // The order of these members matters: the store uses the memory probe and the source uses the
  // store, so each is built after what it needs and destroyed before it.
  FixedMemoryProbe memory_{std::int64_t{1} << 32};
  LineStore store_{memory_};
  RecordingHost host_;
  InteractiveResult result_;
  ServiceListing listing_;
  StoreLineSource source_{store_};
  FakeActions actions_;
  UiFixture f_;
};

// The shell's request through the views layer: the record array of the request's store, F4
// through the request's option screen, and its split option.
TEST_F(SamplesTest, ThroughTheViewLayer) {
  // Fills the request by hand with the same ranges as listing_, so the views layer has to build
  // its own listing and source from it.
  ServiceRequest request;
  request.file1 = listing_.file1;
  request.file2 = listing_.file2;
  request.first_view_first = listing_.first.first;
  request.first_view_last = listing_.first.last;
  request.second_view_first = 1;
  request.second_view_last = listing_.second.last;
  request.longest_line = listing_.longest_line;
  // The request holds just a pointer, so the store must live until the service has ended.
  request.store = &store_;
  int option_runs = 0;
  request.change_options = [&](UiContext&) { ++option_runs; };
  // Asks for the views one above the other. The titles checked below show that the answer reached
  // the loop.
  request.split_option_ii = [] { return true; };
  f_.terminal.QueueLateKeys({PlainKey('4'), PlainKey('5'), PlainKey(kKeyEsc), PlainKey(kKeyEsc),
                             PlainKey(kKeyEsc)});
  ViewLayer views;
  views.RunServices(f_.ui, request);
  EXPECT_EQ(option_runs, 1);
  // The Function Bar, the bar again after F4, the first split view, the second one to which Esc
  // leads because it is still waiting, and the bar.
  ASSERT_EQ(f_.terminal.sights.size(), 5u);
  const std::string split = f_.terminal.sights[2].Screen();
  EXPECT_NE(split.find("<< Split Option II Composite >>"), std::string::npos);
  EXPECT_NE(split.find("<< Split Option II Delta >>"), std::string::npos);
  EXPECT_NE(split.find("│   4µIs ◄Version 2.4 brings these changes:"), std::string::npos);
  // After the split the screen is the one the service started with.
  EXPECT_EQ(f_.terminal.sights[4].Screen(), f_.terminal.sights[0].Screen());
}

TEST_F(SamplesTest, CompositeAndDeltaViews) {
  // Each view is opened from the Function Bar and left before the next, so neither is suspended
  // and each Esc leads straight back to the bar.
  Run({PlainKey('2'), PlainKey(kKeyEsc), PlainKey('3'), PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  ASSERT_EQ(f_.terminal.sights.size(), 5u);
  // The 20 lines and two frame lines take rows 2 to 23, and the two rows below stay blank. No More
  // marks appear, as the longest record fits.
  EXPECT_EQ(f_.terminal.sights[1].Screen(),
            "F1< Help >,                  F3< Delta >,      master.txt|clone.txt  F6< Files >\n"
            "┌───────────────────────────────<< Composite >>────────────────────────────────┐\n"
            "│   1    │Release notes for the garden planner                                 │\n"
            "│   2    │====================================                                 │\n"
            "│   3    │                                                                     │\n"
            "│   4µIs ◄Version 2.4 brings these changes:                                    │\n"
            "│   4µWas◄Version 2.3 brings these changes:                                    │\n"
            "│   5    │                                                                     │\n"
            "│   6µMT ◄- Frost dates come from the nearest station.                         │\n"
            "│   7    │- The planting calendar starts on Monday.                            │\n"
            "│   8µIns◄- The watering reminder repeats every 2 days.                        │\n"
            "│   9µIns◄- Plans can be shared as a link.                                     │\n"
            "│   7µDel◄- Seed packets can be printed on labels.                             │\n"
            "│   9µDel◄- The watering reminder repeats every 3 days.                        │\n"
            "│   8µMF ◄- Frost dates come from the nearest station.                         │\n"
            "│  10    │                                                                     │\n"
            "│  11    │Known problems:                                                      │\n"
            "│  12    │                                                                     │\n"
            "│  13µDel◄- Importing a plan from version 1 loses the notes.                   │\n"
            "│  13    │- The map view is slow on large plots.                               │\n"
            "│  14    │                                                                     │\n"
            "│  15    │Thanks to everyone who sent reports.                                 │\n"
            "└───────────────────────────    At Line 1 of 20    ────────────────────────────┘\n"
            "\n"
            "");
  EXPECT_EQ(f_.terminal.sights[1].cells.Attr(0, 3, 2), 0x0E);  // the bar on the first line
  EXPECT_EQ(f_.terminal.sights[1].cells.Attr(0, 4, 2), 0x07);
  // Nine lines and two frame lines make 11 rows. The window keeps to the foot of the screen, so it
  // starts at row 15 and rows 2 to 14 are blank.
  EXPECT_EQ(f_.terminal.sights[3].Screen(),
            "F1< Help >, F2< Composite >,                   master.txt|clone.txt  F6< Files >\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "┌─────────────────────────────────<< Delta >>──────────────────────────────────┐\n"
            "│   4µIs ◄Version 2.4 brings these changes:                                    │\n"
            "│   4µWas◄Version 2.3 brings these changes:                                    │\n"
            "│   6µMT ◄- Frost dates come from the nearest station.                         │\n"
            "│   8µIns◄- The watering reminder repeats every 2 days.                        │\n"
            "│   9µIns◄- Plans can be shared as a link.                                     │\n"
            "│   7µDel◄- Seed packets can be printed on labels.                             │\n"
            "│   9µDel◄- The watering reminder repeats every 3 days.                        │\n"
            "│   8µMF ◄- Frost dates come from the nearest station.                         │\n"
            "│  13µDel◄- Importing a plan from version 1 loses the notes.                   │\n"
            "└───────────────────────────    At Line 1 of 9    ─────────────────────────────┘");
}

}  // namespace
}  // namespace parvex
