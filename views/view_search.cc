// Differences and text searched for, line by line from the bar.
#include "views/view_search.h"

#include <algorithm>
#include <array>

#include "shell/dialogs.h"
#include "toolbox/screen/cp437.h"
#include "toolbox/screen/keys.h"
#include "views/line_paint.h"
#include "views/line_source.h"
#include "views/long_search.h"
#include "views/viewer_moves.h"
#include "views/viewer_paint.h"

namespace parvex {
namespace {

constexpr const char* kFetchLabel = "Display";
constexpr char kNoScanCode = static_cast<char>(0xFE);  // no key gives it
constexpr const char* kForwardPrompt = "Search forward for (Enter searches, Esc cancels):";
constexpr const char* kBackwardPrompt = "Search backward for (Enter searches, Esc cancels):";

// Only the record width is carried over from the view; the other fields of the look keep their
// defaults, and KindOfRecord is called with the result.
LineLook LookOf(const ViewState& view) {
  LineLook look;
  look.record_width = view.record_width;
  return look;
}

bool Fetch(UiContext& ui, const ViewState& view, std::int64_t index, std::string& text) {
  return FetchViewLine(ui, view, index, text, kFetchLabel);
}

// The record's line number (0 when there is none to read).
std::int64_t NumberOf(std::string_view record, int width) {
  // Character 0, the file column, is skipped and the next width characters are read, with anything
  // but a digit passed over, so padding blanks do no harm. With width 4, "  25" in characters 1 to
  // 4 gives 25. A record shorter than that is read to its end.
  std::int64_t number = 0;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(width) && i < record.size(); ++i) {
    char c = record[i];
    if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
  }
  return number;
}

// Whether line (with the line above it, above; null for the first line) starts a difference.
bool StartsDifference(const ViewState& view, const std::string& line, const std::string* above) {
  LineLook look = LookOf(view);
  MarkKind kind = KindOfRecord(line, look);
  if (kind == MarkKind::kUnchanged) return false;
  if (above == nullptr) return true;
  MarkKind above_kind = KindOfRecord(*above, look);
  // Outside the second view a run goes on through changes of mark, so only an unchanged line above
  // makes a start.
  if (view.view != kViewSecond) return above_kind == MarkKind::kUnchanged;
  // In the second view a run needs both the same mark and consecutive numbers: 11 after 10
  // continues it, while 25 after 11 starts a new one because 25 is not 12.
  return kind != above_kind ||
         NumberOf(line, view.record_width) != NumberOf(*above, view.record_width) + 1;
}

// Only ASCII capitals are folded. The bytes of a multi-byte UTF-8 character pass unchanged, so
// accented capitals and small letters stay different even when case is ignored.
unsigned char Folded(unsigned char c, bool ignore_case) {
  return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool Holds(std::string_view haystack, std::string_view needle, bool ignore_case) {
  // std::search reports a match at the start for an empty needle, which would make every line a
  // hit.
  if (needle.empty()) return false;
  auto same = [ignore_case](char a, char b) {
    return Folded(static_cast<unsigned char>(a), ignore_case) ==
           Folded(static_cast<unsigned char>(b), ignore_case);
  };
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), same) !=
         haystack.end();
}

// The entry box gives letters beyond ASCII as code page 437 bytes; a file's text has them in
// UTF-8. Both forms are looked for.
struct Needles {
  std::string as_typed;
  std::string as_utf8;
};

Needles NeedlesOf(std::string_view text) {
  return {std::string(text), Cp437ToUtf8(text)};
}

bool LineHolds(const ViewState& view, std::string_view line, const Needles& needles) {
  std::size_t skip = view.record_width > 0 ? RecordMarkColumns(view.record_width) : 0;
  // The mark columns are cut off so that a search for "Del" doesn't stop on a mark. The min is
  // needed because substr throws when the start lies past the end of a short line.
  std::string_view text = line.substr(std::min(skip, line.size()));
  // For plain ASCII text both needles are equal, and the second pass is skipped.
  return Holds(text, needles.as_utf8, view.ignore_case) ||
         (needles.as_typed != needles.as_utf8 && Holds(text, needles.as_typed, view.ignore_case));
}

}  // namespace

