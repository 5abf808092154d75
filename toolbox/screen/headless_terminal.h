// The headless terminal for tests: the cells in memory, keys from a script, tones recorded,
// and a display size the test chooses. The script has two parts: keys already typed ahead,
// which FlushKeys drops, and keys typed later, which come after them and survive the flush
// (the user waiting for a box before answering it). When the script runs out, WaitKey answers
// Esc (and counts it), so that a test never hangs on a missing key.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/screen/terminal.h"

namespace parvex {

class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal() = default;
  explicit HeadlessTerminal(DisplaySize size) : size_(size) {}

  void SetSize(DisplaySize size) { size_ = size; }
  // Appends keys to the script, each a key text.
  void QueueKeys(std::initializer_list<std::string> keys);
  void QueueKey(std::string key) { keys_.push_back(std::move(key)); }
  // Appends one plain key per character of text.
  void QueueText(std::string_view text);
  // Appends keys typed only after the type-ahead is emptied.
  void QueueLateKeys(std::initializer_list<std::string> keys);

  const std::vector<Tone>& tones() const { return tones_; }
  int presents() const { return presents_; }
  int keys_left() const { return static_cast<int>(keys_.size() + late_keys_.size()); }
  // WaitKey calls that found the script empty.
  int waits_past_script() const { return waits_past_script_; }

  // The shown rows of page 0 as text, trailing blanks of each row removed.
  std::string Dump() const;

  DisplaySize Size() const override { return size_; }
  void Present() override { ++presents_; }
  std::optional<std::string> PollKey() override;
  std::string WaitKey() override;
  void FlushKeys() override { keys_.clear(); }
  void Sound(const Tone& tone) override { tones_.push_back(tone); }

 private:
  DisplaySize size_;
  std::deque<std::string> keys_;
  std::deque<std::string> late_keys_;
  std::vector<Tone> tones_;
  int presents_ = 0;
  int waits_past_script_ = 0;
};

}  // namespace parvex
