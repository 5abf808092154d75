// Micro-benchmarks of the views' keys on a Composite of 1,000,000 lines and, for comparison,
// of 100 lines: the bar moving down (scrolling by one line at the bottom row), PgDn, Ctrl+End,
// Ctrl+Home, and the switch between the Composite and the Delta with Tab. Each figure is the
// time of one key; a key's work must not depend on the listing's length. The *Lit figures are
// the same keys on a Composite of UTF-8 text with a changed pair in every 20 lines, shown with
// its marks' colours and the differing words lit.
//
//   build/bench/views_bench --benchmark_filter=Down
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "input/line_store.h"
#include "input/record_layout.h"
#include "shell/shell_screen.h"
#include "shell/ui_context.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"
#include "views/line_source.h"
#include "views/service_loop.h"
#include "views/viewer.h"
#include "views/viewer_paint.h"

namespace parvex {
namespace {

// The benchmark's listings fit their budget; a refusal stops the run.
void Must(Status status) {
  if (!status.ok()) std::abort();
}

constexpr std::int64_t kPlentyOfMemory = std::int64_t{1} << 40;
constexpr std::int64_t kLargeListing = 1'000'000;
constexpr std::int64_t kSmallListing = 100;
constexpr std::int64_t kDeltaLines = 1'000;

// A record array as a comparison leaves it: the Delta in front (elements 1 to kDeltaLines),
// then the Composite of the given number of lines, prepared records with marks and text.
struct StoredListing {
  FixedMemoryProbe memory{kPlentyOfMemory};
  LineStore store{memory};
  std::int64_t composite_first = kDeltaLines + 1;
  std::int64_t composite_last = 0;
  int record_width = 5;
};

std::string PreparedRecord(const RecordLayout& layout, std::int64_t line, bool marked) {
  std::string text = "    result = compute(values[" + std::to_string(line % 977) +
                     "], options);  // keep the order of the calls";
  std::string record = layout.MakeRecord('2', line, text);
  record[static_cast<std::size_t>(layout.mark_column() - 1)] = marked ? '\xE6' : ' ';
  record.replace(static_cast<std::size_t>(layout.mark_column()), 4, marked ? "Ins\x11" : "   \xB3");
  return record;
}

// A record of a changed pair: "Is " (new) or "Was" (old), UTF-8 text, one word apart.
std::string ChangedRecord(const RecordLayout& layout, std::int64_t line, bool is_new) {
  std::string text = "    r\xC3\xA9sultat = calcule(valeurs[" + std::to_string(line % 977) +
                     "], " + (is_new ? "options" : "r\xC3\xA9glages") +
                     ");  // \xE6\xBC\xA2\xE5\xAD\x97 \xE2\x80\x93 keep the order";
  std::string record = layout.MakeRecord(is_new ? '2' : '1', line, text);
  record[static_cast<std::size_t>(layout.mark_column() - 1)] = '\xE6';
  record.replace(static_cast<std::size_t>(layout.mark_column()), 4, is_new ? "Is \x11" : "Was\x11");
  return record;
}

StoredListing& Listing(std::int64_t lines, bool lit = false) {
  static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<StoredListing>> made;
  auto found = made.find({lines, lit});
  if (found != made.end()) return *found->second;
  auto listing = std::make_unique<StoredListing>();
  // The records as the views read them: in the listed layout.
  RecordLayout layout = RecordLayout::ForLines(lines).Listed();
  std::int64_t elements = kDeltaLines + lines;
  Must(listing->store.Create(kRecordArray, elements * 160, elements));
  for (std::int64_t i = 1; i <= kDeltaLines; ++i) {
    Must(listing->store.Store(kRecordArray, i, PreparedRecord(layout, i * 7, true)));
  }
  for (std::int64_t i = 1; i <= lines; ++i) {
    std::string record = lit && i % 20 == 0   ? ChangedRecord(layout, i, true)
                         : lit && i % 20 == 1 ? ChangedRecord(layout, i - 1, false)
                                              : PreparedRecord(layout, i, i % 20 == 0);
    Must(listing->store.Store(kRecordArray, kDeltaLines + i, record));
  }
  listing->composite_last = elements;
  listing->record_width = layout.width;
  return *made.emplace(std::make_pair(lines, lit), std::move(listing)).first->second;
}

struct Screen {
  HeadlessTerminal terminal;
  ShellScreen shell;
  QuietHost host;
  UiContext ui{terminal, shell, host};
  Screen() { PrepareScreen(terminal, shell, {}, {}, host); }
};

// One key of the Composite view, repeated; wrap brings the view back when the key has run
// out of listing (the bar at the last line for Down).
void RunKey(benchmark::State& state, char key, char wrap, bool lit = false) {
  std::int64_t lines = state.range(0);
  StoredListing& listing = Listing(lines, lit);
  StoreLineSource source(listing.store);
  Screen screen;
  screen.shell.display.colour_display = lit;
  ViewState view;
  if (lit) view.record_width = listing.record_width;
  view.view = kViewFirst;
  view.source = &source;
  view.SetWindow({2, 1, 25, 80});
  view.StartAt(listing.composite_first, listing.composite_last);
  view.offset = kCompareStartOffset;
  view.longest_line = 100;
  StartView(screen.ui, view);
  for (auto _ : state) {
    view.key = key;
    Display(screen.ui, view);
    ShowCursorBar(screen.ui, view);
    if (view.message != kNoMessage) {
      state.PauseTiming();
      view.key = wrap;
      Display(screen.ui, view);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Down(benchmark::State& state) { RunKey(state, kScanDown, kScanCtrlHome); }
void BM_PgDn(benchmark::State& state) { RunKey(state, kScanPgDn, kScanCtrlHome); }
void BM_CtrlEnd(benchmark::State& state) { RunKey(state, kScanCtrlEnd, kScanCtrlEnd); }
void BM_DownLit(benchmark::State& state) { RunKey(state, kScanDown, kScanCtrlHome, true); }
void BM_PgDnLit(benchmark::State& state) { RunKey(state, kScanPgDn, kScanCtrlHome, true); }
void BM_CtrlEndLit(benchmark::State& state) { RunKey(state, kScanCtrlEnd, kScanCtrlEnd, true); }
// Ctrl+Home after Ctrl+End: each key jumps across the whole listing.
void BM_CtrlEndCtrlHome(benchmark::State& state) {
  std::int64_t lines = state.range(0);
  StoredListing& listing = Listing(lines);
  StoreLineSource source(listing.store);
  Screen screen;
  ViewState view;
  view.source = &source;
  view.SetWindow({2, 1, 25, 80});
  view.StartAt(listing.composite_first, listing.composite_last);
  StartView(screen.ui, view);
  bool to_end = true;
  for (auto _ : state) {
    view.key = to_end ? kScanCtrlEnd : kScanCtrlHome;
    Display(screen.ui, view);
    ShowCursorBar(screen.ui, view);
    to_end = !to_end;
  }
  state.SetItemsProcessed(state.iterations());
}

// The terminal of the view switch: the Composite is opened from the Function Bar with "2",
// then every key is a Tab (Composite to Delta and back) until the benchmark has run enough,
// then Esc leaves both views and the Function Bar.
class SwitchingTerminal : public HeadlessTerminal {
 public:
  explicit SwitchingTerminal(benchmark::State& state) : state_(state) {}
  std::string WaitKey() override {
    if (!opened_) {
      opened_ = true;
      return PlainKey('2');
    }
    if (running_ && state_.KeepRunning()) return PlainKey(kKeyTab);
    running_ = false;
    return PlainKey(kKeyEsc);
  }

 private:
  benchmark::State& state_;
  bool opened_ = false;
  bool running_ = true;
};

void BM_ViewSwitch(benchmark::State& state) {
  std::int64_t lines = state.range(0);
  StoredListing& listing = Listing(lines);
  StoreLineSource source(listing.store);
  SwitchingTerminal terminal(state);
  ShellScreen shell;
  QuietHost host;
  UiContext ui{terminal, shell, host};
  PrepareScreen(terminal, shell, {}, {}, host);
  ServiceListing request;
  request.file1 = "master.txt";
  request.file2 = "clone.txt";
  request.first = {listing.composite_first, listing.composite_last};
  request.second = {1, kDeltaLines};
  request.longest_line = 100;
  NoServiceActions actions;
  RunServices(ui, request, source, actions);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Down)->Arg(kSmallListing)->Arg(kLargeListing);
BENCHMARK(BM_PgDn)->Arg(kSmallListing)->Arg(kLargeListing);
BENCHMARK(BM_CtrlEnd)->Arg(kSmallListing)->Arg(kLargeListing);
BENCHMARK(BM_CtrlEndCtrlHome)->Arg(kSmallListing)->Arg(kLargeListing);
BENCHMARK(BM_ViewSwitch)->Arg(kSmallListing)->Arg(kLargeListing);
BENCHMARK(BM_DownLit)->Arg(kSmallListing)->Arg(kLargeListing);
BENCHMARK(BM_PgDnLit)->Arg(kSmallListing)->Arg(kLargeListing);
BENCHMARK(BM_CtrlEndLit)->Arg(kSmallListing)->Arg(kLargeListing);

}  // namespace
}  // namespace parvex

BENCHMARK_MAIN();
