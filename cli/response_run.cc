// The run of a response file.
#include "cli/response_run.h"

#include <string>
#include <vector>

#include "cli/cli_host.h"
#include "cli/response_command.h"
#include "cli/response_file.h"
#include "cli/response_name.h"
#include "input/verify_file.h"

namespace parvex {
namespace {

// The checks of the name and the file, and the reading of its commands. False when the run
// must end (the reason shown on host).
bool TakeCommands(const CommandLine& line, CliHost& host, ResponseName& name,
                  std::vector<std::string>& commands) {
  name = TakeResponseName(line);
  if (!name.ok()) {
    host.ReportFailure(name.failure);
    return false;
  }
  FileVerdict verdict = VerifyFile(name.path, host);
  if (!verdict.valid()) {
    host.ReportFailure(kResponseOpenFailure);
    return false;
  }
  return !host.aborted() && ReadResponseFile(name.path, name.name, host, commands);
}

}  // namespace

ResponseRunResult RunResponseFile(const CommandLine& line, Console& console, KeyInput& keys,
                                  LineStore& store) {
  ResponseRunResult result;
  ResponseName name;
  std::vector<std::string> commands;
  {
    CliHost host(console, keys);
    host.AttachStore(&store);
    if (!TakeCommands(line, host, name, commands)) {
      result.aborted = true;
      result.all_ran = false;
      return result;
    }
  }
  ErrorFile errors(ErrorFileName(name.name));
  const RunFiles run_files{name.path, errors.path()};
  OutputSuffix suffix;
  for (const std::string& command : commands) {
    CliHost host(console, keys);
    host.AttachStore(&store);
    ResponseCommandResult ran = RunResponseCommand(command, run_files, suffix, errors, host, store);
    if (!ran.ran) result.all_ran = false;
    if (ran.differences) result.any_differed = true;
    if (host.aborted()) {
      result.aborted = true;
      break;
    }
  }
  return result;
}

}  // namespace parvex
