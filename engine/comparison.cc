// The order of the engine's phases.
#include "engine/comparison.h"

#include "engine/change_detection.h"
#include "engine/identify.h"
#include "toolbox/system/freed_memory.h"

namespace parvex {

bool CompareLoaded(EngineContext& ctx, bool listings_wanted) {
  ctx.counters = {};
  ctx.last_call = {};
  ctx.warnings.clear();
  ctx.too_many_warnings = false;
  GiveFreedMemoryBack();  // what loading freed, before the key groups take their tables
  bool identified = IdentifyLines(ctx);
  GiveFreedMemoryBack();  // the key groups' tables, before the walk and the final order
  if (!identified) return false;
  ctx.host.ProgressStep();
  if (!listings_wanted) return true;
  if (!DetectChanges(ctx)) return false;
  ctx.host.ProgressStep();
  return true;
}

}  // namespace parvex
