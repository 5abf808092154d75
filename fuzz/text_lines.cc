// Splitting a whole text into lines.
#include "fuzz/text_lines.h"

namespace parvex::fuzzing {
namespace {

// Cuts a whole byte string into lines or NUL-separated pieces with plain searches, keeping no
// state between calls. For lines, the text is first cut at the end byte, so line ends after that
// byte are not seen.
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfText = 26;

}  // namespace

std::string_view TextBeforeEndByte(std::string_view bytes) {
  // Without an end byte find gives npos, and substr then takes everything.
  return bytes.substr(0, bytes.find(kEndOfText));
}

std::vector<std::string> LinesByLineEnds(std::string_view bytes) {
  std::string_view text = TextBeforeEndByte(bytes);
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find(kLineFeed);
    if (end == std::string_view::npos) {
      // The unfinished last line keeps a final carriage return: "a\nb\r" gives "a" and "b\r".
      lines.emplace_back(text);
      break;
    }
    std::string_view line = text.substr(0, end);
    // Only one goes: "a\r\r\n" gives "a\r".
    if (!line.empty() && line.back() == kCarriageReturn) line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> SplitAtNul(std::string_view bytes) {
  std::vector<std::string> args;
  std::size_t at = 0;
  for (;;) {
    std::size_t end = bytes.find('\0', at);
    args.emplace_back(bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    // There is one piece more than there are NULs, so empty input gives one empty string. After a
    // NUL at the very end, at equals the size, which substr still accepts.
    if (end == std::string_view::npos) return args;
    at = end + 1;
  }
}

}  // namespace parvex::fuzzing
