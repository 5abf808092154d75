// For tests: a keyboard that hands out keys from a script. Poll takes the next key only when
// it is marked as already typed; Wait takes the next key of the script in any case. Discard
// drops the keys typed ahead. Every call is counted.
#pragma once

#include <deque>

#include "toolbox/screen/tty_key_input.h"

namespace parvex {

class ScriptedKeys : public KeyInput {
 public:
  // A key the user has already typed when the program next polls.
  void TypeAhead(int key) { typed_.push_back(key); }
  // A key the user types only when the program waits for one.
  void Answer(int key) { answers_.push_back(key); }

  int Poll() override {
    ++polls;
    if (typed_.empty()) return kNoKey;
    int key = typed_.front();
    typed_.pop_front();
    return key;
  }
  int Wait() override {
    ++waits;
    std::deque<int>& source = typed_.empty() ? answers_ : typed_;
    if (source.empty()) return kNoKey;
    int key = source.front();
    source.pop_front();
    return key;
  }
  void Discard() override {
    ++discards;
    typed_.clear();
  }

  int polls = 0;
  int waits = 0;
  int discards = 0;

 private:
  std::deque<int> typed_;
  std::deque<int> answers_;
};

}  // namespace parvex
