// The comparison of two loaded files: identification, the walk and the final sort, and the
// relatedness verdict. The files must already stand in the record array (File1 at 1..n1,
// File2 at n1 + 1..n).
#pragma once

#include <string>

#include "engine/engine_context.h"

namespace parvex {

// Runs the engine on ctx's record array. Returns false when the run stopped (Esc answered
// Y, or a fatal error); the counters then mean nothing.
bool CompareLoaded(EngineContext& ctx, bool listings_wanted = true);

// The first element of the Composite after a comparison.
inline std::int64_t CompositeStart(const EngineContext& ctx) {
  return ctx.n1 - ctx.counters.removed + 1;
}

}  // namespace parvex
