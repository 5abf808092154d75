// EnterDataNew: a one-line entry field in a centred box, with the editing keys the caller
// names and the characters it allows.
#include <algorithm>
#include <optional>

#include "shell/dialog_frame.h"
#include "shell/dialogs.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

namespace {

// Runs a one-line entry field as a loop over keys that ends only with Enter or Esc. Run opens the
// box, then sends each remaining key either to Edit, which looks up its action in the caller's
// edit keys, or to Type, which checks it against the allowed characters. Both change a fixed-width
// text of blanks and a cursor position counted from 1. A key that closes a message box is kept and
// handled as the next input.
constexpr std::string_view kLabel = "EnterDataNew";
constexpr std::string_view kNotAllowedText = "Character not allowed";
constexpr std::string_view kAllowedIntro = "Allowable characters to be entered are: ";
// F1's answer in a field that takes every character (the views' search), instead of an empty
// pair of quotes.
constexpr std::string_view kAnyAllowed = "Any character may be entered.";
constexpr int kAllowedWrapWidth = 40;

// The editing actions, by their position in the caller's edit-key string.
enum EditAction {
  // Each action is its index in the edit keys plus one, which leaves 0 for a key that is not
  // listed.
  kNoAction = 0,
  kCursorLeft = 1,
  kCursorRight = 2,
  kSound1 = 3,
  kSound2 = 4,
  kBlankAtCursor = 5,
  kBackspace = 6,
};

class EntryField {
 public:
  EntryField(UiContext& ui, int row, int length, std::string_view edit_keys,
             std::string_view allowed, EntryLetters letters)
      : ui_(ui),
        letters_(letters),
        length_(std::clamp(length, 1, kWidestContent)),
        box_(CentredBox(row, length_, 1)),
        field_(static_cast<std::size_t>(length_), ' '),
        edit_keys_(edit_keys),
        allowed_(allowed) {}

  EntryResult Run() {
    OpenRect(ui_, box_, kFrameSingle, kLabel);
    WriteField();
    EntryResult result;
    for (;;) {
      ShowCursorAt(ui_, box_.top + 1, box_.left + position_);
      std::string key = NextKey();
      // Upper-casing comes before the check in Type, so the allowed characters are compared with
      // the converted letter.
      if (letters_ == EntryLetters::kUpperCase) key = UpperCaseKey(std::move(key));
      if (key.empty()) continue;
      if (key == PlainKey(kKeyEsc)) {
        result.cancelled = true;
        break;
      }
      if (key == PlainKey(kKeyEnter)) {
        // Only trailing blanks are cut: "  Q  " gives "  Q", and a field of blanks gives an empty
        // text without being cancelled.
        std::size_t end = field_.find_last_not_of(' ');
        result.text = end == std::string::npos ? "" : field_.substr(0, end + 1);
        break;
      }
      if (IsExtendedKey(key) || key == PlainKey(kKeyBackspace)) {
        Edit(key);
      } else {
        Type(key);
      }
    }
    CloseRect(ui_, box_, kLabel);
    HideCursor(ui_);
    return result;
  }

 private:
  std::string NextKey() {
    if (pending_) {
      std::string key = std::move(*pending_);
      // Moving the string out leaves the optional engaged, so without the reset the same key would
      // be answered again.
      pending_.reset();
      return key;
    }
    return ui_.terminal.WaitKey();
  }

  EditAction ActionOf(const std::string& key) const {
    const char code = IsExtendedKey(key) ? ScanCodeOf(key) : kKeyBackspace;
    const std::size_t at = edit_keys_.find(code);
    // Entries after the sixth have no action and count as not listed.
    if (at == std::string_view::npos || at >= kBackspace) return kNoAction;
    return static_cast<EditAction>(at + 1);
  }

  void Edit(const std::string& key) {
    switch (ActionOf(key)) {
      case kCursorLeft:
        position_ = std::max(1, position_ - 1);
        break;
      case kCursorRight:
        position_ = std::min(length_, position_ + 1);
        break;
      case kSound1:
      case kSound2:
        PlayTones(ui_, kEntryRefusalTones);
        break;
      case kBlankAtCursor:
        CharAt(position_) = ' ';
        WriteField();
        break;
      case kBackspace:
        // Typing into the last position leaves the cursor on that character instead of after it,
        // so it is blanked as well. With length 4 and "ABCD", D goes, the cursor steps to 3, C
        // goes, and "AB" remains.
        if (position_ == length_) CharAt(position_) = ' ';
        position_ = std::max(1, position_ - 1);
        CharAt(position_) = ' ';
        WriteField();
        break;
      case kNoAction:
        if (ScanCodeOf(key) == kScanF1) {
          std::string text(allowed_.empty() ? kAnyAllowed : kAllowedIntro);
          if (!allowed_.empty()) {
            text += '"';
            text += allowed_;
            text += '"';
          }
          pending_ = MsgWait(ui_, text, box_.bottom, kAllowedWrapWidth);
        } else {
          PlayTones(ui_, kEntryRefusalTones);
        }
        break;
    }
  }

  void Type(const std::string& key) {
    if (allowed_.empty() || allowed_.find(key[0]) != std::string_view::npos) {
      CharAt(position_) = key[0];
      WriteField();
      // Typing overwrites and never inserts. At the end the cursor stays, so 1 to 6 typed into
      // five positions gives "12346".
      position_ = std::min(length_, position_ + 1);
    } else {
      pending_ = MsgWait(ui_, kNotAllowedText, box_.bottom);
    }
  }

  char& CharAt(int position) { return field_[static_cast<std::size_t>(position - 1)]; }

  void WriteField() {
    PrintAt(ui_.cells(), field_, 0, box_.top + 1, box_.left + 1, ui_.attributes().bar);
  }

  UiContext& ui_;
  const EntryLetters letters_;
  // Must stay declared before box_ and field_, whose initializers use the clamped length.
  const int length_;
  const ScreenRect box_;
  std::string field_;
  // Views of the caller's text, which must outlive Run.
  std::string_view edit_keys_;
  std::string_view allowed_;
  int position_ = 1;
  std::optional<std::string> pending_;  // the key that closed a message box
};

}  // namespace

EntryResult EnterDataNew(UiContext& ui, int row, int length, std::string_view edit_keys,
                         std::string_view allowed) {
  return EnterDataNew(ui, row, length, edit_keys, allowed, EntryLetters::kUpperCase);
}

EntryResult EnterDataNew(UiContext& ui, int row, int length, std::string_view edit_keys,
                         std::string_view allowed, EntryLetters letters) {
  return EntryField(ui, row, length, edit_keys, allowed, letters).Run();
}

}  // namespace parvex
