// Searches that read many lines: the notice that says so, Esc that stops them, and short ones
// that show nothing and leave typed keys alone.
#include "views/long_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/shell_screen.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/system/recording_host.h"
#include "views/view_search.h"
#include "views/viewer.h"
#include "views/viewer_test_support.h"

namespace parvex {
namespace {

using testing_util::CountingLineSource;
using testing_util::MakeView;

constexpr ScreenRect kWindow{2, 1, 24, 80};

// A headless terminal that keeps the screen of every Present: what the user saw while the
// search went on, without waiting for a key.
class ShowingTerminal : public HeadlessTerminal {
 public:
  void Present() override {
    HeadlessTerminal::Present();
    shown.push_back(DumpScreen(cells(), 25));
  }
  bool EverShowed(std::string_view text) const {
    for (const std::string& screen : shown) {
      if (screen.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> shown;
};

struct SearchFixture {
  explicit SearchFixture(std::int64_t lines) : source(lines) {
    PrepareScreen(terminal, screen, WindowContent{}, FitRules{}, host);
    view = MakeView(source, kWindow, 1, lines);
    StartView(ui, view);
  }
  std::string Screen() const { return DumpScreen(terminal.cells(), 25); }

  ShowingTerminal terminal;
  ShellScreen screen;
  RecordingHost host;
  UiContext ui{terminal, screen, host};
  CountingLineSource source;
  ViewState view;
};

TEST(LongSearchTest, SaysSoAndEscStopsItWithTheBarWhereItWas) {
  SearchFixture f(1'000'000);
  const std::string before = f.Screen();
  f.terminal.QueueKeys({PlainKey(kKeyEsc)});  // typed while the search runs
  SearchFor(f.ui, f.view, "zzz", true);
  EXPECT_TRUE(f.terminal.EverShowed(kSearchingText));
  EXPECT_LE(f.source.fetches, kNoticeAfterLines + kKeysReadEvery + 1);  // stopped at once
  EXPECT_EQ(f.terminal.waits_past_script(), 0);  // no "not found" box waited for a key
  EXPECT_EQ(f.Screen(), before);                 // the notice is gone
  EXPECT_EQ(f.view.current_line, 1);
}

TEST(LongSearchTest, RunsToItsLineWhenNoEscComes) {
  SearchFixture f(1'000'000);
  f.terminal.QueueKeys({PlainKey('x')});  // read during the search, and meaning nothing there
  SearchFor(f.ui, f.view, "line 999999", true);
  EXPECT_TRUE(f.terminal.EverShowed(kSearchingText));
  EXPECT_EQ(f.view.current_line, 999'999);
  EXPECT_EQ(f.Screen().find(kSearchingText), std::string::npos);
  EXPECT_EQ(f.terminal.keys_left(), 0);
}

TEST(LongSearchTest, AShortSearchShowsNothingAndReadsNoKey) {
  SearchFixture f(1000);
  f.terminal.QueueKeys({PlainKey(kKeyEsc)});
  SearchFor(f.ui, f.view, "line 900", true);
  EXPECT_FALSE(f.terminal.EverShowed(kSearchingText));
  EXPECT_EQ(f.view.current_line, 900);
  EXPECT_EQ(f.terminal.keys_left(), 1);
}

}  // namespace
}  // namespace parvex
