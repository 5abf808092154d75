// The single command: its files compared and listed on the console.
#include "cli/single_command.h"

#include "cli/compare_command.h"

namespace parvex {

CommandOutcome RunSingleCommand(const RunSettings& settings, CliHost& host, LineStore& store) {
  CommandRequest request = RequestFor(settings);
  CliConsoleDestination console(host);
  ComparisonOutcome result = CompareCommand(request, store, store.memory(), host, console);
  CommandOutcome outcome;
  outcome.ran = result.compared && !host.aborted();
  outcome.differences = result.differences;
  return outcome;
}

}  // namespace parvex
