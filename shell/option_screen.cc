// The option screen and its tab-stop entry.
#include "shell/option_screen.h"

#include <algorithm>
#include <vector>

#include "shell/dialog_frame.h"
#include "shell/dialogs.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

namespace layout = profile_layout;

namespace {

// Draws the option records in a framed box and runs a key loop that moves a bar, toggles values
// and opens help. The cursor and the page are item numbers counted from 1, turned into record
// numbers when a record is read or changed. For a key other than Enter or Esc the bar is taken
// off, the key is carried out, the cursor is clamped, the page is turned to show it, and the bar
// is painted again. Toggled values go straight into the Profile.
constexpr int kFirstOptionItem = 3;  // items 1 and 2 are the heading lines
constexpr int kHeadingColumnOffset = 2;
constexpr int kItemColumnOffset = 3;
constexpr int kTabPromptGap = 2;  // rows between the tab-stop prompt and the box's top row
constexpr char kSpace = ' ';

class OptionScreen {
 public:
  OptionScreen(UiContext& ui, Profile& profile)
      : ui_(ui), profile_(profile), box_(profile.box()), rect_{box_.top, box_.left, box_.bottom,
                                                               box_.right} {
    for (int r = 1; r <= profile.record_count(); ++r) {
      // Leaving out a record moves the later ones up by one item, so an item number must go
      // through record() before it reaches the profile.
      if (r == layout::kLargeScreenRecord && !ui.screen.display.can_switch_lines) continue;
      items_.push_back(r);
    }
    // The rows between the frame lines: top 5 and bottom 18 give 12. A height of 0 would keep the
    // loops of ShowCurrentPage from ending.
    page_height_ = std::max(1, box_.bottom - box_.top - 1);
    longest_ = layout::kLineLength;
    // The value is the last three characters of a line. With 42 characters and the box at column
    // 17 it starts in column 17 + 2 + 40 = 59.
    value_column_ = longest_ - 2;
  }

  void Run() {
    HideCursor(ui_);
    // The key help shares the box's bottom row, so it opens first and is removed last; another
    // order would restore the wrong cells there.
    PromptLines(ui_, true, box_.bottom, kOptionScreenHelp);
    OpenRect(ui_, rect_, kFrameSingle, kOptionBoxSaveLabel);
    DrawBox(ui_.cells(), text_attribute(), kFrameSingle, ui_.attributes().frame, 0, box_.top,
            box_.left, box_.bottom, box_.right);
    DrawHeadings();
    ShowCurrentPage();
    Loop();
    CloseRect(ui_, rect_, kOptionBoxRestoreLabel);
    PromptLines(ui_, false, box_.bottom, {});
  }

 private:
  int last() const { return static_cast<int>(items_.size()); }
  int record(int item) const { return items_[static_cast<std::size_t>(item - 1)]; }
  Attribute text_attribute() const { return ui_.attributes().box_text; }
  // Holds only for an item on the current page: with top 5 and page_first_ 1, item 3 is on row 8.
  int RowOf(int item) const { return box_.top + 1 + item - page_first_; }
  bool OnPage(int item) const { return item >= page_first_ && item < page_first_ + page_height_; }
  bool BeginsWithBlank(int item) const { return profile_.Line(record(item)).front() == kSpace; }

  void DrawHeadings() {
    for (int item = 1; item <= std::min(layout::kHeadingRecords, last()); ++item) {
      if (!OnPage(item)) continue;
      PrintAt(ui_.cells(), profile_.Line(record(item)), 0, RowOf(item),
              box_.left + kHeadingColumnOffset, text_attribute());
    }
  }

  void ClearRow(int row) {
    PrintAt(ui_.cells(), std::string(static_cast<std::size_t>(box_.right - box_.left - 1), ' '),
            0, row, box_.left + 1, text_attribute());
  }

  // The items of the page from row top + 1; the headings keep their rows on the first page.
  void DrawPage() {
    current_ = std::max(current_, kFirstOptionItem);
    drawn_page_ = page_first_;
    for (int row = 0; row < page_height_; ++row) {
      const int item = page_first_ + row;
      if (item <= layout::kHeadingRecords) continue;
      ClearRow(box_.top + 1 + row);
      // The row was cleared before this test, so a short last page shows nothing of the page
      // before it.
      if (item > last()) continue;
      PrintAt(ui_.cells(), profile_.Line(record(item)), 0, box_.top + 1 + row,
              box_.left + kItemColumnOffset, text_attribute());
    }
    DrawHeadings();
  }

  void PaintBar(Attribute attribute) {
    SetAttributes(ui_.cells(), 0, RowOf(current_), box_.left + kHeadingColumnOffset, attribute,
                  longest_ + 1);
  }

