// GiveFreedMemoryBack over glibc's malloc_trim.
#include "toolbox/system/freed_memory.h"

#include <malloc.h>

namespace parvex {

void GiveFreedMemoryBack() { malloc_trim(0); }

}  // namespace parvex
