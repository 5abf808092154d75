// Translation of system error numbers into statuses.
#include "toolbox/system/status.h"

#include <cerrno>

namespace parvex {

Status SystemError(int error_number) {
  // Keep the DOS meaning of the commonest numbers: 2 file not found, 3 path not found,
  // 5 access denied; anything else keeps its own number.
  int dos = error_number;
  switch (error_number) {
    case ENOENT: dos = 2; break;
    case ENOTDIR: dos = 3; break;
    case EACCES: case EPERM: case EISDIR: dos = 5; break;
    default: break;
  }
  int value = kSystemErrorBase + dos;
  if (value > 32767) value = 32767;
  return static_cast<Status>(value);
}

}  // namespace parvex
