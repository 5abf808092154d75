// The line reader: hands out the lines of one text file, one call at a time, keeping the file
// open from the first line to the end.
//
// A line ends at a line feed; a carriage return directly before it is not part of the line,
// one anywhere else stays in the text. A byte 26 ends the text, and a last line without a line
// end still counts. The reader works within a capacity that the caller sets (first size, then
// Grow): a line whose bytes up to and including its line feed exceed the capacity gives
// kReadNeedsRoom, and the caller grows the capacity and calls again. The file is read in large
// blocks and every byte is searched once, so the time is linear in the file's size however
// long its lines are.
//
// A byte-order mark at the start of the file is looked at first (text_encoding.h): a UTF-8
// mark is dropped, and the text of a UTF-16 file is turned into UTF-8 as it is read, so that
// lines, their lengths and the capacity are those of the UTF-8 text. A capacity may be capped
// (SetMost): a line that needs more gives kReadTooLong and is never held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/text_encoding.h"
#include "toolbox/system/file_system.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr Status kReadNeedsRoom{Module::kLineReader, 8};   // no line end fits the capacity: Grow, then call again
constexpr Status kReadEndOfFile{Module::kLineReader, 11};  // no more lines; the file has been closed
constexpr Status kReadTooLong{Module::kLineReader, 12};    // a line needs more than the capped capacity

// Where a line starts in a file: its first byte and its line number.
struct LineStart {
  std::int64_t offset = 0;
  std::int64_t line = 1;
  bool operator==(const LineStart&) const = default;
};

class LineReader {
 public:
  // The files are those of files (the real file system unless told).
  LineReader(std::size_t first_size, std::size_t growth_step, FileSystem& files = PosixFileSystem());

  // The next line of the file at path (the path counts only when no file is open: the first
  // call opens it). Status kOk with the line in line (valid until the next call), or
  // kReadNeedsRoom, kReadEndOfFile, or a system error after which the file is closed.
  Status ReadLine(std::string_view path, std::string_view& line);
  // Adds the growth step to the capacity.
  void Grow() { capacity_ += growth_step_; }
  // Caps the capacity: a line whose bytes exceed most gives kReadTooLong instead of
  // kReadNeedsRoom (the file stays open; Close it).
  void SetMost(std::size_t most) { most_ = most; }
  // Closes the file if one is open and forgets all state; the capacity is the first size again.
  void Close();
  // Reads only bytes begin..end of the next file opened (end -1: to its end), the byte at
  // begin taken for the start of a line; a file read from past its start is looked at for no
  // mark, so a range is for a file without one.
  void SetRange(std::int64_t begin, std::int64_t end) {
    range_begin_ = begin;
    range_end_ = end;
  }

  std::size_t capacity() const { return capacity_; }
  bool is_open() const { return file_ != nullptr; }
  // The mark of the file read last, and the bytes of text it gave (after its mark, in UTF-8
  // when it was decoded; bytes after a byte 26 in the same block included). Kept after the
  // file is closed, until the next one is opened.
  EncodingMark mark() const { return mark_; }
  std::int64_t text_bytes() const { return text_bytes_; }
  // Bytes of text taken up by the lines handed out so far, their line ends included: where
  // the next line starts, counted from the first byte read.
  std::int64_t consumed() const { return consumed_; }
  // Whether the text is known to end where the lines handed out so far end (its end, or a
  // byte 26, already read).
  bool at_text_end() const { return end_seen_ && begin_ >= end_; }

 private:
  Status Open(std::string_view path);
  // Reads one block behind the held bytes; sets end_seen_ at the end of the file or at a 26.
  Status Fill();
  void MakeRoomForBlock();
  std::string_view TakeLine(std::size_t line_end, std::size_t next);
  // kReadNeedsRoom, or kReadTooLong once the capacity has reached its cap.
  Status NeedsRoom() const { return capacity_ >= most_ ? kReadTooLong : kReadNeedsRoom; }
  // Reads into the free space behind the held bytes, decoding when the file asks for it;
  // got: bytes of text added.
  Status ReadText(std::size_t& got);
  void TakeMark(std::size_t& got);

  FileSystem* files_;
  std::unique_ptr<ReadableFile> file_;  // null when no file is open
  std::size_t first_size_;
  std::size_t growth_step_;
  std::size_t capacity_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // first byte of the next line
  std::size_t scanned_ = 0;  // bytes before this were searched for a line feed
  std::size_t end_ = 0;      // end of the bytes held
  bool end_seen_ = false;
  std::size_t most_ = std::numeric_limits<std::size_t>::max();
  bool mark_checked_ = false;
  EncodingMark mark_;
  std::optional<Utf16Decoder> decoder_;
  std::string raw_;      // undecoded bytes of one read
  std::string decoded_;  // their UTF-8
  std::int64_t text_bytes_ = 0;
  std::int64_t consumed_ = 0;
  std::int64_t range_begin_ = 0;
  std::int64_t range_end_ = -1;
  std::int64_t unread_ = -1;  // bytes of the range still to read; -1: to the end of the file
};

}  // namespace parvex
