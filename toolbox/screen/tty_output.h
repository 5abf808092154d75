// Byte sinks for the command-line program's standard output and standard error: a buffered
// sink over a file descriptor, and an in-memory one that tests read back.
//
// FdSink gathers bytes in one large block and writes the block when it is full, on Flush and
// when it is destroyed, so that millions of listing lines cost few system calls.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
};

class FdSink : public ByteSink {
 public:
  static constexpr std::size_t kDefaultBlock = 1 << 20;  // 1 MiB between system calls
  // Writes of a sixteenth of the block or more go to the descriptor as they are, after what
  // the block holds: copying them into it would cost more than the system call saved.
  static constexpr std::size_t kDirectShare = 16;

  explicit FdSink(int fd, std::size_t block = kDefaultBlock);
  ~FdSink() override;
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  void Write(std::string_view bytes) override;
  void Flush() override;
  // True once a write failed for a reason other than an interruption; later output is dropped.
  bool failed() const { return status_ != kOk; }
  // The status of the first failed write (kOk while none failed).
  Status status() const { return status_; }

 private:
  std::size_t DirectFrom() const { return std::max<std::size_t>(block_ / kDirectShare, 1); }

  int fd_;
  std::size_t block_;
  std::string buffer_;
  Status status_ = kOk;
};

// Keeps everything written; Flush only counts, so tests can see that a flush happened.
class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  void Flush() override { ++flushes; }
  std::string text;
  int flushes = 0;
};

}  // namespace parvex
