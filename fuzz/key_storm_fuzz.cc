// Fuzz target: the whole full-screen program, wired as its entry wires it (RunProgram with the
// views layer), on the headless terminal with a storm of keys decoded from the input, over a
// folder of small file pairs and a subfolder.
//
// The first byte picks the start: an empty command line or a pair named on it, the display
// (25 rows, or 50 that allow the large modes), and whether the user has a profile of his own.
// Every further byte is one key of the table below, up to kMaxKeys, typed whenever the program
// waits for a key; after them the terminal answers Esc. What must hold:
// - the Esc chain ends the run: past the script, no more than kMaxEscapes waits for a key;
// - whenever the main menu is shown, the screen-stack depth is the one of its first showing;
// - the run ends with status 0 or 2, in the folder it started in, with the rows of the user's
//   screen as they were;
// - no file is written but the saves and prints the keys asked for: the folder's files stay
//   as they were, new files are print spool files (LPTk.PRN) or whole saved listings (CR LF
//   lines and one closing byte 26, under their *.CMP and *.DLT names or typed ones), and
//   outside the folder only the profile read may change or the per-user copy appear, each a
//   whole profile.
// The sanitizers watch the rest.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_words.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "shell/program.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/system/memory_probe.h"
#include "views/view_layer.h"

namespace parvex::fuzzing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxKeys = 160;  // keys of one input; more only cost time
constexpr int kMaxEscapes = 400;       // Esc answers past the script before a run counts as hung
constexpr std::int64_t kMemoryBytes = 32 << 20;
constexpr char kEndOfFile = 26;

// The keys that matter to the program's screens.
const std::vector<std::string>& KeyTable() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> keys;
    for (char scan = kScanF1; scan <= kScanF10; ++scan) keys.push_back(ExtendedKey(scan));
    for (char scan : {kScanUp, kScanDown, kScanLeft, kScanRight, kScanPgUp, kScanPgDn,
                      kScanHome, kScanEnd, kScanShiftTab, kScanAltF10, kScanCtrlLeft,
                      kScanCtrlRight, kScanCtrlHome, kScanCtrlEnd, kScanInsert, kScanDelete}) {
      keys.push_back(ExtendedKey(scan));
    }
    for (char c : {kKeyEnter, kKeyEsc, kKeyTab, kKeyBackspace, ' '}) keys.push_back(PlainKey(c));
    // Ctrl keys: Ctrl+A .. Ctrl+Z less those that are Tab, Backspace and Enter.
    for (char c : {1, 3, 4, 5, 6, 11, 12, 14, 16, 18, 19, 20, 21, 23, 24, 25}) {
      keys.push_back(PlainKey(c));
    }
    for (char c : std::string_view("YNAaBbCcDdRrSsPpIiOoQqXx0123456789")) {
      keys.push_back(PlainKey(c));
    }
    // Enter and the cursor keys once more, so that storms go deeper into the screens.
    for (char c : {kKeyEnter, kKeyEnter, kKeyEnter}) keys.push_back(PlainKey(c));
    for (char scan : {kScanDown, kScanRight, kScanF2, kScanF3, kScanF6}) {
      keys.push_back(ExtendedKey(scan));
    }
    return keys;
  }();
  return table;
}

