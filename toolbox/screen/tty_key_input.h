// The keyboard as the command-line program uses it: poll for a key without waiting, wait for
// one, and empty the type-ahead. A key is a byte, Esc alone, or a key that sent a sequence.
#pragma once

namespace parvex {

constexpr int kNoKey = -1;     // no key is waiting (or none can come)
constexpr int kEscKey = 27;    // byte 27 not followed at once by more bytes
constexpr int kOtherKey = 256; // a key that sent an escape sequence (arrows, function keys)

class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // A key already typed, or kNoKey; never waits.
  virtual int Poll() = 0;
  // Waits for a key; kNoKey at once when there is no keyboard.
  virtual int Wait() = 0;
  // Drops keys typed but not yet read.
  virtual void Discard() = 0;
  // False when no key can ever come (no keyboard): Poll then never finds one.
  virtual bool CanType() const { return true; }
};

// Standard input is not a terminal: nothing is ever typed.
class NoKeyInput : public KeyInput {
 public:
  int Poll() override { return kNoKey; }
  int Wait() override { return kNoKey; }
  void Discard() override {}
  bool CanType() const override { return false; }
};

}  // namespace parvex