SearchResult NextDifference(UiContext& ui, const ViewState& view, bool forward) {
  LongSearch progress(ui);
  std::string line, above;
  if (forward) {
    // The bar's own line is read only as the line above the first candidate. If the bar is inside
    // a run, the rest of that run therefore doesn't count as a new difference.
    if (!Fetch(ui, view, view.current_line, above)) return {};
    for (std::int64_t i = view.current_line + 1; i <= view.last_line; ++i) {
      if (progress.Stopped()) return {SearchEnd::kStopped};
      if (!Fetch(ui, view, i, line)) return {};
      if (StartsDifference(view, line, &above)) return {SearchEnd::kFound, i};
      // The line just tested becomes the line above for the next one, which saves reading it
      // twice.
      std::swap(line, above);
    }
    return {};
  }
  if (view.current_line <= view.first_line) return {};
  if (!Fetch(ui, view, view.current_line - 1, line)) return {};
  for (std::int64_t i = view.current_line - 1; i >= view.first_line; --i) {
    if (progress.Stopped()) return {SearchEnd::kStopped};
    // The first line of the listing has no line above, so a marked one counts as a start.
    bool first = i == view.first_line;
    if (!first && !Fetch(ui, view, i - 1, above)) return {};
    if (StartsDifference(view, line, first ? nullptr : &above)) return {SearchEnd::kFound, i};
    // Going backward, the line above is the next candidate; the swap keeps it without another
    // read.
    std::swap(line, above);
  }
  return {};
}

SearchResult FindText(UiContext& ui, const ViewState& view, std::string_view text, bool forward) {
  LongSearch progress(ui);
  Needles needles = NeedlesOf(text);
  std::int64_t count = view.line_count();
  std::string line;
  for (std::int64_t step = 1; step <= count; ++step) {
    if (progress.Stopped()) return {SearchEnd::kStopped};
    std::int64_t i = forward ? view.current_line + step : view.current_line - step;
    bool wrapped = forward ? i > view.last_line : i < view.first_line;
    if (forward && wrapped) i -= count;
    if (!forward && wrapped) i += count;
    if (!Fetch(ui, view, i, line)) return {};
    if (LineHolds(view, line, needles)) return {SearchEnd::kFound, i, wrapped};
  }
  return {};
}

void PutBarOn(UiContext& ui, ViewState& view, std::int64_t target) {
  target = std::clamp(target, view.first_line, view.last_line);
  if (target < view.top_line || target > view.bottom_line) {
    std::int64_t top = std::max(view.first_line, std::min(target, view.last_line - view.rows + 1));
    view.top_line = top;
    view.bottom_line = top + view.rows - 1;
    view.bar_drawn = false;
    PrntDisplay(ui, view);
  }
  view.current_line = target;
  // This must follow any change of top_line, since the row is counted from it. For a target
  // already in the window only the state changes here, and nothing is painted.
  view.bar_row = view.first_text_row + static_cast<int>(target - view.top_line);
}

void JumpToDifference(UiContext& ui, ViewState& view, bool forward) {
  if (view.record_width <= 0) {
    ui.terminal.Sound(kRefusedScrollTone);  // a browsed file has no differences to go to
    return;
  }
  SearchResult target = NextDifference(ui, view, forward);
  if (target.end == SearchEnd::kStopped) return;
  if (target.end == SearchEnd::kNone) {
    view.message = forward ? kMessageBottomOfData : kMessageTopOfData;
    return;
  }
  PutBarOn(ui, view, target.line);
}

std::string NotFoundText(std::string_view text) {
  return "<< Not found: " + std::string(text) + " >>";
}

void SearchFor(UiContext& ui, ViewState& view, const std::string& text, bool forward) {
  SearchResult hit = FindText(ui, view, text, forward);
  if (hit.end == SearchEnd::kStopped) return;
  if (hit.end == SearchEnd::kNone) {
    // A failed fetch also ends as kNone, so the box is held back once the host has aborted.
    if (!ui.host.aborted()) MsgWait(ui, NotFoundText(text));
    return;
  }
  PutBarOn(ui, view, hit.line);
  if (hit.wrapped) view.message = forward ? kMessageReturnedToTop : kMessageReturnedToBottom;
}

void AskAndSearch(UiContext& ui, ViewState& view, SearchState& search, bool forward) {
  std::string prompt = forward ? kForwardPrompt : kBackwardPrompt;
  PromptBoxNew(ui, false, kSearchPromptRow, prompt);
  std::array<char, 4> edit = {kScanLeft, kScanRight, kScanDelete, kKeyBackspace};
  // Positions 1, 2, 5 and 6 of the editing actions; 3 and 4 are left without a key.
  std::string edit_keys = {edit[0], edit[1], kNoScanCode, kNoScanCode, edit[2], edit[3]};
  EntryResult entry = EnterDataNew(ui, kSearchEntryRow, kSearchEntryLength, edit_keys, "",
                                   EntryLetters::kAsTyped);
  std::string none;
  PromptBoxNew(ui, false, kSearchPromptRow, none);
  // Leaving before the assignment keeps the earlier search text for a later repeat. A text that is
  // entered is stored before the search runs, so it stays even if it is not found or the search is
  // stopped.
  if (entry.cancelled || entry.text.empty()) return;
  search.text = entry.text;
  SearchFor(ui, view, search.text, forward);
}

}  // namespace parvex
