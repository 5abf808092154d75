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

LineReader::LineReader(std::size_t first_size, std::size_t growth_step, FileSystem& files)
    : files_(&files), first_size_(first_size), growth_step_(growth_step), capacity_(first_size) {}

void LineReader::Close() {
  if (file_) (void)file_->Close();  // a file read to its end or abandoned
  file_.reset();
  buffer_.clear();
  buffer_.shrink_to_fit();
  begin_ = scanned_ = end_ = 0;
  end_seen_ = false;
  capacity_ = first_size_;
}

Status LineReader::Open(std::string_view path) {
  Close();
  mark_checked_ = false;
  mark_ = EncodingMark{};
  decoder_.reset();
  text_bytes_ = 0;
  consumed_ = 0;
  unread_ = range_end_ < 0 ? -1 : std::max<std::int64_t>(0, range_end_ - range_begin_);
  Status s = files_->OpenForReading(path, OpenMode::kRead, file_);
  if (s != kOk || range_begin_ == 0) return s;
  mark_checked_ = true;
  s = file_->Seek(range_begin_);
  if (s != kOk) Close();
  return s;
}

Status LineReader::ReadLine(std::string_view path, std::string_view& line) {
  line = {};
  if (!file_) {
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
      if (at + 1 - begin_ > capacity_) return NeedsRoom();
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
      if (held > capacity_) return NeedsRoom();
      line = TakeLine(end_, end_);
      return kOk;
    }
    // A line end found now would not fit either: let the caller grow first.
    if (held >= capacity_) return NeedsRoom();
    Status s = Fill();
    if (s != kOk) {
      Close();
      return s;
    }
  }
}

std::string_view LineReader::TakeLine(std::size_t line_end, std::size_t next) {
  std::string_view line(buffer_.data() + begin_, line_end - begin_);
  consumed_ += static_cast<std::int64_t>(next - begin_);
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

// The first bytes of the file: a mark is dropped, and a UTF-16 text decoded from here on.
void LineReader::TakeMark(std::size_t& got) {
  mark_checked_ = true;
  char* start = buffer_.data() + end_;
  mark_ = DetectEncoding(std::string_view(start, std::min(got, kLongestMark)));
  if (mark_.length == 0) return;
  got -= mark_.length;
  if (!mark_.decodes()) {
    std::memmove(start, start + mark_.length, got);
    return;
  }
  decoder_.emplace(mark_.encoding == TextEncoding::kUtf16Be);
  decoded_.clear();
  decoder_->Decode(std::string_view(start + mark_.length, got), decoded_);
  if (buffer_.size() - end_ < decoded_.size()) buffer_.resize(end_ + decoded_.size());
  std::memcpy(buffer_.data() + end_, decoded_.data(), decoded_.size());
  got = decoded_.size();
}

Status LineReader::ReadText(std::size_t& got) {
  std::size_t room = buffer_.size() - end_;
  if (!decoder_) {
    // A range read to its end reads as the end of the file.
    const std::size_t ask = unread_ < 0 ? room : std::min(room, static_cast<std::size_t>(unread_));
    got = 0;
    Status s = ask == 0 ? kOk : file_->Read(buffer_.data() + end_, ask, got);
    if (s == kOk && unread_ >= 0) unread_ -= static_cast<std::int64_t>(got);
    if (s == kOk && !mark_checked_) TakeMark(got);
    // A mark whose first piece gave no text yet (a lone half of a code unit) is not the end
    // of the file: the decoder reads on, and finishes what it holds.
    if (s != kOk || !decoder_ || got > 0) return s;
  }
  // The UTF-8 of a piece is at most 3/2 its size, and what the decoder held adds a little.
  raw_.resize((room - Utf16Decoder::kMostPendingBytes) * Utf16Decoder::kGrowthDenominator /
              Utf16Decoder::kGrowthNumerator);
  std::size_t raw_got = 0;
  decoded_.clear();
  do {  // a piece of one byte, or a lone high surrogate, gives no text yet
    Status s = file_->Read(raw_.data(), raw_.size(), raw_got);
    if (s != kOk) return s;
    if (raw_got == 0) {
      decoder_->Finish(decoded_);
    } else {
      decoder_->Decode(std::string_view(raw_.data(), raw_got), decoded_);
    }
  } while (raw_got > 0 && decoded_.empty());
  std::memcpy(buffer_.data() + end_, decoded_.data(), decoded_.size());
  got = decoded_.size();
  // A decoder that ended on a lone half gives its last character without reading more.
  if (raw_got == 0 && got > 0) end_seen_ = true;
  return kOk;
}

Status LineReader::Fill() {
  MakeRoomForBlock();
  std::size_t got = 0;
  Status s = ReadText(got);
  if (s != kOk) return s;
  text_bytes_ += static_cast<std::int64_t>(got);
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
