// The file selection: its windows, select mode, type mode and the change of folder.
#include "shell/file_selection.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <span>

#include "input/verify_file.h"
#include "shell/dialogs.h"
#include "shell/dir_name_entry.h"
#include "shell/file_selection_messages.h"
#include "shell/saved_screen.h"
#include "shell/shell_screen.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/system/file_tests.h"

namespace parvex {
namespace {

// Lets the user pick one or two files from a folder's listing and returns their full names. Run
// draws the windows and calls ChooseOne for each file; ChooseOne runs SelectMode, which moves the
// highlight and enters TypeMode at a typed character. The modes report by Step: kArrow means carry
// on selecting, and kFolderChanged makes ChooseOne redraw and ask again for the same file. list_
// and directory_ belong to the caller and change together, so that a highlighted name is joined to
// its own folder. Run must store file1_ before the second pass, which compares against it.
constexpr int kPage = 0;
constexpr int kKeyLineRow = 1;
constexpr int kKeyLineWidth = 80;
constexpr int kTypePromptWidth = 42;
constexpr std::size_t kMaxTypedName = 255;
constexpr char kSeparator = '/';

// How a run of select mode (or of type mode inside it) ended.
enum class Step { kChosen, kCancelled, kFolderChanged, kBrowseOne, kTypeMode, kArrow };

// The size test keeps out extended keys, whose scan code may equal a plain character's code.
bool IsEsc(std::string_view key) { return key.size() == 1 && key[0] == kKeyEsc; }
bool IsPlain(std::string_view key, char c) { return key.size() == 1 && key[0] == c; }

bool IsMovementKey(char scan) {
  switch (scan) {
    case kScanCtrlLeft: case kScanLeft: case kScanCtrlRight: case kScanRight: case kScanDown:
    case kScanUp: case kScanHome: case kScanEnd: case kScanPgDn: case kScanPgUp:
    case kScanCtrlHome: case kScanCtrlEnd:
      return true;
    default:
      return false;
  }
}

// These four end type mode; other movement keys, such as Home, match no branch there and are
// passed over.
bool IsArrow(char scan) {
  return scan == kScanLeft || scan == kScanRight || scan == kScanUp || scan == kScanDown;
}

// Tab and Shift+Tab move like Right and Left.
std::string Normalised(std::string key) {
  // Since both modes normalise their keys, Tab ends type mode as the Right arrow does.
  if (IsPlain(key, kKeyTab)) return ExtendedKey(kScanRight);
  if (ScanCodeOf(key) == kScanShiftTab) return ExtendedKey(kScanLeft);
  return key;
}

bool IsFileNameCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // The unsigned value lets bytes from 0x80 up pass, such as those of UTF-8 names; as a signed
  // char they would be negative and fall below the blank.
  return u >= ' ' && u != 0x7F && c != kSeparator;
}

class Selection {
 public:
  Selection(UiContext& ui, FileGrid& grid, DirectoryList& list, std::string& directory,
            SelectPurpose purpose)
      : ui_(ui), grid_(grid), list_(list), directory_(directory), purpose_(purpose) {}

  FileSelection Run();

 private:
  bool browsing() const { return purpose_ == SelectPurpose::kBrowse; }
  std::string Prompt(bool second) const;
  std::string Highlighted() const;
  // Adds no separator, so directory_ must already end with one.
  std::string FullName(std::string_view name) const { return directory_ + std::string(name); }

  void DrawWindow();
  void BlankWindow(bool with_name_field);
  void WriteKeyLine();
  void WriteNameField(std::string_view full_name, std::size_t caret = kCaretAfterLastSlash);
  void ShowViewerMessage(int number);
  void RemoveViewerMessage();

  Step ChooseOne(bool second, std::string& chosen);
  Step SelectMode(bool second, std::string& chosen, std::string first_key);
  Step TypeMode(bool second, std::string& chosen, std::string& key);
  Step AcceptOrRefuse(bool second, const std::string& full, bool esc_cancels);
  Step AltF10(bool second, std::string& chosen);
  Step ChangeFolderStep();
  void ShowHelp();

