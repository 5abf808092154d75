// Running a pick box: its help lines, its box and pages, the highlight and the keys.
#include "views/pick_box.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "shell/dialog_frame.h"
#include "shell/dialogs.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"
#include "views/pick_menus.h"

namespace parvex {

namespace {

// Shows a menu in a box and waits until an item is picked or Esc is pressed. PickBox looks up the
// menu and hands it to a PickBoxRun, whose Run draws the box, lets Choose handle keys and then
// puts the screen back. Items are numbered from 1 and pages and slots from 0; item_ is the
// highlighted item, and the page shown follows from it. LayOutPickBox settles rows and columns
// once, before anything is drawn.
constexpr std::string_view kSaveLabel = "PickBox1";
constexpr std::string_view kRestoreLabel = "PickBox2";
constexpr std::string_view kHelpWord = "HELP";
constexpr char kHelpHotKey = '1';

bool ContainsHelp(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find(kHelpWord) != std::string::npos;
}

int FunctionKeyNumber(char scan_code) { return scan_code - kScanF1 + 1; }

class PickBoxRun {
 public:
  // std::clamp needs its low bound no higher than its high one, so the menu must have at least one
  // item; PickBox turns empty menus away. From here on first_ <= item_ <= count_ holds.
  PickBoxRun(UiContext& ui, const PickMenu& menu, int item, int first_selectable)
      : ui_(ui),
        menu_(menu),
        count_(static_cast<int>(menu.items.size())),
        first_(std::clamp(first_selectable, 1, count_)),
        item_(std::clamp(item, first_, count_)),
        layout_(LayOutPickBox(menu.box, count_, LongestItem(menu))),
        help_lines_(menu.help_lines.begin(), menu.help_lines.end()) {}

  PickResult Run() {
    HideCursor(ui_);
    PromptLines(ui_, true, menu_.box.bottom, help_lines_);
    OpenBox();
    DrawPage();
    PickResult result = Choose();
    // Undone in the reverse order of opening: the box first, then the help lines, which are placed
    // by the same bottom row.
    CloseRect(ui_, menu_.box, kRestoreLabel);
    PromptLines(ui_, false, menu_.box.bottom, {});
    return result;
  }

 private:
  static int LongestItem(const PickMenu& menu) {
    std::size_t longest = 0;
    for (const PickItem& item : menu.items) longest = std::max(longest, item.text.size());
    return static_cast<int>(longest);
  }

  void OpenBox() {
    const ScreenRect& box = menu_.box;
    OpenRect(ui_, box, kFrameSingle, kSaveLabel);
    const ScreenAttributes& attributes = ui_.attributes();
    DrawBox(ui_.cells(), attributes.box_text, kFrameSingle, attributes.frame, 0, box.top,
            box.left, box.bottom, box.right);
    if (!menu_.title.empty()) {
      // Centres the title: with left 1, right 80 and 10 characters it starts at 39 + 1 - 5 =
      // column 35.
      const int column = (box.right - box.left) / 2 + box.left -
                         static_cast<int>(menu_.title.size()) / 2;
      PrintAt(ui_.cells(), menu_.title, 0, box.top, column, attributes.frame);
    }
  }

  PickResult Choose() {
    // Each pass lays the bar over the current item before waiting, so the other steps need only
    // restore plain text or change item_.
    for (;;) {
      SetAttributes(ui_.cells(), 0, RowOf(item_), ColumnOf(item_), ui_.attributes().bar,
                    layout_.item_width);
      ui_.terminal.FlushKeys();
      const std::string key = UpperCaseKey(ui_.terminal.WaitKey());
      // Kept from before the move, to tell below whether the page has changed.
      const int page = PageOf(item_);
      if (key.empty()) continue;
      if (!IsExtendedKey(key)) {
        if (key == PlainKey(kKeyEsc)) return {item_, kExitEsc};
        if (key == PlainKey(kKeyEnter)) {
          // An item whose text contains "help" in any case opens its help window on Enter and the
          // loop goes on, so Enter never returns it.
          if (!ContainsHelp(menu_.items[Index(item_)].text)) return {item_, kExitEnter};
          Help();
        } else if (int k = HotKeyPosition(key[0])) {
          // The key 1 means help only where it is the first item's hot key; elsewhere it picks
          // like any other.
          if (k == 1 && key[0] == kHelpHotKey) {
            Help();
          } else if (k != menu_.ignored_hot_key) {
            return {k, static_cast<unsigned char>(key[0])};
          }
        }
        continue;
      }
      // Takes the bar off while item_ still names the old item; after the move its row would stay
      // highlighted.
      WriteItem(item_);
      const char scan = ScanCodeOf(key);
      if (scan == kScanF1) {
        Help();
      } else if (int function = PickingFunctionKey(scan)) {
        return {function, kExitFunctionKey};
      } else {
        // Moved may answer a number outside the menu, and the clamp brings it to the nearest
        // selectable item.
        item_ = std::clamp(Moved(scan), first_, count_);
      }
      if (PageOf(item_) != page) DrawPage();
    }
  }

