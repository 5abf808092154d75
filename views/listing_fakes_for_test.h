// For tests of saving and printing: listing lines from a vector, with one element that can be
// made to fail, and a printer that keeps what it accepts and fails where it is told to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "views/print_port.h"
#include "views/save_jobs.h"

namespace parvex {

class VectorListingSource : public ListingSource {
 public:
  explicit VectorListingSource(std::vector<std::string> elements)
      : elements_(std::move(elements)) {}
  // Element failing_element (from 1) answers status instead of its text.
  void FailAt(std::int64_t element, Status status) {
    failing_element_ = element;
    failing_status_ = status;
  }
  Status ListingText(std::int64_t element, std::string& text) override {
    ++reads;
    if (element == failing_element_) return failing_status_;
    if (element < 1 || element > static_cast<std::int64_t>(elements_.size())) return kStoreBeyondCount;
    text = elements_[static_cast<std::size_t>(element - 1)].substr(1);
    return kOk;
  }
  int reads = 0;

 private:
  std::vector<std::string> elements_;
  std::int64_t failing_element_ = 0;
  Status failing_status_ = kOk;
};

// Accepts everything, except that the call numbered fail_call (from 1) takes only
// accept_before_failure characters and then reports the printer's time-out.
class ScriptedPrinter : public LinePrinter {
 public:
  PrintResult PrintText(std::string_view text) override {
    ++calls;
    if (calls == fail_call) {
      std::size_t taken = std::min(text.size(), accept_before_failure);
      output.append(text.substr(0, taken));
      return {static_cast<int>(taken), PrinterStatus(kPrinterTimeOut)};
    }
    output.append(text);
    return {static_cast<int>(text.size()), kOk};
  }
  Status Finish() override {
    ++finishes;
    return kOk;
  }
  std::string output;
  int calls = 0;
  int fail_call = 0;
  std::size_t accept_before_failure = 0;
  int finishes = 0;
};

}  // namespace parvex
