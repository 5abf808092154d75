// The change of folder of the file selection.
#include "shell/dir_name_entry.h"

#include <unistd.h>

#include <span>
#include <vector>

#include "shell/dialogs.h"
#include "shell/dir_name.h"
#include "shell/directory_list.h"
#include "shell/file_selection.h"
#include "shell/file_selection_messages.h"
#include "toolbox/screen/keys.h"
#include "toolbox/system/file_tests.h"

namespace parvex {
namespace {

// Asks for a folder in an entry box and makes it the current one. InputDirName repeats the
// question until ResolveDirEntry gives a path that is a folder, and ChangeFolder then enters it.
// AnyFileHere looks at the current folder, so the change has to come before that test and is taken
// back when nothing is listed. An empty path from InputDirName stands for a cancelled entry.
constexpr int kDirHelpRow = 6;

std::string DirEditKeys() {
  std::string keys = {kScanLeft, kScanRight, kScanDown, kScanUp, ' ', kKeyBackspace};
  return keys;
}

std::string PrintableCharacters() {
  std::string chars;
  // The loop ends when c reaches 127, which still fits a signed char, so the counter does not
  // overflow.
  for (char c = ' '; c <= '~'; ++c) chars.push_back(c);
  return chars;
}

bool IsEsc(const std::string& key) { return key.size() == 1 && key[0] == kKeyEsc; }

}  // namespace

std::string InputDirName(UiContext& ui, const std::string& current) {
  std::vector<std::string> help(std::begin(kDirEntryHelp), std::end(kDirEntryHelp));
  PromptLines(ui, true, kDirHelpRow, help);
  std::string path;
  for (;;) {
    EntryResult entry =
        EnterDataNew(ui, kDirEntryRow, kDirEntryLength, DirEditKeys(), PrintableCharacters(),
                     EntryLetters::kAsTyped);
    // An entry left empty ends the question just as a cancel does, so it never reaches
    // ResolveDirEntry, which would turn it into the current folder.
    if (entry.cancelled || entry.text.empty()) break;
    std::string candidate = ResolveDirEntry(entry.text, current, HomeFolder());
    if (IsDirectory(candidate)) {
      path = candidate;
      break;
    }
    std::string key = MsgWait(
        ui, SelectionMessage(kMsgNoSuchDirectory) + std::string(kAnyKeyToContinue), kDirEntryRow);
    if (IsEsc(key)) break;
  }
  // Every way out of the loop is a break, so this call always follows the one with true above.
  PromptLines(ui, false, kDirHelpRow, help);
  return path;
}

bool ChangeFolder(UiContext& ui) {
  for (;;) {
    std::string previous = CurrentDirPath();
    std::string path = InputDirName(ui, previous);
    if (path.empty()) return false;
    if (::chdir(path.c_str()) == 0) {
      if (AnyFileHere()) return true;
      // Once this succeeds, the next round reads the old folder again as its starting point, and a
      // relative entry is not resolved against the refused one.
      if (!previous.empty() && ::chdir(previous.c_str()) != 0) return false;
      std::string key = MsgWait(ui, kNoFilesInFolder, kNoFilesMessageRow, kNoFilesWrapWidth);
      if (IsEsc(key)) return false;
      continue;
    }
    // A folder that exists but cannot be entered is refused like a missing one.
    std::string key = MsgWait(
        ui, SelectionMessage(kMsgNoSuchDirectory) + std::string(kAnyKeyToContinue), kDirEntryRow);
    if (IsEsc(key)) return false;
  }
}

}  // namespace parvex
