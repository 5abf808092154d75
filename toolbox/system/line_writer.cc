// The buffered line writer.
#include "toolbox/system/line_writer.h"

namespace parvex {
namespace {

constexpr std::size_t kFlushThreshold = 1 << 16;  // bytes gathered before a block is written
constexpr std::string_view kLineEnd = "\r\n";

Status WriteStatus(Status system_status, std::size_t written, std::size_t asked) {
  if (IsDiskFull(system_status)) return kShortWrite;
  if (system_status != kOk) return system_status;
  return written < asked ? kShortWrite : kOk;
}

}  // namespace

LineWriter::~LineWriter() { (void)CloseWriter(); }  // a destructor has no one to tell

Status LineWriter::Open(std::string_view path, int mode) {
  if (mode == kWriteCreate) return files_->OpenForWriting(path, OpenMode::kCreate, file_);
  Status s = files_->OpenForWriting(path, mode == kWriteAppend ? OpenMode::kUpdateOrCreate : OpenMode::kUpdate, file_);
  if (s != kOk) return s;
  s = PositionForAppend();
  if (s != kOk) {
    (void)file_->Close();  // the positioning failure is the one reported
    file_.reset();
  }
  return s;
}

// Positions on the end-of-file byte that ends the file, so that it is overwritten; a file
// that does not end with one is appended to at its end.
Status LineWriter::PositionForAppend() {
  std::int64_t size = 0;
  Status s = file_->Size(size);
  if (s != kOk) return s;
  if (size == 0) return kOk;
  s = file_->Seek(size - 1);
  if (s != kOk) return s;
  char last = 0;
  std::size_t got = 0;
  s = file_->Read(&last, 1, got);
  if (s != kOk) return s;
  return file_->Seek(got == 1 && last == kEndOfFileByte ? size - 1 : size);
}

Status LineWriter::Flush() {
  if (pending_.empty()) return kOk;
  std::size_t written = 0;
  Status s = file_->Write(pending_.data(), pending_.size(), written);
  Status result = WriteStatus(s, written, pending_.size());
  pending_.clear();
  return result;
}

Status LineWriter::WriteLine(std::string_view path, std::string_view text, int mode) {
  if (!file_) {
    Status s = Open(path, mode);
    if (s != kOk) return s;
  }
  pending_.append(text);
  pending_.append(kLineEnd);
  return pending_.size() >= kFlushThreshold ? Flush() : kOk;
}

Status LineWriter::CloseWriter() {
  if (!file_) return kOk;
  pending_.push_back(kEndOfFileByte);
  Status s = Flush();
  Status closed = file_->Close();
  file_.reset();
  return s != kOk ? s : closed;
}

}  // namespace parvex
