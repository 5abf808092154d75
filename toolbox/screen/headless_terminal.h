// The headless terminal for tests: the cells in memory, keys from a script, tones recorded,
// and a display size the test chooses. The script has two parts: keys already typed ahead,
// which FlushKeys drops, and keys typed later, which come after them and survive the flush
// (the user waiting for a box before answering it). When the script runs out, WaitKey answers
// Esc (and counts it), so that a test never hangs on a missing key.
//
// The script can also change the display's size between keys (QueueResize), as a user resizing
// the terminal window: the layer then acts as the real one does (see resize.h): too small, it
// records the notice and puts the keys aside until a size that is enough; enough, it shows
// the cells again. Mouse keys in the script reach only reads that want the mouse.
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
  void QueueKey(std::string key) { keys_.push_back({std::move(key), std::nullopt}); }
  // Appends one plain key per character of text.
  void QueueText(std::string_view text);
  // Appends a change of the display's size to the script.
  void QueueResize(DisplaySize size);
  // The same among the keys typed only after the type-ahead is emptied.
  void QueueLateResize(DisplaySize size);
  // Appends keys typed only after the type-ahead is emptied.
  void QueueLateKeys(std::initializer_list<std::string> keys);

  const std::vector<Tone>& tones() const { return tones_; }
  int presents() const { return presents_; }
  int keys_left() const { return static_cast<int>(keys_.size() + late_keys_.size()); }
  // The notices shown while the display was too small, in order.
  const std::vector<std::string>& size_notices() const { return size_notices_; }
  // Keys put aside while the display was too small.
  int keys_put_aside() const { return keys_put_aside_; }
  // Mouse keys of the script read where no screen wanted the mouse (and so dropped).
  int mouse_keys_dropped() const { return mouse_keys_dropped_; }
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
  struct ScriptItem {
    std::string key;
    std::optional<DisplaySize> size;  // a change of size instead of a key
  };
  // The next key of the script, after any changes of size before it.
  std::optional<std::string> NextKey();
  void Resize(DisplaySize size);

  std::deque<ScriptItem> keys_;
  std::deque<ScriptItem> late_keys_;
  std::vector<std::string> size_notices_;
  bool too_small_ = false;
  int keys_put_aside_ = 0;
  int mouse_keys_dropped_ = 0;
  std::vector<Tone> tones_;
  int presents_ = 0;
  int waits_past_script_ = 0;
};

}  // namespace parvex
