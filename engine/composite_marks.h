// The operations that write the final marks: deleted and moved-from lines of File1 (given a
// File2 position so that one sort lays out the Composite), inserted and moved-to lines of
// File2, and changed lines (the old text Was and the new text Is). A record that change
// detection has already processed, and a blank line while blank lines are ignored, is left
// alone, so every record is marked at most once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_context.h"

namespace parvex {

// Marks File1 elements first..last deleted, to be shown after File2 line position; a line
// paired elsewhere becomes moved-from. Without mark_ticked it stops at a ticked record.
// Returns the element after the last one handled.
std::int64_t Delete(EngineContext& ctx, std::int64_t first, std::int64_t position,
                    std::int64_t last, bool mark_ticked);
// The File2 position of deletions placed in front of the given position record.
std::int64_t PositionBefore(EngineContext& ctx, std::string_view position_record);

// Marks File2 elements first..last inserted, or moved-to when paired elsewhere.
std::int64_t Insert(EngineContext& ctx, std::int64_t first, std::int64_t last, bool mark_ticked);

// True when the record is to be passed over: already processed, or blank while ignored.
bool LeftAlone(const EngineContext& ctx, std::string_view record);
// Writes Delete's marks over a copy of a File1 record: the trailer takes its number, which
// gives way to position, and its mark field says moved-from or deleted, the sequence-th of its
// run. True when it was paired (moved).
bool MarkDeleted(const EngineContext& ctx, std::string& record, std::int64_t position, std::int64_t sequence);
// Writes Insert's mark over a copy of a File2 record: moved-to or inserted. True when it was
// paired (moved).
bool MarkInserted(const EngineContext& ctx, std::string& record);

// Marks the old record Was (taking the new record's File2 position) and the new one Is.
bool ProcChange(EngineContext& ctx, std::string old_record, std::string new_record,
                std::int64_t old_element, std::int64_t new_element);

}  // namespace parvex
