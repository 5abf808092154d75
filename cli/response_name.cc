// The response file name and its checks.
#include "cli/response_name.h"

namespace parvex {
namespace {

bool EndsName(char c) { return c == ' ' || c == '\t' || c == '\0'; }

bool AllBlanks(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

ResponseName TakeResponseName(const CommandLine& line) {
  ResponseName result;
  const std::size_t at = line.first_at;
  // line.first_at must be the index of an "@", so call this only in response mode. An "@" at index
  // 0 has no character before it to check.
  if (at > 0 && line.text[at - 1] != ' ') {
    result.failure = kResponseFormatFailure;
    return result;
  }
  std::string remainder = line.text.substr(at + 1);
  for (char c : remainder) {
    if (EndsName(c)) break;
    if (kResponseNameCharacters.find(c) == std::string_view::npos) {
      // Emptying remainder makes the blank check below report the failure. For "@res*p"
      // result.name still holds "res", so callers must test ok() before using the name.
      remainder.clear();
      break;
    }
    result.name += c;
  }
  if (AllBlanks(remainder)) {
    result.failure = kResponseNameFailure;
    return result;
  }
  result.path = remainder;
  return result;
}

}  // namespace parvex
