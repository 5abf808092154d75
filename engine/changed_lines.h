// Pairing of changed lines within a small gap: each File1 line of the range is matched with
// the untaken File2 line whose words it shares best; pairs that score above one half become
// Was and Is, the File2 lines left over are inserted and the File1 lines left over deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"

namespace parvex {

// The words of a text: trimmed of blanks, "(" and ")" set apart, runs of non-blanks.
std::vector<std::string_view> Words(std::string_view text, std::string& padded);
int CountWords(std::string_view text);
// The similarity of two trimmed texts, as the engine scores it (common words counted from 1).
float WordScore(std::string_view t1, std::string_view t2);

// Handles the File1 range first1..end1 - 1 against the File2 range first2..end2 - 1.
bool GetChngedLines(EngineContext& ctx, std::int64_t first1, std::int64_t first2,
                    std::int64_t end1, std::int64_t end2);

}  // namespace parvex
