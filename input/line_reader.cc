// The line reader over a growing buffer: lines are cut out in place, the bytes left of a
// partial line move to the front only when that costs less than what was consumed before
// them, and the buffer doubles when a line needs more.
#include "input/line_reader.h"

#include <algorithm>
#include <cstring>

namespace parvex {
namespace {

constexpr std::size_t kReadBlock = 1 << 16;  // the least a read asks for
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfText = 26;

}  // namespace

LineReader::LineReader(std::size_t first_size, std::size_t growth_step)
    : first_size_(first_size), growth_step_(growth_step), capacity_(first_size) {}

void LineReader::Close() {
  file_.Close();
  buffer_.clear();
  buffer_.shrink_to_fit();
  begin_ = scanned_ = end_ = 0;
  end_seen_ = false;
  capacity_ = first_size_;
}

Status LineReader::Open(std::string_view path) {
  Close();
  return file_.Open(path, OpenMode::kRead);
}

Status LineReader::ReadLine(std::string_view path, std::string_view& line) {
  line = {};
  if (!file_.is_open()) {
    Status s = Open(path);
    if (s != kOk) return s;
  }
  for (;;) {
    const char* base = buffer_.data();
    const void* found =
        end_ > scanned_ ? std::memchr(base + scanned_, kLineFeed, end_ - scanned_) : nullptr;
    if (found != nullptr) {
      std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - base);
      scanned_ = at;
      if (at + 1 - begin_ > capacity_) return kReadNeedsRoom;
      std::size_t line_end = at > begin_ && base[at - 1] == kCarriageReturn ? at - 1 : at;
      line = TakeLine(line_end, at + 1);
      return kOk;
    }
    scanned_ = end_;
    std::size_t held = end_ - begin_;
    if (end_seen_) {
      if (held == 0) {
        Close();
        return kReadEndOfFile;
      }
      if (held > capacity_) return kReadNeedsRoom;
      line = TakeLine(end_, end_);
      return kOk;
    }
    // A line end found now would not fit either: let the caller grow first.
    if (held >= capacity_) return kReadNeedsRoom;
    Status s = Fill();
    if (s != kOk) {
      Close();
      return s;
    }
  }
}

std::string_view LineReader::TakeLine(std::size_t line_end, std::size_t next) {
  std::string_view line(buffer_.data() + begin_, line_end - begin_);
  begin_ = scanned_ = next;
  return line;
}

void LineReader::MakeRoomForBlock() {
  if (buffer_.size() - end_ >= kReadBlock) return;
  std::size_t held = end_ - begin_;
  // Moving the partial line is paid for by the consumed bytes in front of it.
  if (begin_ > 0 && begin_ >= held) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, held);
    scanned_ -= begin_;
    end_ = held;
    begin_ = 0;
    if (buffer_.size() - end_ >= kReadBlock) return;
  }
  buffer_.resize(std::max(buffer_.size() * 2, end_ + kReadBlock));
}

Status LineReader::Fill() {
  MakeRoomForBlock();
  std::size_t got = 0;
  Status s = file_.Read(buffer_.data() + end_, buffer_.size() - end_, got);
  if (s != kOk) return s;
  if (got == 0) {
    end_seen_ = true;
    return kOk;
  }
  const void* stop = std::memchr(buffer_.data() + end_, kEndOfText, got);
  if (stop != nullptr) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
    end_seen_ = true;
  } else {
    end_ += got;
  }
  return kOk;
}

}  // namespace parvex
