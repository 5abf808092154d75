// The full-screen program's comparison driver.
#include "listing/interactive_comparison.h"

#include "engine/comparison.h"
#include "engine/file_pair_loader.h"
#include "engine/relatedness.h"

namespace parvex {
namespace {

constexpr std::string_view kReleaseStep = "ReleaseMem";

// A comparison starts from an empty store: arrays left by a earlier one would make the first
// budget refuse a larger array.
bool ReleaseArrays(LineStore& store, Host& host) {
  for (int array = kRecordArray; array <= kScratchArray; ++array) {
    Status s = store.Release(array);
    if (s != kOk) {
      host.Fail(s, kReleaseStep);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view TitleName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

InteractiveResult CompareInteractive(const InteractiveRequest& request, LineStore& store,
                                     const MemoryProbe& memory, Host& host) {
  InteractiveResult result;
  result.file1_title = TitleName(request.file1);
  result.file2_title = TitleName(request.file2);
  if (host.aborted() || !ReleaseArrays(store, host)) return result;

  LoadedPair loaded;
  PairToLoad pair{request.file1, request.file2, request.settings, Flavour::kFullScreen, true};
  if (!LoadFilePair(pair, store, memory, host, loaded)) {
    result.memory_box = loaded.memory_box;
    return result;
  }
  result.file1_lines = loaded.n1;
  result.file2_lines = loaded.n - loaded.n1;
  result.longest_record = loaded.longest;

  EngineContext ctx(store, host, request.settings, loaded.layout, Flavour::kFullScreen);
  ctx.n1 = loaded.n1;
  ctx.n = loaded.n;
  ctx.longest = loaded.longest;
  if (!CompareLoaded(ctx)) return result;
  if (!CopyMarks(ctx, result.listings)) return result;
  host.ProgressStep();

  result.counters = ctx.counters;
  result.ratio_total = loaded.n + (result.listings.no_differences ? 1 : 0);
  result.ratio = InteractiveRatio(result.listings.delta_count, ctx.counters.moved, result.ratio_total);
  std::string current;
  if (result.listings.collision) {
    result.collision_box = kCollisionMessage;
    current = kNotRelated;
  }
  result.relatedness = Relatedness(result.ratio, Flavour::kFullScreen, current);
  result.compared = true;
  return result;
}

}  // namespace parvex
