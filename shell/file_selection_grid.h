// The Select File grid as the file selection drives it: the viewer's grid mode over the rows
// of the directory listing, inside the Select File window. The views library implements it
// with its viewer; the selection reaches it through ViewPort::SelectFileGrid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/ui_context.h"

namespace parvex {

struct GridCell {
  int row = 1;     // line of the listing, from 1
  int column = 1;  // cell of the line, 1 to 4
  bool operator==(const GridCell&) const = default;
};

class FileGrid {
 public:
  virtual ~FileGrid() = default;
  // Shows rows in the text area of window (whose frame the caller has drawn), writes title
  // on its top frame row, and highlights the first name.
  virtual void Start(UiContext& ui, const ScreenRect& window, std::string_view title,
                     const std::vector<std::string>& rows) = 0;
  // Moves the highlight for the key with this scan code; returns the number of the message
  // to show (an entry 1 to 7 of the message table), or 0.
  virtual int Move(UiContext& ui, char scan_code) = 0;
  // Brings the cell into the window and highlights it.
  virtual void GoTo(UiContext& ui, GridCell cell) = 0;
  // The highlighted cell.
  virtual GridCell Current() const = 0;
};

}  // namespace parvex
