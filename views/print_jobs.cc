// The print loop with its retry and abort.
#include "views/print_jobs.h"

#include <string>

namespace parvex {
namespace {

// Sends the jobs as one byte stream and settles after each failure whether to resume, start a job
// over or stop. PrintJobs makes a pass with PrintAll, which has PrintJob send header, lines and
// form feed. kRetryJob repeats that one job and kAborted ends the pass. Finish closes each pass,
// and its failure can start another.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kReadLabel = "FileServ1";

enum class Outcome { kDone, kRetryJob, kAborted };

// Sends text until the printer has taken all of it; Esc counts as Retry.
bool SendWithRetry(LinePrinter& printer, std::string_view text, const ErrorChoice& choose) {
  while (!text.empty()) {
    PrintResult r = printer.PrintText(text);
    // Dropping the accepted part before the status is looked at lets a retry resume mid-text: with
    // 3 of the 7 characters of "  two\r\n" taken, the next call sends the other 4.
    text.remove_prefix(std::min<std::size_t>(static_cast<std::size_t>(r.count), text.size()));
    if (r.status == kOk) continue;
    if (choose(ErrorBoxKind::kPrinting) == kChoiceAbort) return false;
  }
  return true;
}

// A part of the header already accepted stays in the output, and a retried job follows it. Esc
// ends the print here, unlike in SendWithRetry.
Outcome PrintHeader(LinePrinter& printer, const ListingJob& job, const ErrorChoice& choose) {
  std::string header = JobHeaderLine(job.title);
  header.append(kLineEnd);
  if (printer.PrintText(header).status == kOk) return Outcome::kDone;
  return choose(ErrorBoxKind::kPrinting) == kChoiceRetry ? Outcome::kRetryJob
                                                          : Outcome::kAborted;
}

Outcome PrintJob(const ListingJob& job, ListingSource& source, LinePrinter& printer,
                 const ErrorChoice& choose, Host& host) {
  Outcome header = PrintHeader(printer, job, choose);
  if (header != Outcome::kDone) return header;
  std::string line;
  // An empty range, first above last, still gives a header and a form feed.
  for (std::int64_t i = job.first; i <= job.last; ++i) {
    Status s = source.ListingText(i, line);
    if (s != kOk) {
      host.Fail(s, kReadLabel);
      return Outcome::kAborted;
    }
    line.append(kLineEnd);
    if (!SendWithRetry(printer, line, choose)) return Outcome::kAborted;
  }
  const char form_feed = kFormFeed;
  return SendWithRetry(printer, std::string_view(&form_feed, 1), choose) ? Outcome::kDone
                                                                         : Outcome::kAborted;
}

bool PrintAll(const std::vector<ListingJob>& jobs, ListingSource& source, LinePrinter& printer,
              const ErrorChoice& choose, Host& host) {
  for (const ListingJob& job : jobs) {
    Outcome o = PrintJob(job, source, printer, choose, host);
    while (o == Outcome::kRetryJob) o = PrintJob(job, source, printer, choose, host);
    if (o == Outcome::kAborted) return false;
  }
  return true;
}

}  // namespace

bool PrintJobs(const std::vector<ListingJob>& jobs, ListingSource& source,
               LinePrinter& printer, const ErrorChoice& choose, Host& host) {
  for (;;) {
    bool whole = PrintAll(jobs, source, printer, choose, host);
    // Needed after an abort too, so that a command's input is closed and the command waited for;
    // the status is then ignored.
    Status finished = printer.Finish();
    if (!whole) return false;
    if (finished == kOk) return true;
    if (choose(ErrorBoxKind::kPrinting) != kChoiceRetry) return false;
  }
}

}  // namespace parvex
