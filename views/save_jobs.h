// The jobs of a save or a print: the Composite and the Delta in that order, each with the
// title of its window, its index range in the record array and, for a save, its file name;
// the lines they are listed from; and the answers of the error box that a failure opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/line_store.h"
#include "input/listed_records.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr int kHeaderLineWidth = 80;
constexpr int kHeaderCentreColumn = 40;

struct ListingJob {
  std::string title;
  std::int64_t first = 0;  // element range of the listing, first > last for none
  std::int64_t last = 0;
  std::string file_name;   // save only
};

// The header line of a job: 80 blanks with title written from column 40 - length / 2.
std::string JobHeaderLine(std::string_view title);

// Where the listing lines come from: the listing text of an element is the element from its
// second character to its end (a Composite element keeps its blanked trailer).
class ListingSource {
 public:
  virtual ~ListingSource() = default;
  virtual Status ListingText(std::int64_t element, std::string& text) = 0;
};

// The record array of the line store as prepared after a comparison.
class StoreListingSource : public ListingSource {
 public:
  explicit StoreListingSource(const LineStore& store, int array = kRecordArray, ListedRecords listed = {})
      : store_(store), array_(array), listed_(listed) {}
  Status ListingText(std::int64_t element, std::string& text) override;

 private:
  const LineStore& store_;
  int array_;
  ListedRecords listed_;
};

// Which error box a failure opens, and what the user answers in it.
enum class ErrorBoxKind { kPrinting, kDisk };
constexpr int kChoiceEsc = 0;
constexpr int kChoiceRetry = 1;
constexpr int kChoiceAbort = 2;
using ErrorChoice = std::function<int(ErrorBoxKind)>;

}  // namespace parvex
