// What the shell (start-up, main loop, file selection) needs of the views layer above it: the
// pick boxes, the service loop that shows a comparison or a browse, and the viewer's grid mode
// for the Select File window. The views library implements it; the program entry wires the two
// together, so that the shell never includes a header of the views.
#pragma once

#include "shell/ui_context.h"

namespace parvex {

struct PickResult;

class ViewPort {
 public:
  virtual ~ViewPort() = default;
  // PickBox of the pick-box table (views/pick_box.h).
  virtual PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable) = 0;
  // Further entries (the dispatch around Service, the grid of the Select File window) are
  // added here by the code that needs them.
};

}  // namespace parvex
