// Makes the allocator give the memory of a large freed array back to the system at once, so
// that each phase of a comparison frees its tables before the next phase takes its own.
#pragma once

#include <cstddef>

namespace parvex {

// Arrays of at least this many bytes get pages of their own, returned to the system on free.
constexpr std::size_t kOwnPagesFrom = std::size_t{128} << 10;

// Sets the allocator once for the whole process: a block of kOwnPagesFrom bytes or more is
// always mapped on its own (the allocator would otherwise raise that limit to the largest
// block freed so far, and keep every later block below it, freed or not, in its heap), and a
// free heap top of more than a few blocks is trimmed. Call at the start of a program; false
// when the allocator refused (the program works the same, only with more memory).
bool GiveFreedMemoryBack();

}  // namespace parvex
