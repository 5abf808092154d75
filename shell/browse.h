// Browsing one or two files: both loaded unchanged into the record array (File2's lines first,
// or the placeholder line when there is no File2), the windows fitted to them, and the views
// shown over them until the user leaves.
#pragma once

#include "shell/program_context.h"

namespace parvex {

void Browse(ProgramContext& program);

}  // namespace parvex
