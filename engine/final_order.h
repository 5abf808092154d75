// The last reordering of a comparison, which lays out the Composite at the end of the record
// array: records in the order of columns 1-9 (file, position, mark and the first two letters
// of the mark code) and then of their own line number. Done as a bucket pass over the
// positions rather than a sort, since almost every position holds one record.
#pragma once

#include "engine/engine_context.h"

namespace parvex {

bool PutInFinalOrder(EngineContext& ctx);

}  // namespace parvex
