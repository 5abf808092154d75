// The ncursesw terminal layer: start and stop of full-screen mode, drawing the cells, keys.
#include "toolbox/screen/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "toolbox/screen/cp437.h"
#include "toolbox/screen/curses_api.h"
#include "toolbox/screen/curses_keys.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/mouse_keys.h"
#include "toolbox/screen/resize.h"
#include "toolbox/screen/terminal_restore.h"
#include "toolbox/screen/wide_cells.h"

namespace parvex {
namespace {

constexpr int kEscapeDelayMs = 25;
constexpr int kPrivateKeyBase = 0x6000;  // key codes for sequences the terminal lacks
constexpr int kCursorHidden = 0;
constexpr int kCursorNormal = 1;
constexpr int kCursorBlock = 2;
constexpr int kBlockCursorLines = 4;  // a shape this many scan lines high shows as a block
constexpr const char* kUtf8Locale = "C.UTF-8";
constexpr int kAttributeBits = 8;
constexpr std::uint64_t kNothingShown = ~std::uint64_t{0};
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr const char* kControllingTerminal = "/dev/tty";
// A wait for a key is cut into slices of this length (see WaitForKeyOrResize).
constexpr int kWaitSliceMs = 200;
constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED;
// Puts the xterm mouse reports off again should the program end without endwin.
constexpr const char* kMouseReportsOff = "\033[?1000l\033[?1002l\033[?1006l";

// PC colour numbers 0-7 as curses colours.
constexpr int kBaseColoursOfPc = 8;
constexpr short kCursesColourOfPc[kBaseColoursOfPc] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int kBaseColours = 8;    // the colours 0-7; bright ones add 8
constexpr int kBrightColours = 8;
constexpr int kBackgrounds = 8;    // background 0-7 (bit 7 is blink)
constexpr int kBaseColourMask = 7;

class CursesTerminal;
CursesTerminal* g_active = nullptr;

// Where the keys are read: standard input when it is a terminal; else (a pipe or a file) the
// controlling terminal, opened for the run, as a pager does.
class KeySource {
 public:
  KeySource() = default;
  KeySource(const KeySource&) = delete;
  KeySource& operator=(const KeySource&) = delete;
  ~KeySource() { Close(); }

  bool Open() {
    if (::isatty(STDIN_FILENO)) {
      file_ = stdin;
      return true;
    }
    int fd = ::open(kControllingTerminal, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!::isatty(fd) || (file_ = ::fdopen(fd, "r")) == nullptr) {
      ::close(fd);
      return false;
    }
    owned_ = true;
    return true;
  }
  void Close() {
    if (owned_ && file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    owned_ = false;
  }
  FILE* file() const { return file_; }

 private:
  FILE* file_ = nullptr;
  bool owned_ = false;  // the controlling terminal, closed with this
};

// get_wch that waits until a key comes or the terminal is resized. Curses notes a resize
// (SIGWINCH) only on entering get_wch, so a resize just before a read that waits for good
// would go unseen until the next key: the wait is cut into slices, and curses looks again
// after each.
int WaitForKeyOrResize(wint_t* c) {
  timeout(kWaitSliceMs);
  int kind;
  do {
    kind = get_wch(c);
  } while (kind == ERR);
  return kind;
}

void EnsureUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) {
    std::setlocale(LC_CTYPE, kUtf8Locale);
  }
}

std::string CapabilityText(const char* name) {
  char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return {};
  return text;
}

// How cell attributes become curses colour pairs and video attributes.
class ColourMap {
 public:
  void Start() {
    colour_ = has_colors() && start_color() == OK && COLORS >= kBaseColours &&
              COLOR_PAIRS >= kBackgrounds * kBaseColours;
    sixteen_ = colour_ && COLORS >= kBaseColours + kBrightColours &&
               COLOR_PAIRS >= kBackgrounds * (kBaseColours + kBrightColours);
    blink_ = (termattrs() & A_BLINK) != 0;
    if (!colour_) return;
    // Pair 0 (black on black) cannot be set like the others; it is given those colours as the
    // default ones, so that a terminal with as few as 64 pairs shows all 8 x 8 combinations.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (int background = 0; background < kBackgrounds; ++background) {
      for (int foreground = 0; foreground < ForegroundCount(); ++foreground) {
        short pair = PairOf(foreground, background);
        if (pair != 0) init_pair(pair, CursesColour(foreground), CursesColour(background));
      }
    }
  }
  int Colours() const { return colour_ ? COLORS : 0; }

