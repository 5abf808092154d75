// Listing lines of the prepared record array.
#include "listing/shown_line.h"

namespace parvex {

// Turns a line number of the Delta or Composite, or a bare element number, into the text shown for
// it. An element number is first turned into a listing and a line within it, so both ways in share
// one range check and one way of cutting the record. The prepared listings supply the bounds and
// the record layout; the store supplies the bytes.
std::int64_t ListingLength(const PreparedListings& prepared, ListingKind kind) {
  if (kind == ListingKind::kDelta) return prepared.delta_count;
  // Without this test, bounds of 0 and 0 would count as one line.
  if (prepared.composite_first <= 0) return 0;
  return prepared.composite_last - prepared.composite_first + 1;
}

std::int64_t ListingElement(const PreparedListings& prepared, ListingKind kind, std::int64_t k) {
  return kind == ListingKind::kDelta ? k : prepared.composite_first + k - 1;
}

Status FetchShownLine(const LineStore& store, const PreparedListings& prepared, ListingKind kind,
                      std::int64_t k, ShownLine& out) {
  out = ShownLine{};
  if (k < 1 || k > ListingLength(prepared, kind)) return kStoreBeyondCount;
  std::string_view record;
  const std::int64_t element = ListingElement(prepared, kind, k);
  Status s = store.Peek(kRecordArray, element, record);
  if (s != kOk) return s;
  if (kind == ListingKind::kDelta && prepared.no_differences) {
    // Like every Delta element, from its second column on.
    if (!record.empty()) out.text.assign(record.substr(1));
    return kOk;
  }
  // A Delta record has lost its trailer already; a Composite record still carries a blank one.
  std::string listed;
  // listed is declared outside this block because record views it until the text is cut below.
  if (prepared.layout.dense) {
    listed.assign(record);
    ListedRecordsOf(prepared).Widen(element, listed);
    record = listed;
  }
  const RecordLayout shown = prepared.layout.Listed();
  const std::size_t trailer = kind == ListingKind::kComposite ? static_cast<std::size_t>(shown.trailer_length()) : 0;
  // A 100-byte record with a 10-byte trailer gives 89 bytes; the test keeps the unsigned
  // subtraction from wrapping on short records.
  if (record.size() > trailer + 1) out.text.assign(record.substr(1, record.size() - trailer - 1));
  out.mark_columns = static_cast<std::size_t>(shown.prefix_length() - 1);
  return kOk;
}

}  // namespace parvex

namespace parvex {

Status FetchElementLine(const LineStore& store, const PreparedListings& prepared,
                        std::int64_t element, ShownLine& out) {
  if (element >= 1 && element <= prepared.delta_count) {
    return FetchShownLine(store, prepared, ListingKind::kDelta, element, out);
  }
  // No upper bound is tested here: FetchShownLine refuses an element past composite_last.
  if (element >= prepared.composite_first && prepared.composite_first > 0) {
    return FetchShownLine(store, prepared, ListingKind::kComposite,
                          element - prepared.composite_first + 1, out);
  }
  out = ShownLine{};
  return kStoreBeyondCount;
}

}  // namespace parvex
