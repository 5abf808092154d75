// The Select File grid of the file selection, answered by the viewer's grid mode.
#pragma once

#include "shell/file_selection_grid.h"
#include "views/select_grid.h"

namespace parvex {

class ViewerFileGrid : public FileGrid {
 public:
  void Start(UiContext& ui, const ScreenRect& window, std::string_view title,
             const std::vector<std::string>& rows) override;
  int Move(UiContext& ui, char scan_code) override;
  void GoTo(UiContext& ui, GridCell cell) override;
  GridCell Current() const override;

 private:
  SelectGrid grid_;
};

}  // namespace parvex
