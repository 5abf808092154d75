// `]` `[` `/` `?` `n` `N` in the views of a comparison, on the headless screen: from the
// middle, at both ends (the wrap messages), and for a text found nowhere.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "listing/interactive_comparison.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/mouse_keys.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "views/service_loop.h"

namespace parvex {
namespace {

// Forty lines; File2 changes lines 10 and 11, loses line 25, gains a line after 32, and holds
// "Needle" in lines 6 and 36 (the second in capitals).
std::string Master() {
  std::string text;
  for (int i = 1; i <= 40; ++i) {
    text += "line " + std::to_string(i);
    if (i == 6) text += " needle";
    if (i == 36) text += " NEEDLE";
    text += '\n';
  }
  return text;
}
std::string Clone() {
  std::string text;
  for (int i = 1; i <= 40; ++i) {
    if (i == 25) continue;
    std::string line = "line " + std::to_string(i);
    if (i == 10 || i == 11) line += " changed";
    if (i == 6) line += " needle";
    if (i == 36) line += " NEEDLE";
    text += line + '\n';
    if (i == 32) text += "an inserted line\n";
  }
  return text;
}

class ViewSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    result_ = CompareInteractive(
        {dir_.Write("master.txt", Master()), dir_.Write("clone.txt", Clone()), {}}, store_,
        memory_, host_);
    ASSERT_TRUE(result_.compared);
    listing_.file1 = "master.txt";
    listing_.file2 = "clone.txt";
    listing_.first = {result_.listings.composite_first, result_.listings.composite_last};
    listing_.second = {1, result_.listings.delta_count};
    listing_.longest_line = static_cast<int>(result_.longest_line);
    listing_.record_width = result_.listings.layout.width;
  }
  // Opens the view (its hot key in the Function Bar), types keys, leaves with Esc twice.
  void Run(char view, std::vector<std::string> keys) {
    f_.terminal.QueueLateKeys({PlainKey(view)});
    for (std::string& key : keys) f_.terminal.QueueLateKeys({key});
    f_.terminal.QueueLateKeys({PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
    StoreLineSource source(store_);
    NoServiceActions actions;
    RunServices(f_.ui, listing_, source, actions);
  }
  const WatchedTerminal::Sight& Sight(std::size_t n) {
    EXPECT_LT(n, f_.terminal.sights.size());
    return f_.terminal.sights.at(std::min(n, f_.terminal.sights.size() - 1));
  }
  // The current line of the position text on the window's bottom frame, at the last wait.
  int LastPosition() {
    std::string screen = f_.terminal.sights.at(f_.terminal.sights.size() - 2).Screen();
    std::smatch m;
    if (!std::regex_search(screen, m, std::regex("At Line (\\d+) of"))) return -1;
    return std::stoi(m[1]);
  }
  // The start of the line under the bar at the last wait in the view (columns 2 to 18, left
  // of any message box), trailing blanks removed.
  std::string BarLine() {
    const auto& sight = f_.terminal.sights.at(f_.terminal.sights.size() - 2);
    for (int row = 3; row <= 24; ++row) {
      if (sight.cells.Attr(0, row, 2) != 0x0E) continue;
      std::string text = sight.Text({row, 2, row, 18});
      return text.erase(text.find_last_not_of(' ') + 1);
    }
    return "";
  }
  std::string Row2() {
    return f_.terminal.sights.at(f_.terminal.sights.size() - 2).Text({2, 1, 4, 80});
  }

  ScratchDirectory dir_;
  FixedMemoryProbe memory_{std::int64_t{1} << 30};
  LineStore store_{memory_};
  RecordingHost host_;
  InteractiveResult result_;
  ServiceListing listing_;
  UiFixture f_;
};

// The keys of a text typed into the entry box, and Enter.
std::vector<std::string> Typed(std::string_view text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(PlainKey(c));
  keys.push_back(PlainKey(kKeyEnter));
  return keys;
}
std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}
const std::vector<std::string> kNext = {"]"};
const std::vector<std::string> kPrevious = {"["};
const std::vector<std::string> kToEnd = {ExtendedKey(kScanCtrlEnd)};
const std::vector<std::string> kDown = {ExtendedKey(kScanDown)};

struct MoveCase {
  const char* name;
  char view;  // the Function Bar's hot key: '2' the Composite, '3' the Delta
  std::vector<std::string> keys;
  bool ignore_case;
  std::string bar_line;  // the start of the line under the bar afterwards
  std::string message;   // row 2 to 4 holds it (empty: no message box)
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ViewMoveTest : public ViewSearchTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ViewMoveTest, BarLandsWhereExpected) {
  const MoveCase& c = GetParam();
  listing_.ignore_case = c.ignore_case;
  Run(c.view, c.keys);
  EXPECT_EQ(BarLine(), c.bar_line);
  if (c.message.empty()) {
    EXPECT_EQ(Row2().find("<<<"), std::string::npos) << Row2();
  } else {
    EXPECT_NE(Row2().find(c.message), std::string::npos) << Row2();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewMoveTest,
    ::testing::Values(
        MoveCase{"NextFromTheTop", '2', kNext, false, "  10µIs ◄line 10", ""},
        MoveCase{"NextPassesOverTheRestOfARun", '2', Keys({kNext, kNext}), false,
                 "  25µDel◄line 25", ""},
        MoveCase{"NextFromInsideARun", '2', Keys({kNext, kDown, kNext}), false,
                 "  25µDel◄line 25", ""},
        MoveCase{"PreviousFromTheEnd", '2', Keys({kToEnd, kPrevious}), false,
                 "  32µIns◄an inser", ""},
        MoveCase{"PreviousBackToTheRunStart", '2', Keys({kNext, kDown, kDown, kPrevious}), false,
                 "  10µIs ◄line 10", ""},
        MoveCase{"NextAtTheEnd", '2', Keys({kToEnd, kNext}), false,
                 "  40    │line 40", "<<< Bottom of Data >>>"},
        MoveCase{"PreviousAtTheTop", '2', kPrevious, false, "   1    │line 1",
                 "<<< Top Of Data >>>"},
        MoveCase{"DeltaNextWhenTheMarkChanges", '3', kNext, false,
                 "  10µWas◄line 10", ""},
        MoveCase{"DeltaNextWhenTheNumberJumps", '3', Keys({kNext, kNext, kNext, kNext}), false,
                 "  25µDel◄line 25", ""},
        MoveCase{"SearchForward", '2', Keys({{"/"}, Typed("needle")}), false,
                 "   6    │line 6 n", ""},
        MoveCase{"RepeatWrapsToTheTop", '2', Keys({{"/"}, Typed("needle"), {"n"}}), false,
                 "   6    │line 6 n", "<<< Returned To Top Of Data >>>"},
        MoveCase{"CaseIgnoredFindsTheCapitals", '2', Keys({{"/"}, Typed("needle"), {"n"}}), true,
                 "  36    │line 36", ""},
        MoveCase{"SearchBackwardWrapsToTheBottom", '2', Keys({{"?"}, Typed("needle")}), false,
                 "   6    │line 6 n", "<<< Returned To Btm Of Data >>>"},
        MoveCase{"RepeatBackwardFromTheEnd", '2', Keys({{"/"}, Typed("line 3"), kToEnd, {"N"}}),
                 false, "  39    │line 39", ""},
        MoveCase{"SearchLooksAtTheTextNotTheMarks", '2', Keys({{"/"}, Typed("Del"), {" "}}),
                 false, "   1    │line 1", ""},
        MoveCase{"EscInTheEntryBoxSearchesNothing", '2',
                 Keys({kDown, {"/", "x", PlainKey(kKeyEsc)}}), false,
                 "   2    │line 2", ""}),
    [](const ::testing::TestParamInfo<MoveCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A text found nowhere: the box says so over the view, which stays as it was.
TEST_F(ViewSearchTest, NotFoundBoxOverTheView) {
  Run('2', Keys({kDown, {"/"}, Typed("zzz"), {" "}}));
  const auto& box = Sight(f_.terminal.sights.size() - 3);
  EXPECT_NE(box.Screen().find("<< Not found: zzz >>"), std::string::npos) << box.Screen();
  EXPECT_EQ(BarLine(), "   2    │line 2");
}

// A search that finds its line past the window shows the window from there.
TEST_F(ViewSearchTest, FoundLineOutsideTheWindowIsShown) {
  Run('2', Keys({{"/"}, Typed("line 38")}));
  EXPECT_EQ(BarLine(), "  38    │line 38");
  EXPECT_EQ(LastPosition(), 41);  // after the two "Was" lines and the deleted one
}

// A click in the view puts the bar on the line clicked; the one made at the Function Bar is
// the terminal's own and never reaches the program.
TEST_F(ViewSearchTest, ClickReachesTheViewOnly) {
  f_.terminal.QueueLateKeys({MouseKeyText(MouseEvent::kClick, 8, 10)});
  Run('2', {MouseKeyText(MouseEvent::kClick, 8, 10)});
  EXPECT_EQ(BarLine(), "   6    │line 6 n");
  EXPECT_EQ(f_.terminal.mouse_keys_dropped(), 1);
}

// The terminal made smaller than 80 x 25 in the middle of the view and then larger: the view
// goes on at its line, as it was; the key pressed while it was too small is put aside.
TEST_F(ViewSearchTest, ResizeBelowTheSizeAndBackKeepsTheView) {
  f_.terminal.QueueLateKeys({PlainKey('2'), "]"});
  f_.terminal.QueueLateResize({70, 20, 16});
  f_.terminal.QueueLateKeys({ExtendedKey(kScanDown)});
  f_.terminal.QueueLateResize({100, 30, 16});
  f_.terminal.QueueLateKeys({"[", PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  StoreLineSource source(store_);
  NoServiceActions actions;
  RunServices(f_.ui, listing_, source, actions);
  EXPECT_EQ(f_.terminal.size_notices(),
            std::vector<std::string>{
                "Parvex needs a terminal of at least 80 x 25; this one is 70 x 20."});
  EXPECT_EQ(f_.terminal.keys_put_aside(), 1);
  // Still on the first difference: [ finds none before it.
  EXPECT_EQ(BarLine(), "  10µIs ◄line 10");
  EXPECT_NE(Row2().find("<<< Top Of Data >>>"), std::string::npos) << Row2();
}

}  // namespace
}  // namespace parvex
