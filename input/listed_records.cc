// Stored elements of the record array in their listed form.
#include "input/listed_records.h"

namespace parvex {

void ListedRecords::Widen(std::int64_t element, std::string& text) const {
  if (!layout.dense || (delta_is_message && element == 1)) return;
  std::string listed;
  layout.ListedForm(text, element > delta_last ? RecordLayout::ListedTrailer::kBlank : RecordLayout::ListedTrailer::kNone,
                    listed);
  text.swap(listed);
}

}  // namespace parvex
