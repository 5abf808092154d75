// Helpers shared by the consoles.
#include "cli/console.h"

#include "toolbox/screen/cp437.h"

namespace parvex {

void SoundTwoTones(Console& console) {
  console.Tone(kHighTone, kAlarmTicks);
  console.Tone(kLowTone, kAlarmTicks);
}

std::string StatusField(std::string_view text) {
  std::string field(text.substr(0, kStatusWidth));
  field.resize(kStatusWidth, ' ');
  return field;
}

// With utf8 unset or no mark bytes, the text comes back as it is; otherwise only the leading marks
// go through Cp437ToUtf8.
std::string ConsoleBytes(std::string_view text, std::size_t cp437_bytes, bool utf8) {
  if (!utf8 || cp437_bytes == 0) return std::string(text);
  // Holds the count to the text's length, because substr below throws when its start lies past the
  // end.
  std::size_t marks = cp437_bytes < text.size() ? cp437_bytes : text.size();
  std::string bytes = Cp437ToUtf8(text.substr(0, marks));
  bytes.append(text.substr(marks));
  return bytes;
}

}  // namespace parvex
