// The 80-character message field of the listings and the status line.
#include "cli/listing_destination.h"

namespace parvex {
namespace {

constexpr std::size_t kFieldWidth = 80;

}  // namespace

std::string Field80(std::string_view text) {
  std::string field(text.substr(0, kFieldWidth));
  field.resize(kFieldWidth, ' ');
  return field;
}

}  // namespace parvex
