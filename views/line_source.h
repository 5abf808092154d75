// Where a view takes its lines from: the text shown for line k of a listing. The viewer reads
// only the lines it draws, by index, so a key's work never depends on the listing's length.
// The views of a comparison or a browse read the record array of the line store; the Select
// File grid and the tests read lines held in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/line_store.h"
#include "input/listed_records.h"
#include "toolbox/system/status.h"

namespace parvex {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The text of line index (as it is stored: the viewer cuts the shown part from it).
  virtual Status Fetch(std::int64_t index, std::string& text) const = 0;
};

// Elements of one array of the line store (the record array for the comparison views).
class StoreLineSource : public LineSource {
 public:
  explicit StoreLineSource(const LineStore& store, int array = kRecordArray, ListedRecords listed = {})
      : store_(store), array_(array), listed_(listed) {}
  Status Fetch(std::int64_t index, std::string& text) const override;

 private:
  const LineStore& store_;
  int array_;
  ListedRecords listed_;
};

// Lines held in memory, line 1 first; an index outside them is refused with status 8.
class MemoryLineSource : public LineSource {
 public:
  MemoryLineSource() = default;
  explicit MemoryLineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  Status Fetch(std::int64_t index, std::string& text) const override;
  std::vector<std::string>& lines() { return lines_; }
  const std::vector<std::string>& lines() const { return lines_; }
  std::int64_t count() const { return static_cast<std::int64_t>(lines_.size()); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace parvex
