// Translation of system error numbers into statuses.
#include "toolbox/system/status.h"

#include <cerrno>
#include <ostream>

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
  return Status(Module::kSystem, static_cast<std::int16_t>(value));
}

std::string_view ModuleName(Module module) {
  switch (module) {
    case Module::kNone: return "none";
    case Module::kSystem: return "system";
    case Module::kBlockIo: return "block i/o";
    case Module::kDirectories: return "directories";
    case Module::kDirectoryListing: return "directory listing";
    case Module::kFileSearch: return "file search";
    case Module::kLineWriter: return "line writer";
    case Module::kRecordTable: return "record table";
    case Module::kPrinter: return "printer";
    case Module::kScreenStack: return "screen stack";
    case Module::kLineModes: return "line modes";
    case Module::kLineReader: return "line reader";
    case Module::kLineStore: return "line store";
    case Module::kSavedScreen: return "saved screen";
  }
  return "unknown";
}

std::ostream& operator<<(std::ostream& out, Status status) {
  if (status.ok()) return out << "ok";
  return out << ModuleName(status.module()) << ' ' << status.number();
}

}  // namespace parvex
