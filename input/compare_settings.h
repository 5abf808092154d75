// The comparison settings that change how lines are loaded and compared.
#pragma once

namespace parvex {

struct CompareSettings {
  bool case_sensitive = true;        // off under /NC: records are stored upper-cased
  bool ignore_line_numbers = false;  // /L: a leading line number is removed
  bool expand_tabs = false;          // /Ex
  int tab_length = 8;                // 1 to 8
  bool blank_lines_ignored = true;   // off under /SB
  int block_size = 5;                // /Bx: largest gap in which changed lines are paired
  bool extended_ascii = true;        // off under /NE: "u", ">", "|" instead of 230, 17, 179
};

}  // namespace parvex
