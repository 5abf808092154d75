// The file checks: look-up, size, and the first line of a 258-byte sample.
#include "input/verify_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "toolbox/system/file_handle.h"
#include "toolbox/system/path_info.h"

namespace parvex {
namespace {

constexpr std::size_t kSampleBuffer = 260;  // zero-filled before each check
constexpr std::size_t kSampleBytes = 258;   // at most this much of the file is read
constexpr std::int64_t kVoidSize = 2;       // a file of this size or less holds nothing useful
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

constexpr std::string_view kSizeStepCommandLine = "Verify";
constexpr std::string_view kSizeStepFullScreen = "DirService";
constexpr std::string_view kSampleStep = "VerifyFile";

using Sample = std::array<char, kSampleBuffer>;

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

// Reads up to count bytes of the file into sample; each failing step is reported.
void ReadSample(std::string_view name, std::size_t count, Sample& sample, Host& host) {
  FileHandle file;
  Status s = file.Open(name, OpenMode::kProbe);
  if (s != kOk) {
    host.Fail(s, kSampleStep);
    return;
  }
  std::size_t got = 0;
  s = file.ReadFully(sample.data(), count, got);
  if (s != kOk) host.Fail(s, kSampleStep);
  s = file.Close();
  if (s != kOk) host.Fail(s, kSampleStep);
}

// The first line of the sample ends at its first line feed, and a carriage return in that
// line may only stand directly before it.
bool StartsLikeText(const Sample& sample) {
  auto line_feed = std::find(sample.begin(), sample.end(), kLineFeed);
  if (line_feed == sample.end()) return false;
  auto line_end = line_feed;
  if (line_end != sample.begin() && *(line_end - 1) == kCarriageReturn) --line_end;
  return std::find(sample.begin(), line_end, kCarriageReturn) == line_end;
}

FileVerdict Check(std::string_view name, std::string_view size_step, Host& host) {
  PathInfo info;
  Status s = LookUpPath(name, info);
  if (s != kOk) {
    host.Fail(s, size_step);
    return Verdict(name, VerifyOutcome::kVoid);
  }
  if (info.kind == PathKind::kMissing) return Verdict(name, VerifyOutcome::kMissing);
  // A directory, FIFO or device has no size of an ordinary file: it counts as void, and is
  // never opened, so a FIFO without a writer cannot hold the check up.
  if (info.kind != PathKind::kRegular || info.size <= kVoidSize) {
    return Verdict(name, VerifyOutcome::kVoid);
  }
  Sample sample{};
  ReadSample(name, static_cast<std::size_t>(std::min<std::int64_t>(info.size, kSampleBytes)),
             sample, host);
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

FileVerdict VerifyFile(std::string_view name, Host& host) {
  return Check(name, kSizeStepCommandLine, host);
}

FileVerdict VerifyFile(std::string_view name, std::string_view other_name, Host& host) {
  if (!other_name.empty() && name == other_name) return Verdict(name, VerifyOutcome::kSameName);
  return Check(name, kSizeStepFullScreen, host);
}

}  // namespace parvex
