// Output file names and the overwrite guard.
#include "cli/output_name.h"

#include "toolbox/system/file_tests.h"

namespace parvex {
namespace {

// Derives output names purely from text, then compares them with guarded files by text and through
// the file system.
constexpr char kDirectorySeparator = '/';
constexpr char kExtensionDot = '.';

}  // namespace

std::string OutputFileName(std::string_view file1, std::string_view suffix) {
  std::size_t name_start = file1.rfind(kDirectorySeparator);
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  // Without a dot this is npos, and the substr below then keeps the whole name.
  std::size_t dot = file1.find(kExtensionDot, name_start);
  std::string name(file1.substr(0, dot));
  name += kExtensionDot;
  name += suffix;
  return name;
}

bool WouldOverwrite(std::string_view output, const std::vector<std::string_view>& guarded) {
  for (std::string_view file : guarded) {
    // The text comparison also catches a guarded file that does not exist yet.
    if (output == file || SameExistingFile(output, file)) return true;
  }
  return false;
}

}  // namespace parvex
