// Statuses: every operation that can fail returns one, ok for success. A status carries the
// module that gave it and its code; the code is the 16-bit number the user sees (the fatal-error
// box, the messages), and two modules may use the same number for different meanings, which
// the module tells apart: equality looks at both.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace parvex {

// Who gave a status. A status of code 0 (success) has no module.
enum class Module : std::uint8_t {
  kNone,
  kSystem,            // a failed system call
  kBlockIo,           // toolbox/system/block_io.h
  kDirectories,       // toolbox/system/directories.h
  kDirectoryListing,  // toolbox/system/directory_listing.h
  kFileSearch,        // toolbox/system/file_search.h
  kLineWriter,        // toolbox/system/line_writer.h
  kRecordTable,       // toolbox/system/record_table.h
  kPrinter,           // toolbox/system/printer.h: the printer's condition word
  kScreenStack,       // toolbox/screen/screen_stack.h
  kLineModes,         // toolbox/screen/line_modes.h
  kLineReader,        // input/line_reader.h
  kLineStore,         // input/line_store.h
  kSavedScreen,       // shell/saved_screen.h
};

class [[nodiscard]] Status {
 public:
  constexpr Status() = default;
  constexpr Status(Module module, std::int16_t code)
      : code_(code), module_(code == 0 ? Module::kNone : module) {}

  // The number shown for the status.
  constexpr std::int16_t number() const { return code_; }
  constexpr Module module() const { return module_; }
  constexpr bool ok() const { return code_ == 0; }

  friend constexpr bool operator==(Status, Status) = default;

 private:
  std::int16_t code_ = 0;
  Module module_ = Module::kNone;
};

constexpr Status kOk{};

// A failed system call gives 256 plus the system's error number (file not found: 258).
constexpr std::int16_t kSystemErrorBase = 256;

// Translates an errno value into a status, in one place for the whole program.
Status SystemError(int error_number);

// The module's name, for messages of tests and tools.
std::string_view ModuleName(Module module);
// "line store 10", "ok": how tests print a status.
std::ostream& operator<<(std::ostream& out, Status status);

}  // namespace parvex