  void Loop() {
    for (;;) {
      PaintBar(ui_.attributes().bar);
      std::string key = UpperCaseKey(ui_.terminal.WaitKey());
      if (key == PlainKey(kKeyEnter) || key == PlainKey(kKeyEsc)) return;
      // Has to run before current_ changes, because PaintBar finds its row from it. Enter and Esc
      // can skip it, as CloseRect restores the screen.
      PaintBar(text_attribute());
      if (key == PlainKey(kSpace)) {
        Toggle();
      } else if (IsExtendedKey(key)) {
        Move(ScanCodeOf(key));
      }
      // Passing over a line in Step can end on a heading or past the last item; this brings the
      // cursor back into the list.
      current_ = std::clamp(current_, kFirstOptionItem, last());
      ShowCurrentPage();
    }
  }

  void Toggle() {
    const int r = record(current_);
    const std::string value(profile_.Toggle(r));
    PrintAt(ui_.cells(), value, 0, RowOf(current_),
            box_.left + kHeadingColumnOffset + value_column_, text_attribute());
    if (r == layout::kExpandTabsRecord && value == layout::kOn) EnterTabStop(ui_, profile_);
  }

  // One step of Up or Down; a step that does not wrap passes over a line beginning with a blank.
  void Step(int direction) {
    const bool wraps = direction < 0 ? current_ == kFirstOptionItem : current_ == last();
    if (wraps) {
      current_ = direction < 0 ? last() : kFirstOptionItem;
      return;
    }
    current_ += direction;
    // From item 6, Down reaches the subheading 7 and goes on to 8. Just one such line is passed
    // over.
    if (current_ >= kFirstOptionItem && current_ <= last() && BeginsWithBlank(current_)) {
      current_ += direction;
    }
  }

  // PgUp and PgDn turn the page and then fall through to Left and Right, which move the bar by the
  // same height, so it keeps its row unless it meets an end of the list. With four rows, PgDn
  // takes item 3 on page 1 to item 7 on page 5 to 8.
  void Move(char scan_code) {
    switch (scan_code) {
      case kScanUp:
        Step(-1);
        break;
      case kScanDown:
        Step(1);
        break;
      case kScanPgUp:
        page_first_ = std::max(1, page_first_ - page_height_);
        [[fallthrough]];
      case kScanLeft:
        current_ = std::max(kFirstOptionItem, current_ - page_height_);
        break;
      case kScanPgDn:
        if (current_ != last() && page_first_ + page_height_ <= last()) {
          page_first_ += page_height_;
        }
        [[fallthrough]];
      case kScanRight:
        current_ = current_ == last() ? kFirstOptionItem
                                      : std::min(last(), current_ + page_height_);
        break;
      case kScanHome:
        current_ = kFirstOptionItem;
        break;
      case kScanEnd:
        current_ = last();
        break;
      case kScanF1:
        HelpWindow(ui_, profile_.Topic(record(current_)));
        break;
      default:
        break;
    }
  }

  // Moves the page by whole page heights until it shows the current item.
  void ShowCurrentPage() {
    while (current_ < page_first_) page_first_ -= page_height_;
    while (current_ >= page_first_ + page_height_) page_first_ += page_height_;
    page_first_ = std::max(1, page_first_);
    if (page_first_ != drawn_page_) DrawPage();
  }

  UiContext& ui_;
  Profile& profile_;
  OptionBox box_;
  ScreenRect rect_;
  std::vector<int> items_;  // record numbers, item 1 first
  int page_height_ = 1;
  int longest_ = 0;
  int value_column_ = 0;
  int page_first_ = 1;  // the page's first item
  // The starting 0 matches no page, so the first ShowCurrentPage draws.
  int drawn_page_ = 0;  // the first item of the page on the screen
  int current_ = kFirstOptionItem;
};

}  // namespace

std::string TabStopPrompt(int stored_stop) {
  const int shown = stored_stop == 0 ? layout::kDefaultTabStop : stored_stop;
  return " Enter the Tab Stop Boundry  (1 thru 8) it's currently " + std::to_string(shown) +
         "...Esc to cancel. ";
}

void EnterTabStop(UiContext& ui, Profile& profile) {
  const OptionBox box = profile.box();
  // The prompt goes two rows above the box if that is still on the screen, else two below its top:
  // top 5 gives row 3, top 2 gives row 4.
  const int row = box.top >= kTabPromptGap + 1 ? box.top - kTabPromptGap : box.top + kTabPromptGap;
  std::string prompt = TabStopPrompt(profile.TabStop());
  PromptBoxNew(ui, false, row, prompt);
  EntryResult entry = EnterDataNew(ui, box.top, 1, "", kTabStopAllowed);
  if (!entry.cancelled) {
    // kTabStopAllowed admits just the digits 1 to 8, so subtracting '0' gives the stop itself.
    int stop = entry.text.empty() ? 0 : entry.text.front() - '0';
    if (stop == layout::kDefaultTabStop) stop = 0;
    profile.SetTabStop(stop);
  }
  std::string remove;
  PromptBoxNew(ui, false, row, remove);
}

void TagBox(UiContext& ui, Profile& profile) { OptionScreen(ui, profile).Run(); }

}  // namespace parvex
