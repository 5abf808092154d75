// The service loop for a ServiceRequest of the shell: the views read the record array of the
// request's line store, F4 runs the request's option screen, and F6 the save and print service.
#pragma once

#include "shell/view_port.h"

namespace parvex {

void RunServicesFor(UiContext& ui, const ServiceRequest& request);

}  // namespace parvex
