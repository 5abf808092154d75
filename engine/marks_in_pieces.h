// Delete and Insert of long runs of records on the worker threads: each piece marks its own
// records in place, the deletions numbered as one pass in element order would number them, and
// the walk's index is told of every record marked, in element order, once the pieces are done.
#pragma once

#include <cstdint>

#include "engine/engine_context.h"

namespace parvex {

// Marks File1 elements first..last as Delete with mark_ticked does, on the threads. False, with
// nothing changed, for a run too short for it (or one thread), or one holding a record that is
// not a whole record; the caller then marks the run one record at a time.
bool DeleteInPieces(EngineContext& ctx, std::int64_t first, std::int64_t position, std::int64_t last);
// The same for Insert of File2 elements first..last.
bool InsertInPieces(EngineContext& ctx, std::int64_t first, std::int64_t last);

}  // namespace parvex
