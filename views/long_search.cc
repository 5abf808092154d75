// The notice of a long search and its Esc.
#include "views/long_search.h"

#include "shell/dialogs.h"
#include "toolbox/screen/keys.h"
#include "views/view_search.h"

namespace parvex {

LongSearch::~LongSearch() {
  if (shown_) PromptWrap(ui_, "", kSearchPromptRow);
}

bool LongSearch::Stopped() {
  ++lines_;
  if (!shown_ && lines_ >= kNoticeAfterLines) {
    PromptWrap(ui_, kSearchingText, kSearchPromptRow, static_cast<int>(kSearchingText.size()));
    ui_.terminal.Present();
    shown_ = true;
  }
  if (shown_ && !stopped_ && lines_ % kKeysReadEvery == 0) ReadKeys();
  return stopped_;
}

// Keys typed during the search are read here; only Esc means something.
void LongSearch::ReadKeys() {
  while (std::optional<std::string> key = ui_.terminal.PollKey()) {
    if (*key == PlainKey(kKeyEsc)) stopped_ = true;
  }
}

}  // namespace parvex