  void Apply(Attribute a, attr_t& attrs, short& pair) const {
    int foreground = ForegroundOf(a);
    int background = BackgroundOf(a);
    attrs = A_NORMAL;
    pair = 0;
    if (Blinks(a)) attrs |= blink_ ? A_BLINK : A_BOLD;
    if (colour_) {
      if (!sixteen_ && (foreground & kBrightBit)) attrs |= A_BOLD;
      pair = PairOf(sixteen_ ? foreground : (foreground & kBaseColourMask), background);
      return;
    }
    if (background != kBlack) attrs |= A_REVERSE;
    if (foreground & kBrightBit) attrs |= A_BOLD;
  }

 private:
  int ForegroundCount() const { return sixteen_ ? kBaseColours + kBrightColours : kBaseColours; }
  short PairOf(int foreground, int background) const {
    return static_cast<short>(background * ForegroundCount() + foreground);
  }
  short CursesColour(int pc) const {
    short base = kCursesColourOfPc[pc & kBaseColourMask];
    return static_cast<short>(base + ((pc & kBrightBit) && sixteen_ ? kBrightColours : 0));
  }
  bool colour_ = false;
  bool sixteen_ = false;
  bool blink_ = false;
};

class CursesTerminal final : public Terminal {
 public:
  CursesTerminal(SCREEN* screen, const termios& saved, std::unique_ptr<KeySource> keys)
      : screen_(screen), saved_(saved), keys_(std::move(keys)) {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(kEscapeDelayMs);
    colours_.Start();
    BindExtraKeys();
    restorer_ = std::make_unique<TerminalRestorer>(STDOUT_FILENO, saved_, UndoBytes());
    g_active = this;
    static bool exit_hook = (std::atexit([] {
                               if (g_active != nullptr) g_active->Stop();
                             }),
                             true);
    (void)exit_hook;
  }
  ~CursesTerminal() override { Stop(); }

  void Stop() {
    if (screen_ == nullptr) return;
    restorer_.reset();
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    ::tcsetattr(STDOUT_FILENO, TCSANOW, &saved_);
    keys_->Close();
    if (g_active == this) g_active = nullptr;
  }

  DisplaySize Size() const override { return {COLS, LINES, colours_.Colours()}; }
  void Present() override;
  std::optional<std::string> PollKey() override { return ReadKey(false); }
  std::string WaitKey() override { return *ReadKey(true); }
  void FlushKeys() override { flushinp(); }
  void Sound(const Tone& tone) override {
    beep();
    napms(static_cast<int>(tone.ticks * kMillisecondsPerTick));
  }

 private:
  static std::string UndoBytes() {
    return CapabilityText("sgr0") + CapabilityText("cnorm") + CapabilityText("rmkx") +
           kMouseReportsOff + CapabilityText("rmcup");
  }
  void BindExtraKeys();
  void Bind(const std::string& sequence, const std::string& key);
  std::optional<std::string> ReadKey(bool wait);
  std::string AfterEscape();
  void DrawRow(int row, int columns);
  void ShowCursor();
  void ShowSizeNotice();
  void WaitForEnoughSize();
  void FollowMouseWish();
  std::optional<std::string> MouseKey();

  SCREEN* screen_;
  termios saved_;  // the modes of the terminal, which curses sets through standard output
  std::unique_ptr<KeySource> keys_;
  std::unique_ptr<TerminalRestorer> restorer_;
  ColourMap colours_;
  std::map<int, std::string> extra_keys_;
  int next_private_code_ = kPrivateKeyBase;
  // What the terminal shows now, to redraw only rows that changed.
  std::vector<std::uint64_t> shown_;  // CellKey of each cell, row by row
  int shown_rows_ = 0;
  int shown_columns_ = 0;
  int cursor_mode_ = -1;
  bool mouse_on_ = false;
};

void CursesTerminal::Bind(const std::string& sequence, const std::string& key) {
  if (sequence.empty()) return;
  int code = key_defined(sequence.c_str());
  if (code < 0) return;  // a prefix of another binding
  if (code == 0) {
    code = next_private_code_++;
    if (define_key(sequence.c_str(), code) != OK) return;
  }
  extra_keys_[code] = key;
}

