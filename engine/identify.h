// The first half of a comparison: every line is looked up in the other file. A line that
// occurs equally often in both files is paired occurrence by occurrence (the k-th in File1
// with the k-th in File2) and both records get the tick and the partner's line number; a line
// that occurs in both files in different numbers is ambiguous (tick only); a line of one file
// only, and a blank line while blank lines are ignored, is left alone. The record array stays
// in file order.
#pragma once

#include "engine/engine_context.h"

namespace parvex {

// Returns false when the run stopped (Esc answered Y, or a fatal error).
bool IdentifyLines(EngineContext& ctx);

}  // namespace parvex
