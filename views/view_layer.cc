// The ViewPort entries, passed on to the views.
#include "views/view_layer.h"

#include "views/pick_box.h"
#include "views/service_request_run.h"

namespace parvex {

PickResult ViewLayer::PickBox(UiContext& ui, int menu, int item, int first_selectable) {
  return ::parvex::PickBox(ui, menu, item, first_selectable);
}

void ViewLayer::RunServices(UiContext& ui, const ServiceRequest& request) {
  RunServicesFor(ui, request);
}

}  // namespace parvex