  UiContext& ui_;
  FileGrid& grid_;
  DirectoryList& list_;
  std::string& directory_;
  SelectPurpose purpose_;
  std::string file1_;
  // Set by DrawWindow and read by BlankWindow, which must run before a redraw replaces it.
  ScreenRect window_{};
};

std::string Selection::Prompt(bool second) const {
  if (browsing()) {
    return second ? SelectionMessage(kMsgSelectFile2) + std::string(kEscToCancel)
                  : SelectionMessage(kMsgSelectFile1);
  }
  return second ? SelectionMessage(kMsgSelectSimiClone) + std::string(kEscToCancel)
                : SelectionMessage(kMsgSelectMaster);
}

// Empty when the current cell holds no name; FullName then gives just the folder.
std::string Selection::Highlighted() const {
  GridCell cell = grid_.Current();
  const std::string* name = list_.NameAt(cell.row, cell.column);
  return name != nullptr ? *name : std::string();
}

void Selection::DrawWindow() {
  int window = ui_.screen.windows.select_file_window();
  FitWindow(ui_.screen.windows, window, list_.row_count(),
            FitRules{ui_.screen.display.large_screen, false, false});
  window_ = GetWindow(ui_.screen, 0, window);
  const ScreenAttributes& a = ui_.attributes();
  DrawBox(ui_.cells(), a.normal, kFrameDouble, a.frame, kPage, window_.top, window_.left,
          window_.bottom, window_.right);
  grid_.Start(ui_, window_, ui_.screen.windows.title(window), list_.rows);
}

void Selection::BlankWindow(bool with_name_field) {
  const ScreenRect boxes[] = {window_, kNameFieldBox};
  for (const ScreenRect& r : std::span(boxes, with_name_field ? 2 : 1)) {
    // A negative width turned into size_t would ask for a huge string.
    if (r.width() <= 0 || r.height() <= 0) continue;
    std::string blanks(static_cast<std::size_t>(r.width()), ' ');
    for (int row = r.top; row <= r.bottom; ++row) {
      PrintAt(ui_.cells(), blanks, kPage, row, r.left, ui_.attributes().normal);
    }
  }
}

void Selection::WriteKeyLine() {
  std::string line(kSelectKeyLine);
  line.resize(kKeyLineWidth, ' ');
  PrintAt(ui_.cells(), line, kPage, kKeyLineRow, 1, ui_.attributes().frame);
}

void Selection::WriteNameField(std::string_view full_name, std::size_t caret) {
  NameField field = LayOutNameField(full_name, caret);
  PrintAt(ui_.cells(), field.text, kPage, kNameFieldRow, kNameFieldColumn, ui_.attributes().bar);
  CursorState& cursor = ui_.terminal.cursor();
  cursor.row = kNameFieldRow;
  cursor.column = field.cursor_column;
  cursor.start_line = ui_.screen.display.cursor_start;
  cursor.stop_line = ui_.screen.display.cursor_stop;
  cursor.visible = true;
}

void Selection::ShowViewerMessage(int number) {
  std::string text = SelectionMessage(number);
  if (!text.empty()) PromptBoxNew(ui_, false, kSelectMessageRow, text);
}

void Selection::RemoveViewerMessage() {
  if (!ui_.dialogs.prompt_shown) return;
  std::string none;
  PromptBoxNew(ui_, false, kSelectMessageRow, none);
}

void Selection::ShowHelp() {
  ui_.terminal.cursor().visible = false;
  HelpWindow(ui_, kSelectFilesHelp);
}

// VerifyFile of the full name against File1 (also when both name one file under two paths).
Step Selection::AcceptOrRefuse(bool second, const std::string& full, bool esc_cancels) {
  FileVerdict verdict = VerifyFile(full, second ? file1_ : std::string(), ui_.host);
  if (verdict.valid() && second && SameExistingFile(full, file1_)) {
    verdict = {VerifyOutcome::kSameName, VerifyMessage(full, VerifyOutcome::kSameName)};
  }
  if (verdict.valid()) return Step::kChosen;
  std::string key = MsgWait(ui_, verdict.message);
  // Select mode lets Esc cancel straight from the message; in type mode the same Esc does not
  // cancel.
  if (esc_cancels && IsEsc(key)) return Step::kCancelled;
  return Step::kArrow;  // stay in the selection
}

// Browsing takes the highlighted name as File1; in the second pass it ends with kBrowseOne and
// File2 stays empty. Comparing needs two files, so there the key cancels.
Step Selection::AltF10(bool second, std::string& chosen) {
  if (!browsing()) return Step::kCancelled;
  if (second) return Step::kBrowseOne;
  chosen = FullName(Highlighted());
  return Step::kChosen;
}

Step Selection::ChangeFolderStep() {
  PrintAt(ui_.cells(), std::string(kKeyLineWidth, ' '), kPage, kKeyLineRow, 1,
          ui_.attributes().normal);
  bool changed = ChangeFolder(ui_);
  WriteKeyLine();
  if (!changed) return Step::kArrow;
  std::string folder = CurrentDirPath();
  // GetDir refills list_ in place, so the copy is the way back if the new folder offers nothing.
  DirectoryList previous = list_;
  GetDir(list_, folder, ui_.host);
  // The program's own saved screen is not offered, as in the listing of each pass.
  auto saved = std::find(list_.names.begin(), list_.names.end(), kSavedScreenFile);
  if (saved != list_.names.end()) {
    list_.names.erase(saved);
    // The rows are built from the names, so they must be rebuilt after the erase, or the grid
    // would still be laid out for the old list.
    list_.rows = BuildGridRows(list_.names);
  }
  if (list_.names.empty()) {  // nothing else there: back to the folder shown
    list_ = std::move(previous);
    // The process is already in the new folder by now; it must return, or its working directory
    // would differ from directory_ and the restored listing.
    if (::chdir(directory_.c_str()) != 0) ui_.host.Fail(SystemError(errno), "GetDir");
    return Step::kArrow;
  }
  directory_ = folder;
  return Step::kFolderChanged;
}

// Select mode from first_key (or from a new key when it is empty).
Step Selection::SelectMode(bool second, std::string& chosen, std::string key) {
  for (;;) {
    WriteNameField(FullName(Highlighted()));
    // A key left over from type mode is an arrow already normalised there, and it is used before a
    // new one is read.
    if (key.empty()) key = Normalised(ui_.terminal.WaitKey());
    RemoveViewerMessage();
    char scan = ScanCodeOf(key);
    Step step = Step::kArrow;
    if (IsEsc(key)) {
      return Step::kCancelled;
    } else if (IsPlain(key, kKeyEnter)) {
      std::string full = FullName(Highlighted());
      step = AcceptOrRefuse(second, full, true);
      if (step == Step::kChosen) chosen = full;
    } else if (scan == kScanAltF10) {
      step = AltF10(second, chosen);
    } else if (scan == kScanF1) {
      ShowHelp();
    } else if (scan == kScanF8) {
      step = ChangeFolderStep();
    } else if (IsMovementKey(scan)) {
      int message = grid_.Move(ui_, scan);
      WriteNameField(FullName(Highlighted()));
      if (message != 0) ShowViewerMessage(message);
    } else if (!IsExtendedKey(key) && !key.empty()) {
      step = TypeMode(second, chosen, key);
      // Skipping the clear below keeps the arrow for the next turn, where it moves the highlight
      // from the name that typing found.
      if (step == Step::kArrow && !key.empty()) continue;  // the arrow acts here
    }
    // Otherwise the next turn would act on the same key again.
    key.clear();
    if (step != Step::kArrow) return step;
  }
}

// Type mode from key; leaves an arrow that ended it in key.
Step Selection::TypeMode(bool second, std::string& chosen, std::string& key) {
  PromptWrap(ui_, kTypeModePrompt, kSelectPromptRow, kTypePromptWidth);
  std::string typed;
  std::size_t cursor = 0;  // position of the next character, from 0
  Step step = Step::kArrow;
  // The caret is an index into the full name: with directory_ /usr/ and two characters accepted it
  // is 5 + 2 = 7.
  auto show = [&] { WriteNameField(directory_ + typed, directory_.size() + cursor); };
  show();
  for (;;) {
    char scan = ScanCodeOf(key);
    std::string next;
    if (IsEsc(key)) {
      step = Step::kCancelled;
      break;
    } else if (IsPlain(key, kKeyEnter)) {
      // Enter takes the highlighted name, not the typed text, so a prefix is enough.
      std::string full = FullName(Highlighted());
      if (AcceptOrRefuse(second, full, false) == Step::kChosen) {
        chosen = full;
        step = Step::kChosen;
        break;
      }
    } else if (scan == kScanAltF10) {
      step = AltF10(second, chosen);
      break;
    } else if (scan == kScanF8) {
      step = ChangeFolderStep();
      if (step == Step::kFolderChanged) break;
    } else if (scan == kScanF1) {
      ShowHelp();
    } else if (IsArrow(scan)) {
      step = Step::kArrow;
      break;
    } else if (IsPlain(key, kKeyBackspace)) {
      if (cursor > 0) --cursor;
      typed.resize(cursor);
      show();
    } else if (!IsExtendedKey(key) && !key.empty() && IsFileNameCharacter(key[0])) {
      // A character that matched nothing stays in typed at cursor, and the next one overwrites it:
      // ab and a refused x leave abx with cursor 2, then c makes abc.
      if (cursor < typed.size()) typed[cursor] = key[0];
      else if (typed.size() < kMaxTypedName) typed.push_back(key[0]);
      int found = list_.FindPrefix(std::string_view(typed).substr(0, cursor + 1));
      if (found >= 0) {
        grid_.GoTo(ui_, {DirectoryList::RowOf(found), DirectoryList::ColumnOf(found)});
        // Stops at index 254, so typed holds 255 characters at most and a further one replaces the
        // last.
        if (cursor < kMaxTypedName - 1) ++cursor;
        show();
      } else {
        show();
        next = MsgWait(ui_, SelectionMessage(kMsgNameNotInDirectory));
      }
    } else if (!IsExtendedKey(key) && !key.empty()) {
      next = MsgWait(ui_, SelectionMessage(kMsgBadNameCharacter));
    }
    // The key that closed a message is taken as the next input.
    key = next.empty() ? Normalised(ui_.terminal.WaitKey()) : Normalised(next);
  }
  PromptWrap(ui_, "", kSelectPromptRow);
  // SelectMode reads a key left here as an arrow to act on, so other endings clear it.
  if (step != Step::kArrow) key.clear();
  return step;
}

Step Selection::ChooseOne(bool second, std::string& chosen) {
  PromptWrap(ui_, Prompt(second), kSelectPromptRow, static_cast<int>(Prompt(second).size()));
  WriteKeyLine();
  Step step = SelectMode(second, chosen, "");
  while (step == Step::kFolderChanged) {
    // Blanks the old rectangle first: DrawWindow refits window_ to the new listing, and a smaller
    // window would leave the old edges standing.
    BlankWindow(false);
    DrawWindow();
    WriteKeyLine();
    step = SelectMode(second, chosen, "");
  }
  PromptWrap(ui_, "", kSelectPromptRow);
  return step;
}

FileSelection Selection::Run() {
  FileSelection result;
  // Keys typed before the window appeared must not choose a file.
  ui_.terminal.FlushKeys();
  DrawWindow();
  DrawBox(ui_.cells(), ui_.attributes().bar, kFrameDouble, ui_.attributes().frame, kPage,
          kNameFieldBox.top, kNameFieldBox.left, kNameFieldBox.bottom, kNameFieldBox.right);
  bool cancelled = false;
  Step step = ChooseOne(false, result.file1);
  if (step == Step::kCancelled) {
    cancelled = true;
  } else {
    file1_ = result.file1;
    step = ChooseOne(true, result.file2);
    if (step == Step::kCancelled) cancelled = true;
  }
  if (cancelled) {
    // A cancel in the second pass drops File1 as well.
    result = {};
    ui_.host.RequestAbort();
  }
  BlankWindow(true);
  RemoveViewerMessage();
  ui_.terminal.cursor().visible = false;
  return result;
}

}  // namespace

FileSelection SelectFiles(UiContext& ui, ViewPort& views, DirectoryList& list,
                          std::string& directory, SelectPurpose purpose) {
  FileGrid* grid = views.SelectFileGrid();
  if (grid == nullptr || list.names.empty()) {
    // With no grid or no names there is nothing to highlight, so it counts as a failed selection.
    ui.host.RequestAbort();
    return {};
  }
  FileSelection selection = Selection(ui, *grid, list, directory, purpose).Run();
  // The return value is not needed here: the abort flag tells the caller, for instance, that a
  // comparison lacks a name.
  SelectionComplete(ui.host, purpose, selection);
  return selection;
}

}  // namespace parvex
