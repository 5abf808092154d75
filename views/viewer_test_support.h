// For the views' tests: a headless screen with its shell state and a quiet host, numbered
// lines to show, and a line source that counts the lines it hands out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/ui_context.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "views/line_source.h"
#include "views/view_state.h"

namespace parvex::testing_util {

struct ScreenFixture {
  HeadlessTerminal terminal;
  ShellScreen screen;
  QuietHost host;
  UiContext ui{terminal, screen, host};
};

// "line 1", "line 2", ... up to count.
inline std::vector<std::string> NumberedLines(int count, std::string_view stem = "line ") {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(std::string(stem) + std::to_string(i));
  return lines;
}

// Line k is "line k" for any k in 1..count, made on demand; every fetch is counted.
class CountingLineSource : public LineSource {
 public:
  explicit CountingLineSource(std::int64_t count) : count_(count) {}
  Status Fetch(std::int64_t index, std::string& text) const override {
    ++fetches;
    if (index < 1 || index > count_) return kStoreBeyondCount;
    text = "line " + std::to_string(index);
    return kOk;
  }
  mutable std::int64_t fetches = 0;

 private:
  std::int64_t count_;
};

// A view of lines first..last of source in window, as the service loop sets one up.
inline ViewState MakeView(const LineSource& source, ScreenRect window, std::int64_t first,
                          std::int64_t last, int offset = 1, int longest = kStartLongestLine,
                          int view_number = kViewFirst) {
  ViewState view;
  view.view = view_number;
  view.source = &source;
  view.SetWindow(window);
  view.StartAt(first, last);
  view.offset = offset;
  view.longest_line = longest;
  return view;
}

}  // namespace parvex::testing_util

namespace parvex::testing_util {
// The name of a table case, for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& param_info) const {
    return std::string(param_info.param.name);
  }
};
}  // namespace parvex::testing_util
