// The shell's request turned into the service loop's listing and actions.
#include "views/service_request_run.h"

#include "views/file_serv.h"
#include "views/line_source.h"
#include "views/save_jobs.h"
#include "views/service_loop.h"

namespace parvex {
namespace {

// Passes the service loop's option and save calls on to the request's callbacks and to FileServ.
// The request is held by reference and the listing source reads its store, so both must outlive
// this object.
class RequestActions : public ServiceActions {
 public:
  explicit RequestActions(const ServiceRequest& request)
      : request_(request), listing_source_(*request.store, kRecordArray, request.listed) {}
  void ChangeOptions(UiContext& ui) override {
    if (request_.change_options) request_.change_options(ui);
  }
  bool SplitOptionII() const override {
    // Asked anew at each call; without a callback the views are split side by side.
    return request_.split_option_ii && request_.split_option_ii();
  }
  void SaveAndPrint(UiContext& ui, int) override {
    FileServRequest files;
    files.file1 = request_.file1;
    files.file2 = request_.file2;
    files.composite_first = request_.first_view_first;
    files.composite_last = request_.first_view_last;
    files.delta_first = request_.second_view_first;
    files.delta_last = request_.second_view_last;
    // FileServ gets a pointer to this object's own source, over the same array and listed records
    // as the views.
    files.source = &listing_source_;
    files.ports = request_.ports;
    FileServ(ui, files);
  }

 private:
  const ServiceRequest& request_;
  StoreListingSource listing_source_;
};

}  // namespace

void RunServicesFor(UiContext& ui, const ServiceRequest& request) {
  // This check must come before the store is dereferenced below and in the RequestActions
  // constructor.
  if (request.store == nullptr) return;
  ServiceListing listing;
  listing.browsing = request.browsing;
  listing.file1 = request.file1;
  listing.file2 = request.file2;
  listing.first = {request.first_view_first, request.first_view_last};
  listing.second = {request.second_view_first, request.second_view_last};
  listing.longest_line = request.longest_line;
  listing.ignore_case = request.ignore_case;
  listing.record_width = request.record_width;
  StoreLineSource source(*request.store, kRecordArray, request.listed);
  RequestActions actions(request);
  // The loop keeps references to listing, source and actions, which live here until it returns.
  RunServices(ui, listing, source, actions);
}

}  // namespace parvex