// The folder's files: related pairs, an unrelated file, an empty one, a file with tabs and a
// long line, and a subfolder.
const std::map<std::string, std::string>& FolderFiles() {
  static const std::map<std::string, std::string> files = {
      {"a.txt", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n"},
      {"b.txt", "one\r\nthree\r\ntwo\r\nfour\r\nFIVE\r\nsix\r\nseven\r\n"},
      {"c.txt", "alpha\nbeta\ngamma\n"},
      {"e.txt", ""},
      {"t.txt", "\tx\ty\r\n" + std::string(300, 'w') + "\tz\r\n\x1a"},
      {"sub/a.txt", "one\r\ntwo\r\nthree\r\n"},
      {"sub/d.txt", "one\r\n2\r\nthree\r\n"},
  };
  return files;
}

struct Places {
  std::string folder;   // the start-up folder with the files
  std::string config;   // XDG_CONFIG_HOME: the per-user profile goes below it
  std::string install;  // the program's folder with Parvex.prf
};

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Require(out.good(), "a scratch file can be written");
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const Places& Setup() {
  static const Places places = [] {
    Places p;
    const std::string root = ScratchDirectoryPath();
    p.folder = root + "/work";
    p.config = root + "/config";
    p.install = root + "/install";
    for (const std::string& dir : {p.folder, p.folder + "/sub", p.config, p.install}) {
      fs::create_directories(dir);
    }
    for (const auto& [name, bytes] : FolderFiles()) WriteFile(p.folder + "/" + name, bytes);
    Require(fs::is_regular_file(PARVEX_PROFILE_FILE), "the built profile is there");
    ::setenv("XDG_CONFIG_HOME", p.config.c_str(), 1);
    ::setenv("HOME", p.config.c_str(), 1);
    for (int port = 1; port <= 4; ++port) {
      ::unsetenv(("PARVEX_LPT" + std::to_string(port)).c_str());
    }
    return p;
  }();
  return places;
}

using Snapshot = std::map<std::string, std::string>;  // relative path: bytes ("/" for a folder)

Snapshot Take(const std::string& root) {
  Snapshot snapshot;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).string();
    snapshot[name] = entry.is_directory() ? std::string("/") : ReadFile(entry.path());
  }
  return snapshot;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whole lines that end in CR LF, then the one closing byte 26, as the program writes files.
bool IsProgramTextFile(const std::string& bytes) {
  if (!EndsWith(bytes, std::string("\r\n") + kEndOfFile)) return false;
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') return false;
  }
  return true;
}

// A file a save or a print may leave: a print's spool file, or a saved listing (under its
// default name or a typed one), whole.
bool IsListing(const std::string& name, const std::string& bytes) {
  std::string base = fs::path(name).filename().string();
  if (base.size() == 8 && base.substr(0, 3) == "LPT" && EndsWith(base, ".PRN")) return true;
  return IsProgramTextFile(bytes);
}

// The folder after the run: its own files unchanged, new ones listings (removed again, so
// that every input starts from the same folder).
void CheckFolder(const Places& places, const Snapshot& before) {
  Snapshot after = Take(places.folder);
  for (const auto& [name, bytes] : before) {
    auto found = after.find(name);
    Require(found != after.end(), "no file of the folder is removed");
    Require(found->second == bytes, "no file of the folder is changed");
  }
  for (const auto& [name, bytes] : after) {
    if (before.count(name) != 0) continue;
    Require(bytes != "/", "no folder is made");
    Require(IsListing(name, bytes), "a new file is a saved or printed listing");
    fs::remove(places.folder + "/" + name);
  }
}

// The profiles before a run: the program's own, and the per-user copy when user_copy is set
// (the changed options are saved to the profile read, or to a new per-user copy).
void PlaceProfiles(const Places& places, bool user_copy) {
  fs::remove_all(places.config + "/parvex");
  fs::copy_file(PARVEX_PROFILE_FILE, places.install + "/Parvex.prf",
                fs::copy_options::overwrite_existing);
  if (user_copy) {
    fs::create_directories(places.config + "/parvex");
    fs::copy_file(PARVEX_PROFILE_FILE, places.config + "/parvex/Parvex.prf");
  }
}

// Outside the folder only a profile may change or appear, and as a whole profile.
void CheckOutside(const Places& places) {
  const std::uintmax_t profile_size = fs::file_size(PARVEX_PROFILE_FILE);
  Snapshot install = Take(places.install);
  Require(install.size() == 1 && install.count("Parvex.prf") == 1 &&
              install["Parvex.prf"].size() == profile_size,
          "the program's folder holds its profile alone");
  for (const auto& [name, bytes] : Take(places.config)) {
    Require(name == "parvex" || name == "parvex/Parvex.prf", "only the per-user profile is new");
    Require(name == "parvex" || bytes.size() == profile_size, "the per-user profile is whole");
  }
  Require(Take(ScratchDirectoryPath()).size() ==
              Take(places.folder).size() + Take(places.config).size() + install.size() + 3,
          "nothing is written beside the folders");
}

