// For tests: a Host that records everything shown through it, and answers Y to the abort
// prompt at a chosen poll.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolbox/system/host.h"

namespace parvex {

class RecordingHost : public Host {
 public:
  struct Fatal {
    Status status;
    std::string label;
    bool operator==(const Fatal&) const = default;
  };

  void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
  void ReportFailure(std::string_view text) override { failures.emplace_back(text); }
  void PrintLine(std::string_view text) override { lines.emplace_back(text); }
  void ProgressStep() override { ++progress_steps; }
  bool PollAbort() override { return ++polls == abort_at_poll; }
  void ShowFatalError(Status status, std::string_view label) override {
    fatals.push_back(Fatal{status, std::string(label)});
  }

  std::vector<std::string> statuses;
  std::vector<std::string> failures;
  std::vector<std::string> lines;
  std::vector<Fatal> fatals;
  int progress_steps = 0;
  int polls = 0;
  int abort_at_poll = 0;  // the poll that answers Y; 0 for never
};

}  // namespace parvex
