// The headless terminal's key script and screen dump.
#include "toolbox/screen/headless_terminal.h"

#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_dump.h"

namespace parvex {

void HeadlessTerminal::QueueKeys(std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) keys_.push_back(key);
}

void HeadlessTerminal::QueueText(std::string_view text) {
  for (char c : text) keys_.push_back(PlainKey(c));
}

void HeadlessTerminal::QueueLateKeys(std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) late_keys_.push_back(key);
}

std::string HeadlessTerminal::Dump() const { return DumpScreen(cells(), line_mode()); }

std::optional<std::string> HeadlessTerminal::PollKey() {
  Present();
  std::deque<std::string>& source = keys_.empty() ? late_keys_ : keys_;
  if (source.empty()) return std::nullopt;
  std::string key = std::move(source.front());
  source.pop_front();
  return key;
}

std::string HeadlessTerminal::WaitKey() {
  if (std::optional<std::string> key = PollKey()) return *key;
  ++waits_past_script_;
  return PlainKey(kKeyEsc);
}

}  // namespace parvex