void CursesTerminal::BindExtraKeys() {
  for (const KeyCapability& capability : ExtraKeyCapabilities()) {
    Bind(CapabilityText(capability.name), capability.key);
  }
  for (const KeySequence& sequence : ExtraKeySequences()) {
    Bind(std::string(sequence.bytes), sequence.key);
  }
}

// The glyph and attribute of a cell in one number, to see which rows changed.
std::uint64_t CellKey(const CellStore& store, int row, int column) {
  long offset = CellStore::CellOffset(0, row, column);
  return (static_cast<std::uint64_t>(ShownGlyph(store, offset)) << kAttributeBits) |
         store.AttrAt(offset);
}

// A cell's own character as the terminal takes it: one cchar_t for the character and its
// right half together; where the terminal's width for it differs from the cells it holds
// here, a replacement character per cell, so that the row's columns stay in place.
void AppendGlyph(std::vector<cchar_t>& out, char32_t c, int cells, attr_t attrs, short pair) {
  wchar_t glyph[2] = {static_cast<wchar_t>(c), L'\0'};
  if (wcwidth(glyph[0]) != cells) {
    glyph[0] = static_cast<wchar_t>(kReplacementCharacter);
    for (int i = 0; i < cells; ++i) {
      out.emplace_back();
      setcchar(&out.back(), glyph, attrs, pair, nullptr);
    }
    return;
  }
  out.emplace_back();
  setcchar(&out.back(), glyph, attrs, pair, nullptr);
}

void CursesTerminal::DrawRow(int row, int columns) {
  std::vector<cchar_t> cells;
  cells.reserve(columns);
  const CellStore& store = this->cells();
  for (int column = 1; column <= columns; ++column) {
    long offset = CellStore::CellOffset(0, row, column);
    char32_t c = ShownGlyph(store, offset);
    attr_t attrs;
    short pair;
    colours_.Apply(store.AttrAt(offset), attrs, pair);
    if (c == kRightHalf) {
      // A right half whose character lies left of it was drawn with it; a lone one is blank.
      if (column == 1 || store.CharacterAt(offset - kCellBytes) == std::nullopt) {
        AppendGlyph(cells, U' ', 1, attrs, pair);
      }
      continue;
    }
    bool wide = column < columns && store.CharacterAt(offset + kCellBytes) == kRightHalf &&
                store.CharacterAt(offset).has_value();
    AppendGlyph(cells, c == 0 ? U' ' : c, wide ? 2 : 1, attrs, pair);
    if (wide) ++column;
  }
  mvadd_wchnstr(row - 1, 0, cells.data(), static_cast<int>(cells.size()));
}

void CursesTerminal::ShowCursor() {
  const CursorState& c = cursor();
  int rows = std::min(line_mode(), LINES);
  int columns = std::min(kScreenColumns, COLS);
  bool inside = c.row >= 1 && c.row <= rows && c.column >= 1 && c.column <= columns;
  int mode = kCursorHidden;
  if (c.visible && inside) {
    mode = c.stop_line - c.start_line + 1 >= kBlockCursorLines ? kCursorBlock : kCursorNormal;
  }
  if (mode != cursor_mode_) {
    curs_set(mode);
    cursor_mode_ = mode;
  }
  if (inside) move(c.row - 1, c.column - 1);
}

void CursesTerminal::Present() {
  if (screen_ == nullptr) return;
  int rows = std::min(line_mode(), LINES);
  int columns = std::min(kScreenColumns, COLS);
  if (rows != shown_rows_ || columns != shown_columns_) {
    erase();
    shown_.assign(static_cast<std::size_t>(rows) * kScreenColumns, kNothingShown);
    shown_rows_ = rows;
    shown_columns_ = columns;
  }
  std::vector<std::uint64_t> now(kScreenColumns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      now[column - 1] = CellKey(cells(), row, column);
    }
    auto then = shown_.begin() + static_cast<std::ptrdiff_t>(row - 1) * kScreenColumns;
    if (std::equal(now.begin(), now.end(), then)) continue;
    std::copy(now.begin(), now.end(), then);
    DrawRow(row, columns);
  }
  ShowCursor();
  refresh();
}

