// The first half of a comparison: equal lines are brought together by sorting the record
// array into text order, repeated lines are paired occurrence by occurrence (the k-th in
// File1 with the k-th in File2), and every record is marked paired (tick and partner number),
// ambiguous (tick only: the line occurs in both files, in different numbers) or left alone.
// The array ends in file order.
#pragma once

#include <cstdint>

#include "engine/engine_context.h"

namespace parvex {

// The whole identification: text sort, idblock, second sort and RemoveTags when a run was
// tagged, MarkBlk, and the file-order sort. Returns false when the run stopped.
bool IdentifyLines(EngineContext& ctx);

// The steps, for tests.
struct RunCount {
  int result = 0;            // k when both files hold the line k times, -1 one file only, 0 else
  std::int64_t last = 0;     // the run's last element
};
RunCount NumberMatches(EngineContext& ctx, std::int64_t start);
bool TagRuns(EngineContext& ctx, bool& found);      // idblock
bool RemoveTags(EngineContext& ctx);
bool MarkBlk(EngineContext& ctx, std::int64_t first, std::int64_t last);

}  // namespace parvex
