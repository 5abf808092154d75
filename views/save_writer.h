// Writing the jobs of a save: one file per job, its header line, its listing lines, each
// ended by CR LF, and one end-of-file byte (1Ah) after the last. Every line goes to the file
// as it is written, so a failure is met at the line it belongs to: the disk error box then
// offers Retry (the rest of that line is written again; a failed header creates the file
// anew) and Abort. An aborted job's file is closed with its end-of-file byte.
#pragma once

#include <vector>

#include "toolbox/system/file_system.h"
#include "toolbox/system/host.h"
#include "views/save_jobs.h"

namespace parvex {

// Writes the jobs in order. A line that cannot be read goes to the fatal-error box as
// "FileServ2" and a file that cannot be closed as "FileServ3"; either ends the save. Returns
// true when every job was written whole. The files are written through files.
bool WriteJobs(const std::vector<ListingJob>& jobs, ListingSource& source,
               const ErrorChoice& choose, Host& host, FileSystem& files = PosixFileSystem());

}  // namespace parvex
