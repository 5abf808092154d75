// Check, load, compare and list one command.
#include "cli/compare_command.h"

#include <new>

#include "cli/results_writer.h"
#include "engine/comparison.h"
#include "engine/file_pair_loader.h"
#include "engine/relatedness.h"
#include "input/memory_budget.h"
#include "input/same_bytes.h"
#include "input/verify_file.h"

namespace parvex {
namespace {

// Runs one command from file checks to listings and reports the result as a ComparisonOutcome.
// Both files are verified first; then byte-identical files take a short path if no Composite is
// wanted, and other pairs are loaded, compared and listed. Early returns leave compared unset, so
// a caller can tell a finished comparison from a refused or stopped one. The line store belongs to
// the caller and is shared by loading, comparing and listing.
constexpr std::size_t kErrorTextWidth = 80;

// Checks one file; a refusal is shown on the status line (and the console for a single
// command) and becomes the command's error text.
bool Verified(const std::string& path, const std::string& label, const CommandRequest& request,
              Host& host, ComparisonOutcome& outcome) {
  FileVerdict verdict = VerifyFile(path, host);
  // A valid file still gives false after an abort, and then no error text is set.
  if (verdict.valid() && !host.aborted()) return true;
  if (!verdict.valid()) {
    // With a label the message is rebuilt, so the user sees the label and not the path.
    if (!label.empty()) verdict.message = VerifyMessage(label, verdict.outcome);
    host.ReportFailure(verdict.message);
    if (!request.response_mode) host.PrintFailureLine(verdict.message);
    // Only the stored text is cut to the width; the host has already received the full message.
    outcome.error_text = verdict.message.substr(0, kErrorTextWidth);
  }
  return false;
}

}  // namespace

// response_mode is not taken from the settings and keeps its default here.
CommandRequest RequestFor(const RunSettings& settings) {
  CommandRequest request;
  request.file1 = settings.file1;
  request.file2 = settings.file2;
  request.label1 = settings.label1;
  request.label2 = settings.label2;
  request.compare = settings.compare;
  request.delta_wanted = settings.delta_wanted;
  request.composite_wanted = settings.composite_wanted;
  return request;
}

namespace {

// Byte-identical files: under every setting each line pairs with itself, so the Delta is
// empty; it is listed without loading either file.
ComparisonOutcome AnswerIdenticalFiles(const CommandRequest& request, LineStore& store, Host& host,
                                       ListingDestination& out) {
  ComparisonOutcome outcome;
  EngineContext ctx(store, host, request.compare, RecordLayout{}, Flavour::kCommandLine);
  // The Composite is fixed to false, which holds because the caller comes here only when none is
  // wanted.
  ResultsRequest results{request.delta_wanted, false, ""};
  if (request.delta_wanted && !WriteResults(ctx, results, out)) return outcome;
  // With no Delta wanted nothing is written, so an abort has to be asked for here.
  outcome.compared = !host.aborted();
  return outcome;
}

ComparisonOutcome CompareInMemory(const CommandRequest& request, LineStore& store,
                                  const MemoryProbe& memory, Host& host, ListingDestination& out) {
  ComparisonOutcome outcome;
  // The second file is not checked when the first is refused, so at most one refusal is reported.
  if (!Verified(request.file1, request.label1, request, host, outcome) ||
      !Verified(request.file2, request.label2, request, host, outcome)) {
    // A refusal aborts a single command; in response mode it is left to the outcome's error text.
    if (!request.response_mode) host.RequestAbort();
    return outcome;
  }
  if (!request.composite_wanted && SameBytes(request.file1, request.file2)) {
    return AnswerIdenticalFiles(request, store, host, out);
  }
  LoadedPair loaded;
  PairToLoad pair{request.file1, request.file2, request.compare, Flavour::kCommandLine, true,
                  request.label1, request.label2};
  if (!LoadFilePair(pair, store, memory, host, loaded)) return outcome;
  EngineContext ctx(store, host, request.compare, loaded.layout, Flavour::kCommandLine);
  ctx.n1 = loaded.n1;
  ctx.n = loaded.n;
  ctx.longest = loaded.longest;
  bool listings = request.delta_wanted || request.composite_wanted;
  // The comparison runs even when no listing is wanted, because the counters decide differences.
  if (!CompareLoaded(ctx, listings)) return outcome;
  ResultsRequest results{request.delta_wanted, request.composite_wanted, ""};
  // The ratio comes from the counters, so it must follow the comparison and precede the writing.
  results.relatedness = Relatedness(CommandLineRatio(ctx.counters, ctx.n), Flavour::kCommandLine, "");
  if (listings && !WriteResults(ctx, results, out)) return outcome;
  outcome.compared = true;
  outcome.differences = ctx.counters.removed + ctx.counters.added > 0;
  return outcome;
}

}  // namespace

ComparisonOutcome CompareCommand(const CommandRequest& request, LineStore& store,
                                 const MemoryProbe& memory, Host& host, ListingDestination& out) {
  try {
    return CompareInMemory(request, store, memory, host, out);
  } catch (const std::bad_alloc&) {
    // The store outlives the exception, so its memory is not freed by unwinding and is released
    // here before the failure is reported.
    store.ReleaseAll();
    host.PrintFailureLine(kNotEnoughMemoryLine);
    host.RequestAbort();
    return ComparisonOutcome{};
  }
}

}  // namespace parvex
