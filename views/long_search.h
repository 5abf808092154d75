// A jump or search of a view that reads many lines: once it has read kNoticeAfterLines it says
// so in a box (the terminal shows it at once), and from then on Esc stops it. A short search
// shows nothing and reads no key.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/ui_context.h"

namespace parvex {

constexpr std::string_view kSearchingText = "<< Searching...  Esc stops the search >>";
constexpr std::int64_t kNoticeAfterLines = std::int64_t{1} << 18;
constexpr std::int64_t kKeysReadEvery = std::int64_t{1} << 14;  // lines, once the notice shows

class LongSearch {
 public:
  explicit LongSearch(UiContext& ui) : ui_(ui) {}
  ~LongSearch();  // the notice taken away
  LongSearch(const LongSearch&) = delete;
  LongSearch& operator=(const LongSearch&) = delete;

  // Called once for each line read; true once the user has stopped the search.
  bool Stopped();

 private:
  void ReadKeys();

  UiContext& ui_;
  std::int64_t lines_ = 0;
  bool shown_ = false;
  bool stopped_ = false;
};

}  // namespace parvex
