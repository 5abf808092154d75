// The two programs read files with different buffer sizes and end expanded tab lines
// differently; Flavour names the program and FlavourSizes gives its figures.
#pragma once

#include <cstddef>

#include "toolbox/system/expand_tabs.h"

namespace parvex {

enum class Flavour {
  kCommandLine,  // ParvexCL
  kFullScreen,   // Parvex
};

struct FlavourSizes {
  std::size_t reader_first_size;   // line reader buffer at the start of a load
  std::size_t reader_growth_step;  // added each time a line does not fit
  std::size_t tab_field_size;      // field of the tab expansion
  TabEndRule tab_rule;
};

constexpr FlavourSizes SizesFor(Flavour flavour) {
  return flavour == Flavour::kCommandLine
             ? FlavourSizes{4096, 256, 1024, TabEndRule::kTrimBlanks}
             : FlavourSizes{16384, 1024, 250, TabEndRule::kKeepLineLength};
}

// The pre-scan starts both programs' readers at this size.
constexpr std::size_t kScanReaderFirstSize = 4096;

}  // namespace parvex
