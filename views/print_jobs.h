// Printing the jobs: for each job its header line, its listing lines, each followed by CR LF,
// then a form feed. A failure opens the printing error box: at the header Retry prints the
// job again from its header; at a line or the form feed Retry and Esc send again what the
// printer did not take; Abort stops at once (no form feed follows).
#pragma once

#include <vector>

#include "toolbox/system/host.h"
#include "views/print_port.h"
#include "views/save_jobs.h"

namespace parvex {

constexpr char kFormFeed = 12;

// Prints the jobs in order. A line that cannot be read goes to the fatal-error box as
// "FileServ1" and ends the print. A print command that fails when it ends opens the error
// box too: Retry prints every job again. Returns true when everything was printed.
bool PrintJobs(const std::vector<ListingJob>& jobs, ListingSource& source,
               LinePrinter& printer, const ErrorChoice& choose, Host& host);

}  // namespace parvex
