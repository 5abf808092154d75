// The ViewPort entries, passed on to the views.
#include "views/view_layer.h"

#include "shell/directory_list.h"
#include "views/pick_box.h"
#include "views/service_request_run.h"

namespace parvex {
namespace {

// Forwards the shell's calls to the view functions and lends its own ports to a request that has
// none. Those ports start in the current folder, without a trailing slash unless it is the root.
std::string StartFolder() {
  std::string folder = CurrentDirPath();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace

ViewLayer::ViewLayer() : ports_(StartFolder()) {}

PickResult ViewLayer::PickBox(UiContext& ui, int menu, int item, int first_selectable) {
  return ::parvex::PickBox(ui, menu, item, first_selectable);
}

void ViewLayer::RunServices(UiContext& ui, const ServiceRequest& request) {
  if (request.ports != nullptr) {
    RunServicesFor(ui, request);
    return;
  }
  // The request is const, so the ports go into a copy, which lives until the run returns.
  ServiceRequest with_ports = request;
  with_ports.ports = &ports_;
  RunServicesFor(ui, with_ports);
}

}  // namespace parvex
