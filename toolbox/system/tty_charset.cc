// The locale's codeset through setlocale and nl_langinfo.
#include "toolbox/system/tty_charset.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>

namespace parvex {

// Switches LC_CTYPE to the environment's locale just long enough to read its codeset name, then
// puts the former locale back.
bool LocaleUsesUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, since a later setlocale call may overwrite the string returned here.
  std::string previous = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = ::nl_langinfo(CODESET);
    utf8 = codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

}  // namespace parvex
