// How a loaded line is cleaned before it becomes a record: a leading line number removed
// (option L) and letters folded to upper case (option NC). Tab expansion is ExpandTabs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parvex {

// The line without its leading line number. The first word is the text up to the first blank
// (the whole line when it has none); when the number at its start (an optional sign and the
// digits that follow; none reads as zero) is not zero, the word goes and the line is kept from
// that blank on. A word that reads as zero, and a line that begins with a blank, stay.
std::string_view StripLineNumber(std::string_view line);

// Folds a to z to A to Z in place; every other byte stays.
void UpperCaseLetters(std::string& text);
void UpperCaseLetters(char* text, std::size_t length);

}  // namespace parvex
