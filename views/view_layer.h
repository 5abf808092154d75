// The views layer as the shell sees it: the ViewPort that the program entry hands to the
// shell, answering each of its entries with the views' own code.
#pragma once

#include "shell/view_port.h"
#include "toolbox/system/printer.h"
#include "views/file_grid_view.h"

namespace parvex {

class ViewLayer : public ViewPort {
 public:
  // The printer ports spool into the folder that is current now, at the program's start,
  // whatever folder the file selection changes to later.
  ViewLayer();

  PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable) override;
  FileGrid* SelectFileGrid() override { return &file_grid_; }
  void RunServices(UiContext& ui, const ServiceRequest& request) override;

 private:
  ViewerFileGrid file_grid_;
  PrinterPorts ports_;
};

}  // namespace parvex