// The headless terminal with the storm's keys, each typed when the program waits for one (so
// that no flush of the type-ahead drops them); past them it answers Esc, and stops a run that
// asks for more than kMaxEscapes of them.
class StormTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void Type(std::string key) { storm_.push_back(std::move(key)); }
  std::string WaitKey() override {
    Present();
    if (!storm_.empty()) {
      std::string key = std::move(storm_.front());
      storm_.pop_front();
      return key;
    }
    Require(++escapes_ <= kMaxEscapes, "the Esc chain ends the program");
    return PlainKey(kKeyEsc);
  }

 private:
  std::deque<std::string> storm_;
  int escapes_ = 0;
};

// The views layer, watched: the main menu is always shown at the depth of its first showing.
class WatchedViews : public ViewPort {
 public:
  PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable) override {
    if (menu == kMainMenu) {
      if (menu_depth_ < 0) menu_depth_ = ui.screen.depth;
      Require(ui.screen.depth == menu_depth_, "the main menu is shown at its start depth");
    }
    return views_.PickBox(ui, menu, item, first_selectable);
  }
  FileGrid* SelectFileGrid() override { return views_.SelectFileGrid(); }
  void RunServices(UiContext& ui, const ServiceRequest& request) override {
    views_.RunServices(ui, request);
  }

 private:
  ViewLayer views_;
  int menu_depth_ = -1;
};

// The user's screen before the program starts: a text in every row, in several attributes.
void PaintUserScreen(CellStore& cells) {
  for (int row = 1; row <= kLines50; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      long offset = CellStore::CellOffset(0, row, column);
      cells.SetCell(offset, static_cast<std::uint8_t>('A' + (row + column) % 26),
                    static_cast<Attribute>(0x07 + row % 3));
    }
  }
}

bool RowsEqual(const CellStore& a, const CellStore& b, int rows) {
  std::size_t bytes = static_cast<std::size_t>(rows) * kRowBytes;
  return std::equal(a.bytes().begin(), a.bytes().begin() + static_cast<long>(bytes),
                    b.bytes().begin());
}

std::vector<std::string> StartArgs(std::uint8_t start) {
  switch (start & 0x7) {
    case 1: return {"a.txt", "b.txt"};
    case 2: return {"a.txt", "b.txt", "/B"};  // browse
    case 3: return {"c.txt", "t.txt"};
    case 4: return {"sub/a.txt", "sub/d.txt"};
    case 5: return {"e.txt", "a.txt"};
    default: return {};
  }
}

}  // namespace
}  // namespace parvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parvex;
  using namespace parvex::fuzzing;
  if (size == 0) return 0;
  const Places& places = Setup();
  static const Snapshot folder_before = Take(places.folder);

  const std::uint8_t start = data[0];
  DisplaySize display;
  if ((start & 0x8) != 0) display.rows = kLines50;
  StormTerminal terminal(display);
  const std::vector<std::string>& table = KeyTable();
  for (std::size_t i = 1; i < size && i <= kMaxKeys; ++i) {
    terminal.Type(table[data[i] % table.size()]);
  }
  PaintUserScreen(terminal.cells());
  const CellStore user_screen = terminal.cells();
  const int start_rows = terminal.line_mode();

  PlaceProfiles(places, (start & 0x10) != 0);
  std::string previous = fs::current_path().string();
  Require(::chdir(places.folder.c_str()) == 0, "the folder can be entered");
  WatchedViews views;
  FixedMemoryProbe memory(kMemoryBytes);
  ProfilePlaces profile_places =
      ProfilePlacesFor(places.config.c_str(), places.config.c_str(), places.install + "/parvex");
  std::ostringstream out;
  std::ostringstream err;
  ProgramParts parts{IsOptionWord,
                     [&terminal] { return static_cast<Terminal*>(&terminal); },
                     [] {},
                     views,
                     memory,
                     profile_places,
                     out,
                     err,
                     [] {}};
  int status = RunProgram(StartArgs(start), parts);
  Require(status == kExitQuit || status == kExitRefused, "the run ends with status 0 or 2");
  Require(fs::equivalent(fs::current_path(), places.folder), "the run ends in its folder");
  Require(RowsEqual(terminal.cells(), user_screen, start_rows),
          "the user's screen is back at the end");
  Require(terminal.cursor().visible, "the cursor is shown at the end");
  CheckFolder(places, folder_before);
  CheckOutside(places);
  Require(::chdir(previous.c_str()) == 0, "the previous folder comes back");
  return 0;
}
