// The built-in menus of the pick boxes: for each menu its items (text, the position of the
// hot-key character in it, the help topic behind it), its hot keys, its box on the screen, its
// help lines and its function keys.
#pragma once

#include <span>
#include <string_view>

#include "shell/ui_context.h"
#include "toolbox/screen/cell_store.h"

namespace parvex {

struct PickItem {
  std::string_view text;
  int hot_position = 0;  // 1-based position of the character shown as the hot key; 0 none
  HelpTopic topic;
};

struct PickMenu {
  std::span<const PickItem> items = {};
  // Character k answers item k (read upper-cased); a blank answers nothing.
  std::string_view hot_keys = {};
  ScreenRect box = {};  // frame included
  std::span<const std::string_view> help_lines = {};
  char last_function_key = 0;  // scan code of the last function key that picks an item
  std::string_view title = {};  // written centred on the top frame row when not empty
  // Hot keys and function keys answer function numbers, not items: the caller converts
  // (the Function Bar, whose F2 to F6 lie below its first selectable line).
  bool answers_function_numbers = false;
  // The hot key of this position is not taken (the Files line that browsing lacks).
  int ignored_hot_key = 0;
};

// The menu of a menu number: 0 (and 2, 3) the main menu, 1 print or save, 4 assumptions,
// 5 the Function Bar, 6 the Function Bar without its last line, 7 printer, 8 which listing;
// null for any other number.
const PickMenu* FindPickMenu(int menu);

}  // namespace parvex