  // The item the key moves to (the item itself for a key that moves nothing).
  int Moved(char scan) const {
    // Only a move that starts on the first or last item wraps round. With 10 rows and 25 items,
    // Right from 20 gives 30, which the caller cuts to 25; Right again goes to first_.
    const int per_page = layout_.per_page();
    switch (scan) {
      case kScanHome:
        return first_;
      case kScanEnd:
        return count_;
      case kScanPgUp:
        return item_ == first_ ? count_ : item_ - per_page;
      case kScanPgDn:
        return item_ == count_ ? first_ : item_ + per_page;
      case kScanLeft:
        return item_ == first_ ? count_ : item_ - layout_.rows;
      case kScanRight:
        return item_ == count_ ? first_ : item_ + layout_.rows;
      case kScanUp:
        return item_ == first_ ? count_ : item_ - 1;
      case kScanDown:
        return item_ == count_ ? first_ : item_ + 1;
      default:
        return item_;
    }
  }

  // The item a function key picks, or 0. A key naming no item of the menu, or (outside the
  // Function Bar) an item that cannot be highlighted, picks nothing.
  int PickingFunctionKey(char scan) const {
    // The range starts at F2 because F1 is help. Items count from 1, so 0 is free to mean no pick.
    if (scan < kScanF2 || scan > menu_.last_function_key) return 0;
    const int number = FunctionKeyNumber(scan);
    if (number > count_) return 0;
    if (!menu_.answers_function_numbers && number < first_) return 0;
    return number;
  }

  int HotKeyPosition(char key) const {
    // A blank in hot_keys can hold the place of an item without a hot key, so the space bar must
    // not match it.
    if (key == ' ') return 0;
    const std::size_t at = menu_.hot_keys.find(key);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  }

  // The help window for the highlighted item; an item without help lines has none.
  void Help() {
    const HelpTopic& topic = menu_.items[Index(item_)].topic;
    if (topic.count > 0) HelpWindow(ui_, topic);
  }

  static std::size_t Index(int item) { return static_cast<std::size_t>(item - 1); }
  // Items run down a column before the next one starts. With 20 per page and 10 rows, item 34 is
  // on page 1 in slot 13: the fourth row of the second column.
  int PageOf(int item) const { return (item - 1) / layout_.per_page(); }
  int SlotOf(int item) const { return (item - 1) % layout_.per_page(); }
  int RowOf(int item) const { return menu_.box.top + 1 + SlotOf(item) % layout_.rows; }
  int ColumnOf(int item) const {
    return layout_.column_starts[static_cast<std::size_t>(SlotOf(item) / layout_.rows)];
  }

  // The item in AttrBoxText with its hot-key character in AttrFrame.
  void WriteItem(int item) {
    const PickItem& entry = menu_.items[Index(item)];
    std::string text(entry.text);
    // Padding to the full width wipes the bar behind a short text; nothing is cut, as item_width
    // is the longest item's length.
    text.resize(static_cast<std::size_t>(layout_.item_width), ' ');
    const int row = RowOf(item);
    const int column = ColumnOf(item);
    PrintAt(ui_.cells(), text, 0, row, column, ui_.attributes().box_text);
    if (entry.hot_position > 0 && entry.hot_position <= layout_.item_width) {
      SetAttributes(ui_.cells(), 0, row, column + entry.hot_position - 1, ui_.attributes().frame,
                    1);
    }
  }

  // The page that holds the highlighted item; places past the last item are blank.
  void DrawPage() {
    const int first_on_page = PageOf(item_) * layout_.per_page() + 1;
    const std::string blank(static_cast<std::size_t>(layout_.item_width), ' ');
    // Walks all places of the page, since those past count_ may still show items of the page
    // before. With 20 per page and 34 items, page 1 writes 21 to 34 and blanks 35 to 40.
    for (int item = first_on_page; item < first_on_page + layout_.per_page(); ++item) {
      if (item <= count_) {
        WriteItem(item);
      } else {
        PrintAt(ui_.cells(), blank, 0, RowOf(item), ColumnOf(item), ui_.attributes().box_text);
      }
    }
  }

  UiContext& ui_;
  const PickMenu& menu_;
  // Members are initialised in the order declared here, and first_, item_ and layout_ each use
  // earlier ones, so the order must stay.
  const int count_;
  const int first_;
  int item_;
  const PickLayout layout_;
  const std::vector<std::string> help_lines_;
};

}  // namespace

// At least one row and one column come out even for a tiny box, so the divisions by rows are
// valid.
PickLayout LayOutPickBox(const ScreenRect& box, int item_count, int item_width) {
  PickLayout layout;
  const int width = box.right - box.left - 3;
  layout.rows = std::max(1, box.bottom - box.top - 1);
  layout.item_width = item_width;
  // Rounds up: 30 items in 10 rows need 39 / 10 = 3 columns, and no more are made even if the
  // width has room.
  const int needed = (std::max(item_count, 1) + layout.rows - 1) / layout.rows;
  layout.columns = std::max(1, std::min(width / (item_width + 1), needed));
  // Shares the spare width among the columns. A box from 1 to 80 has width 76; three columns of
  // 12-character items leave 76 % 39 = 37, so the gap is 12 and the columns start at 3, 27 and 51.
  layout.gap = std::max(1, (width % ((item_width + 1) * layout.columns)) / layout.columns);
  int start = box.left + 2;
  for (int k = 0; k < layout.columns; ++k) {
    layout.column_starts.push_back(start);
    start += item_width + layout.gap;
  }
  return layout;
}

PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable) {
  const PickMenu* table = FindPickMenu(menu);
  // An unknown or empty menu answers like Esc, with the caller's item unchanged and nothing drawn.
  if (table == nullptr || table->items.empty()) return {item, kExitEsc};
  return PickBoxRun(ui, *table, item, first_selectable).Run();
}

}  // namespace parvex
