// The walk over both files in step. At each place where the current lines differ it
// classifies the two lines and the lines after them and a fixed decision table picks a local
// repair: delete, insert, a changed pair, a gap paired by words, or a crossed block. At the
// end the record array is sorted once more so that it holds the Composite at its end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_context.h"

namespace parvex {

// ProcBlock over the whole array and the final sort. Returns false when the run stopped.
bool DetectChanges(EngineContext& ctx);

// The searches as plain scans of the records, each record examined counted in search_work.
// The walk asks its index instead (engine/walk_index.h) unless ctx.scan_searches is set.
std::int64_t AnyMatch(EngineContext& ctx, std::int64_t start, std::int64_t limit);
std::int64_t NxtMatchAt(EngineContext& ctx, std::int64_t start, std::int64_t limit);
std::int64_t GetContigBlk(EngineContext& ctx, std::int64_t start, const std::string& record,
                          std::int64_t limit);

}  // namespace parvex
