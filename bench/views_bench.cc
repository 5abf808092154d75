// Micro-benchmarks of the views' keys on a Composite of 1,000,000 lines and, for comparison,
// of 100 lines: the bar moving down (scrolling by one line at the bottom row), PgDn, Ctrl+End,
// Ctrl+Home, and the switch between the Composite and the Delta with Tab. Each figure is the
// time of one key; a key's work must not depend on the listing's length.
//
//   build/bench/views_bench --benchmark_filter=Down
#include <benchmark/benchmark.h>

#include <cstdint>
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
};

std::string PreparedRecord(const RecordLayout& layout, std::int64_t line, bool marked) {
  std::string text = "    result = compute(values[" + std::to_string(line % 977) +
                     "], options);  // keep the order of the calls";
  std::string record = layout.MakeRecord('2', line, text);
  record[static_cast<std::size_t>(layout.mark_column() - 1)] = marked ? '\xE6' : ' ';
  record.replace(static_cast<std::size_t>(layout.mark_column()), 4, marked ? "Ins\x11" : "   \xB3");
  return record;
}

StoredListing& Listing(std::int64_t lines) {
  static std::map<std::int64_t, std::unique_ptr<StoredListing>> made;
  auto found = made.find(lines);
  if (found != made.end()) return *found->second;
  auto listing = std::make_unique<StoredListing>();
  RecordLayout layout = RecordLayout::ForLines(lines);
  std::int64_t elements = kDeltaLines + lines;
  listing->store.Create(kRecordArray, elements * 160, elements);
  for (std::int64_t i = 1; i <= kDeltaLines; ++i) {
    listing->store.Store(kRecordArray, i, PreparedRecord(layout, i * 7, true));
  }
  for (std::int64_t i = 1; i <= lines; ++i) {
    listing->store.Store(kRecordArray, kDeltaLines + i, PreparedRecord(layout, i, i % 20 == 0));
  }
  listing->composite_last = elements;
  return *made.emplace(lines, std::move(listing)).first->second;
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
void RunKey(benchmark::State& state, char key, char wrap) {
  std::int64_t lines = state.range(0);
  StoredListing& listing = Listing(lines);
  StoreLineSource source(listing.store);
  Screen screen;
  ViewState view;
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

}  // namespace
}  // namespace parvex

BENCHMARK_MAIN();
