// The headless terminal's key script, size changes and screen dump.
#include "toolbox/screen/headless_terminal.h"

#include "toolbox/screen/keys.h"
#include "toolbox/screen/mouse_keys.h"
#include "toolbox/screen/resize.h"
#include "toolbox/screen/screen_dump.h"

namespace parvex {

// Plays a queued script of keys and size changes back to the code that reads keys. WaitKey goes
// through PollKey, which presents the screen and then lets NextKey take items until one is a key
// the reader may have. Size changes are applied on the way, and they decide whether later keys are
// delivered or only counted.
void HeadlessTerminal::QueueKeys(std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) keys_.push_back({key, std::nullopt});
}

void HeadlessTerminal::QueueText(std::string_view text) {
  for (char c : text) keys_.push_back({PlainKey(c), std::nullopt});
}

void HeadlessTerminal::QueueResize(DisplaySize size) { keys_.push_back({{}, size}); }

void HeadlessTerminal::QueueLateResize(DisplaySize size) { late_keys_.push_back({{}, size}); }

void HeadlessTerminal::QueueLateKeys(std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) late_keys_.push_back({key, std::nullopt});
}

std::string HeadlessTerminal::Dump() const { return DumpScreen(cells(), line_mode()); }

void HeadlessTerminal::Resize(DisplaySize size) {
  size_ = size;
  // Stays set until a later resize is large enough; NextKey withholds keys meanwhile.
  too_small_ = !SizeIsEnough(size);
  if (too_small_) {
    size_notices_.push_back(SizeNotice(size));
  } else {
    Present();  // the cells shown again as they are
  }
}

std::optional<std::string> HeadlessTerminal::NextKey() {
  for (;;) {
    // Chosen anew for each item, so late items wait until the typed-ahead queue is empty.
    std::deque<ScriptItem>& source = keys_.empty() ? late_keys_ : keys_;
    if (source.empty()) return std::nullopt;
    ScriptItem item = std::move(source.front());
    source.pop_front();
    if (item.size) {
      Resize(*item.size);
    } else if (too_small_) {
      ++keys_put_aside_;
    } else if (!mouse_wanted() && ParseMouseKey(item.key)) {
      ++mouse_keys_dropped_;  // the mouse belongs to the terminal at this read
    } else {
      return std::move(item.key);
    }
  }
}

std::optional<std::string> HeadlessTerminal::PollKey() {
  Present();
  return NextKey();
}

std::string HeadlessTerminal::WaitKey() {
  if (std::optional<std::string> key = PollKey()) return *key;
  ++waits_past_script_;
  return PlainKey(kKeyEsc);
}

}  // namespace parvex
