// Gives the memory of freed arrays back to the system between the phases of a long job, so
// that what one phase freed is not still held while the next takes its own.
#pragma once

namespace parvex {

// Returns the free pages the allocator holds (in its heaps, between blocks still in use) to
// the system. Costs a walk over the allocator's free lists: call it where a phase has freed
// large tables, not in a loop.
void GiveFreedMemoryBack();

// Has blocks of up to 2 MiB (the store's text blocks, the read-ahead batches, the listing
// pieces) taken from the allocator's heaps, and given back to them when freed, instead of each
// being a mapping of its own, made and then unmapped (an unmapping stops every thread to flush
// its view of memory). Larger tables stay mappings of their own, given back as soon as they are
// freed; what the heaps hold free goes back at the phases' ends (GiveFreedMemoryBack). Call it
// once, at the start of a program.
void KeepMiddleBlocksInHeaps();

}  // namespace parvex
