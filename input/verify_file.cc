// The file checks: look-up, size, and the first line of a 258-byte sample.
#include "input/verify_file.h"

#include <algorithm>
#include <string>
#include <cstdint>
#include <memory>

#include "input/text_encoding.h"

namespace parvex {
namespace {

constexpr std::size_t kSampleBytes = 258;   // at most this much of the file's text is checked
// Raw bytes read: a mark and enough UTF-16 code units for the sample.
constexpr std::size_t kRawSampleBytes = kLongestMark + 2 * kSampleBytes;
constexpr std::size_t kVoidSize = 2;        // a text this short holds no line but "c" LF
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

constexpr std::string_view kSizeStepCommandLine = "Verify";
constexpr std::string_view kSizeStepFullScreen = "DirService";
constexpr std::string_view kSampleStep = "VerifyFile";

std::string_view Ending(VerifyOutcome outcome) {
  switch (outcome) {
    case VerifyOutcome::kMissing: return " does not exist. ";
    case VerifyOutcome::kVoid: return " is void of valid data.";
    case VerifyOutcome::kNotText: return " is not a DOS ASCII file.";
    case VerifyOutcome::kSameName: return "  Filenames can not be the same.";
    case VerifyOutcome::kValid: break;
  }
  return "";
}

FileVerdict Verdict(std::string_view name, VerifyOutcome outcome) {
  FileVerdict verdict;
  verdict.outcome = outcome;
  if (outcome != VerifyOutcome::kValid) verdict.message = VerifyMessage(name, outcome);
  return verdict;
}

// Reads up to count bytes from the start of the file; each failing step is reported, and
// what was read before it is kept.
std::string ReadStart(std::string_view name, std::size_t count, Host& host, FileSystem& files) {
  std::string bytes(count, '\0');
  std::unique_ptr<ReadableFile> file;
  Status s = files.OpenForReading(name, OpenMode::kProbe, file);
  if (s != kOk) {
    host.Fail(s, kSampleStep);
    return {};
  }
  std::size_t got = 0;
  s = file->ReadFully(bytes.data(), count, got);
  if (s != kOk) host.Fail(s, kSampleStep);
  bytes.resize(got);
  s = file->Close();
  if (s != kOk) host.Fail(s, kSampleStep);
  return bytes;
}

// A text of one character and a line feed is a whole line; shorter texts hold none.
bool HoldsNoLine(std::string_view text) {
  if (text.size() > kVoidSize) return false;
  return !(text.size() == kVoidSize && text[1] == kLineFeed && text[0] != kCarriageReturn &&
           text[0] != kLineFeed);
}

// The first line of the sample ends at its first line feed, and a carriage return in that
// line may only stand directly before it.
bool StartsLikeText(std::string_view sample) {
  auto line_feed = std::find(sample.begin(), sample.end(), kLineFeed);
  if (line_feed == sample.end()) return false;
  auto line_end = line_feed;
  if (line_end != sample.begin() && *(line_end - 1) == kCarriageReturn) --line_end;
  return std::find(sample.begin(), line_end, kCarriageReturn) == line_end;
}

FileVerdict Check(std::string_view name, std::string_view size_step, Host& host, FileSystem& files) {
  PathInfo info;
  Status s = files.LookUp(name, info);
  if (s != kOk) {
    host.Fail(s, size_step);
    return Verdict(name, VerifyOutcome::kVoid);
  }
  if (info.kind == PathKind::kMissing) return Verdict(name, VerifyOutcome::kMissing);
  // A directory, FIFO or device has no size of an ordinary file: it counts as void, and is
  // never opened, so a FIFO without a writer cannot hold the check up.
  if (info.kind != PathKind::kRegular || info.size == 0) return Verdict(name, VerifyOutcome::kVoid);
  // The checks look at the text: after a byte-order mark, and in UTF-8 when it was UTF-16.
  const std::size_t count =
      static_cast<std::size_t>(std::min<std::int64_t>(info.size, kRawSampleBytes));
  std::string bytes = ReadStart(name, count, host, files);
  // Only a file read whole shows that it is too short to hold a line.
  const bool whole = static_cast<std::int64_t>(bytes.size()) == info.size;
  std::string text = DecodeText(bytes);
  if (whole && HoldsNoLine(text)) return Verdict(name, VerifyOutcome::kVoid);
  std::string_view sample = std::string_view(text).substr(0, kSampleBytes);
  return Verdict(name, StartsLikeText(sample) ? VerifyOutcome::kValid : VerifyOutcome::kNotText);
}

}  // namespace

std::string VerifyMessage(std::string_view name, VerifyOutcome outcome) {
  std::size_t length = name.find_last_not_of(' ');
  std::string_view trimmed = length == std::string_view::npos ? "" : name.substr(0, length + 1);
  std::string message = "File \"";
  message += trimmed;
  message += '"';
  message += Ending(outcome);
  return message;
}

FileVerdict VerifyFile(std::string_view name, Host& host, FileSystem& files) {
  return Check(name, kSizeStepCommandLine, host, files);
}

FileVerdict VerifyFile(std::string_view name, std::string_view other_name, Host& host, FileSystem& files) {
  if (!other_name.empty() && name == other_name) return Verdict(name, VerifyOutcome::kSameName);
  return Check(name, kSizeStepFullScreen, host, files);
}

}  // namespace parvex
