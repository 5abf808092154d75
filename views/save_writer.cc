// The save's writing loop with its retry and abort.
#include "views/save_writer.h"

#include <memory>
#include <string>

#include "toolbox/system/file_system.h"

namespace parvex {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfFile = 0x1A;
constexpr std::string_view kReadLabel = "FileServ2";
constexpr std::string_view kCloseLabel = "FileServ3";

enum class Outcome { kDone, kRetryJob, kAborted };

// Writes bytes, asking again after each failure until they are all out or the user aborts.
bool WriteWithRetry(WritableFile& file, std::string_view bytes, const ErrorChoice& choose) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    Status s = file.Write(bytes.data(), bytes.size(), written);
    bytes.remove_prefix(written);
    if (s == kOk) continue;
    if (choose(ErrorBoxKind::kDisk) == kChoiceAbort) return false;
  }
  return true;
}

// Creates the job's file (file is set on kDone) and writes its header line.
Outcome WriteHeader(FileSystem& files, std::unique_ptr<WritableFile>& file, const ListingJob& job,
                    const ErrorChoice& choose) {
  std::string header = JobHeaderLine(job.title);
  header.append(kLineEnd);
  std::size_t written = 0;
  file.reset();
  Status s = files.OpenForWriting(job.file_name, OpenMode::kCreate, file);
  if (s == kOk) s = file->Write(header.data(), header.size(), written);
  if (s == kOk) return Outcome::kDone;
  if (file) (void)file->Close();  // the failure to report is the one above
  file.reset();
  return choose(ErrorBoxKind::kDisk) == kChoiceRetry ? Outcome::kRetryJob : Outcome::kAborted;
}

// Writes the listing lines of job; false when the save must stop.
bool WriteLines(WritableFile& file, const ListingJob& job, ListingSource& source,
                const ErrorChoice& choose, Host& host) {
  std::string line;
  for (std::int64_t i = job.first; i <= job.last; ++i) {
    Status s = source.ListingText(i, line);
    if (s != kOk) {
      host.Fail(s, kReadLabel);
      return false;
    }
    line.append(kLineEnd);
    if (!WriteWithRetry(file, line, choose)) return false;
  }
  return true;
}

bool CloseWithEndByte(WritableFile& file, Host& host) {
  std::size_t written = 0;
  Status s = file.Write(&kEndOfFile, 1, written);
  Status closed = file.Close();
  if (s == kOk) s = closed;
  if (s != kOk) host.Fail(s, kCloseLabel);
  return s == kOk;
}

}  // namespace

bool WriteJobs(const std::vector<ListingJob>& jobs, ListingSource& source,
               const ErrorChoice& choose, Host& host, FileSystem& files) {
  for (const ListingJob& job : jobs) {
    std::unique_ptr<WritableFile> file;
    Outcome header = WriteHeader(files, file, job, choose);
    while (header == Outcome::kRetryJob) header = WriteHeader(files, file, job, choose);
    if (header == Outcome::kAborted) return false;
    bool whole = WriteLines(*file, job, source, choose, host);
    if (!CloseWithEndByte(*file, host) || !whole) return false;
  }
  return true;
}

}  // namespace parvex
