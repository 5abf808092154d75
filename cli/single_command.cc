// The single command until the comparison is wired in: it reports identical files.
#include "cli/single_command.h"

namespace parvex {

CommandOutcome RunSingleCommand(const RunSettings&, CliHost&, LineStore&) {
  CommandOutcome outcome;
  outcome.ran = true;
  outcome.differences = false;
  return outcome;
}

}  // namespace parvex
