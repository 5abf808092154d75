// For tests: a console that records every call as one text, in order, so that a test can
// compare what the program showed with an expected list.
//   "start", "finish", "line:<text>", "line[k]:<text>" (k code page 437 bytes),
//   "progress:<text>", "failure:<text>", "question:<text>", "clear-status",
//   "page", then "row <n>:<text>" for each row, "box:<line>|<line>|<line>", "tone:<hertz>".
#pragma once

#include <string>
#include <vector>

#include "cli/console.h"

namespace parvex {

class FakeConsole : public Console {
 public:
  explicit FakeConsole(bool screen = true) : screen_(screen) {}

  bool HasScreen() const override { return screen_; }
  void Start() override { events.push_back("start"); }
  void PrintListingLine(std::string_view text, std::size_t cp437_bytes) override {
    std::string tag = cp437_bytes == 0 ? "line:" : "line[" + std::to_string(cp437_bytes) + "]:";
    events.push_back(tag + std::string(text));
  }
  void ShowStatus(std::string_view text, StatusKind kind) override {
    const char* tag = kind == StatusKind::kProgress  ? "progress:"
                      : kind == StatusKind::kFailure ? "failure:"
                                                     : "question:";
    events.push_back(tag + std::string(text));
  }
  void ClearStatus() override { events.push_back("clear-status"); }
  void ShowPage(const std::vector<ScreenRow>& rows) override {
    events.push_back("page");
    for (const ScreenRow& row : rows) {
      events.push_back("row " + std::to_string(row.row) + ":" + row.text);
    }
  }
  void ShowFatalBox(const FatalBox& box) override {
    events.push_back("box:" + box.lines[0] + "|" + box.lines[1] + "|" + box.lines[2]);
  }
  void Tone(int hertz, double) override { events.push_back("tone:" + std::to_string(hertz)); }
  void Finish() override { events.push_back("finish"); }

  std::vector<std::string> events;

 private:
  bool screen_;
};

}  // namespace parvex