void CursesTerminal::ShowSizeNotice() {
  erase();
  curs_set(kCursorHidden);
  cursor_mode_ = kCursorHidden;
  attr_t attrs;
  short pair;
  colours_.Apply(kPlainAttribute, attrs, pair);
  attr_set(attrs, pair, nullptr);
  mvaddstr(0, 0, SizeNotice(Size()).c_str());
  attr_set(A_NORMAL, 0, nullptr);
  refresh();
}

// While the terminal is smaller than the program needs: the notice, keys put aside, until a
// change of size makes it large enough. The cells are not touched.
void CursesTerminal::WaitForEnoughSize() {
  while (!SizeIsEnough(Size())) {
    ShowSizeNotice();
    wint_t c;
    (void)WaitForKeyOrResize(&c);
  }
}

std::string CursesTerminal::AfterEscape() {
  timeout(0);
  wint_t next;
  int kind = get_wch(&next);
  if (kind == KEY_CODE_YES && static_cast<int>(next) == KEY_F(10)) {
    return ExtendedKey(kScanAltF10);
  }
  if (kind == KEY_CODE_YES) {
    ungetch(static_cast<int>(next));
  } else if (kind != ERR) {
    unget_wch(static_cast<wchar_t>(next));
  }
  return PlainKey(kKeyEsc);
}

// Mouse reports are asked of the terminal only while a screen wants them, so that elsewhere
// the mouse selects text in the terminal as usual.
void CursesTerminal::FollowMouseWish() {
  if (mouse_wanted() == mouse_on_) return;
  mmask_t wanted = mouse_wanted() ? kMouseEvents : 0;
  mousemask(wanted, nullptr);
  mouseinterval(0);
  mouse_on_ = mouse_wanted();
}

std::optional<std::string> CursesTerminal::MouseKey() {
  MEVENT event;
  if (getmouse(&event) != OK || !mouse_wanted()) return std::nullopt;
  int row = event.y + 1;
  int column = event.x + 1;
  if (event.bstate & BUTTON4_PRESSED) return MouseKeyText(MouseEvent::kWheelUp, row, column);
  if (event.bstate & BUTTON5_PRESSED) return MouseKeyText(MouseEvent::kWheelDown, row, column);
  if (event.bstate & BUTTON1_PRESSED) return MouseKeyText(MouseEvent::kClick, row, column);
  return std::nullopt;
}

std::optional<std::string> CursesTerminal::ReadKey(bool wait) {
  for (;;) {
    Present();
    FollowMouseWish();
    wint_t c;
    int kind = ERR;
    if (wait) {
      kind = WaitForKeyOrResize(&c);
    } else {
      timeout(0);
      kind = get_wch(&c);
      if (kind == ERR) return std::nullopt;
    }
    if (kind == KEY_CODE_YES) {
      int code = static_cast<int>(c);
      if (code == KEY_RESIZE) {
        WaitForEnoughSize();
        shown_rows_ = 0;  // everything drawn again from the cells at the loop's Present
        continue;
      }
      if (code == KEY_MOUSE) {
        if (std::optional<std::string> key = MouseKey()) return key;
        continue;
      }
      if (auto found = extra_keys_.find(code); found != extra_keys_.end()) return found->second;
      if (std::optional<std::string> key = KeyTextOfCursesCode(code)) return key;
      continue;
    }
    if (c == static_cast<wint_t>(kKeyEsc)) return AfterEscape();
    if (std::optional<std::string> key = KeyTextOfCharacter(static_cast<char32_t>(c))) {
      return key;
    }
  }
}

}  // namespace

std::unique_ptr<Terminal> OpenCursesTerminal() {
  if (g_active != nullptr || !::isatty(STDOUT_FILENO)) return nullptr;
  termios saved;
  if (::tcgetattr(STDOUT_FILENO, &saved) != 0) return nullptr;
  auto keys = std::make_unique<KeySource>();
  if (!keys->Open()) return nullptr;
  EnsureUtf8Locale();
  SCREEN* screen = newterm(nullptr, stdout, keys->file());
  if (screen == nullptr) return nullptr;
  set_term(screen);
  return std::make_unique<CursesTerminal>(screen, saved, std::move(keys));
}

}  // namespace parvex
