// The full-screen program's comparison driver.
#include "listing/interactive_comparison.h"

#include <algorithm>

#include "engine/comparison.h"
#include "engine/file_pair_loader.h"
#include "engine/relatedness.h"
#include "input/store_release.h"

namespace parvex {

// The result is a view into path, so it is valid only as long as the string behind path.
// "src/a.txt" gives "a.txt", and a path ending in "/" gives an empty name.
std::string_view TitleName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Each early return leaves compared false but keeps the titles, which are set before the first
// step that can fail.
InteractiveResult CompareInteractive(const InteractiveRequest& request, LineStore& store,
                                     const MemoryProbe& memory, Host& host) {
  InteractiveResult result;
  result.file1_title = TitleName(request.label1.empty() ? request.file1 : request.label1);
  result.file2_title = TitleName(request.label2.empty() ? request.file2 : request.label2);
  if (host.aborted() || !ReleaseRunArrays(store, host)) return result;

  LoadedPair loaded;
  PairToLoad pair{request.file1,        request.file2,  request.settings, Flavour::kFullScreen,
                  true,                 request.label1, request.label2};
  if (!LoadFilePair(pair, store, memory, host, loaded)) {
    // Copied out before returning, because loaded ends with this call.
    result.memory_box = loaded.memory_box;
    return result;
  }
  result.file1_lines = loaded.n1;
  // loaded.n counts both files: with n 100 and n1 40, File2 has 60 lines.
  result.file2_lines = loaded.n - loaded.n1;
  // The views and the listings show records in the listed layout.
  const std::int64_t listed_longest =
      loaded.longest - loaded.layout.overhead() + loaded.layout.listed_overhead();
  result.longest_record = listed_longest;

  EngineContext ctx(store, host, request.settings, loaded.layout, Flavour::kFullScreen);
  // The engine gets the length in the loaded layout, not listed_longest, since it works on the
  // records as stored.
  ctx.n1 = loaded.n1;
  ctx.n = loaded.n;
  ctx.longest = loaded.longest;
  if (!CompareLoaded(ctx)) return result;
  if (!CopyMarks(ctx, result.listings)) return result;
  host.ProgressStep();

  result.counters = ctx.counters;
  // A listing line is its record without the file column and the trailer.
  result.longest_line = listed_longest - 1 - loaded.layout.Listed().trailer_length();
  if (result.listings.no_differences) {
    std::string_view line = NoDifferencesLine(loaded.longest, loaded.layout);
    // The message may be longer than any line of the files, so buffers sized without it could be
    // too short.
    result.longest_line = std::max<std::int64_t>(result.longest_line, static_cast<std::int64_t>(line.size()) - 1);
  }
  result.ratio_total = loaded.n + (result.listings.no_differences ? 1 : 0);
  // With 30 Delta lines, 10 of them moved, and a total of 100, the ratio is 0.2, which is not
  // above 0.25.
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
