// What the service loop asks of the program around it: the option screen (F4), the split
// option of the profile, and the save and print service (F6). The program entry supplies the
// real ones; tests supply fakes.
#pragma once

#include "shell/ui_context.h"

namespace parvex {

class ServiceActions {
 public:
  virtual ~ServiceActions() = default;
  // F4: the option screen and the applier; afterwards ui.screen.display.large_screen holds the
  // wish for the large line mode.
  virtual void ChangeOptions(UiContext& ui) = 0;
  // Option record 8: split views one above the other (true) or side by side.
  virtual bool SplitOptionII() const = 0;
  // F6 after a comparison: saving and printing the listings. window: the window F6 was
  // pressed in (1 from the Function Bar).
  virtual void SaveAndPrint(UiContext& ui, int window) = 0;
};

// Actions that do nothing: options unchanged, split side by side, no save and print.
class NoServiceActions : public ServiceActions {
 public:
  void ChangeOptions(UiContext&) override {}
  bool SplitOptionII() const override { return false; }
  void SaveAndPrint(UiContext&, int) override {}
};

}  // namespace parvex
