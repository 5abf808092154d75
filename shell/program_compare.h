// Comparing the two chosen files: the interactive comparison, its boxes (too little memory, a
// Delta that could not be gathered whole, the relatedness warning), and the views shown over
// the Composite and the Delta until the user leaves.
#pragma once

#include "shell/program_context.h"

namespace parvex {

void CompareChosenFiles(ProgramContext& program);

}  // namespace parvex
