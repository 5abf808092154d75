// The split view: windows 2 and 3 side by side (Split Option I) or one above the other (Split
// Option II), each fitted to its line count; both are drawn and saved at once, and the user
// starts in the first.
#include "views/service_loop.h"

namespace parvex {

void ServiceLoop::StartSplit() {
  split_view_ = true;
  FitViewWindows();
  split_setup_ = true;
  RunView(0);
  views_[0].suspended = true;
  RunView(1);
  views_[1].suspended = true;
  split_setup_ = false;
}

void ServiceLoop::EndSplit() {
  split_view_ = false;
  FitViewWindows();
}

}  // namespace parvex
