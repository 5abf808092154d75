// Gives the memory of freed arrays back to the system between the phases of a long job, so
// that what one phase freed is not still held while the next takes its own.
#pragma once

namespace parvex {

// Returns the free pages the allocator holds (in its heaps, between blocks still in use) to
// the system. Costs a walk over the allocator's free lists: call it where a phase has freed
// large tables, not in a loop.
void GiveFreedMemoryBack();

}  // namespace parvex
