// Drawing the fatal-error box on the full screen and reading its answer.
#include "shell/fatal_error_screen.h"

#include <cctype>

#include "toolbox/system/fatal_box.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

FatalBoxAnswer FatalErrorBox(Terminal& terminal, const ScreenAttributes& attributes,
                             LineStore* store, Status status, std::string_view label) {
  if (store != nullptr) store->ReleaseAll();
  FatalBox box = MakeFatalBox(status, label);
  CellStore& cells = terminal.cells();
  DrawBox(cells, attributes.normal, kFrameSingle, attributes.frame, 0, FatalBox::kTop, box.left,
          FatalBox::kBottom, box.right);
  for (int i = 0; i < static_cast<int>(box.lines.size()); ++i) {
    PrintAt(cells, box.lines[i], 0, FatalBox::kTop + 1 + i, box.text_column(), attributes.normal);
  }
  // A key typed before the box appeared must not answer it.
  terminal.FlushKeys();
  std::string key = terminal.WaitKey();
  bool end_program =
      key.size() == 1 && std::toupper(static_cast<unsigned char>(key[0])) == kEndProgramKey;
  return end_program ? FatalBoxAnswer::kEndProgram : FatalBoxAnswer::kEndActivity;
}

}  // namespace parvex
