// Whether text for the user's terminal is to be written in UTF-8, as the locale says.
#pragma once

namespace parvex {

// Asks the locale of the environment (LC_ALL, LC_CTYPE, LANG) for its codeset; true for
// UTF-8. The program's own locale is left as it was.
bool LocaleUsesUtf8();

}  // namespace parvex
