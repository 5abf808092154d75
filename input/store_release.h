// Giving back the arrays of a comparison or a browse (the record array, array 2 and the run
// scratch array) when the user leaves the views, before a new load and at the end of the
// full-screen program. A failure goes to Host::Fail as "ReleaseMem".
#pragma once

#include "input/line_store.h"
#include "toolbox/system/host.h"

namespace parvex {

// Returns false when a release failed (host.aborted() is then set).
bool ReleaseRunArrays(LineStore& store, Host& host);

}  // namespace parvex
