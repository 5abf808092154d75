// The profile's places and the search through them.
#include "shell/profile_location.h"

#include <cstdlib>

#include "shell/profile_layout.h"
#include "toolbox/system/file_tests.h"
#include "toolbox/system/program_path.h"

namespace parvex {

namespace {

// Builds the candidate paths of the profile from the environment and the program's path, then
// searches them. ProfilePlacesFor just joins strings and touches no file, so it can run on made-up
// values; CurrentProfilePlaces feeds it the real ones, and LocateProfile tests the results on
// disk.
constexpr std::string_view kUserFolder = "parvex/";
constexpr std::string_view kHomeConfig = "/.config/";
constexpr std::string_view kInstalledFolder = "../share/parvex/";
constexpr std::size_t kProgramPathRoom = 4096;

bool Usable(const char* value) { return value != nullptr && value[0] != '\0'; }

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

ProfilePlaces ProfilePlacesFor(const char* xdg_config_home, const char* home,
                               std::string_view program_path) {
  const std::string name(profile_layout::kFileName);
  ProfilePlaces places;
  // A relative XDG_CONFIG_HOME is to be ignored.
  if (Usable(xdg_config_home) && xdg_config_home[0] == '/') {
    places.per_user = WithSlash(xdg_config_home) + std::string(kUserFolder) + name;
  } else if (Usable(home)) {
    // Trailing slashes go, so "/home/u/" and "/home/u" give the same path. A home of "/" becomes
    // empty because kHomeConfig brings its own leading slash.
    std::string base(home);
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base == "/") base.clear();
    places.per_user = base + std::string(kHomeConfig) + std::string(kUserFolder) + name;
  }
  // With no slash in the path, program_folder and installed stay empty and beside_program is the
  // bare file name, which resolves against the current directory.
  std::size_t slash = program_path.rfind('/');
  if (slash != std::string_view::npos) {
    places.program_folder = std::string(program_path.substr(0, slash + 1));
    places.installed = places.program_folder + std::string(kInstalledFolder) + name;
  }
  places.beside_program = places.program_folder + name;
  return places;
}

ProfilePlaces CurrentProfilePlaces() {
  std::string buffer(kProgramPathRoom, ' ');
  int length = ProgramPath(buffer);
  buffer.resize(static_cast<std::size_t>(length));
  return ProfilePlacesFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), buffer);
}

std::string LocateProfile(const ProfilePlaces& places) {
  // The order of this list is the precedence. An empty place could not be built and is skipped.
  for (const std::string* place : {&places.per_user, &places.beside_program, &places.installed}) {
    if (!place->empty() && IsOrdinaryFile(*place)) return *place;
  }
  return "";
}

std::string ProfileFolderShown(const ProfilePlaces& places) {
  return places.program_folder.empty() ? "./" : places.program_folder;
}

}  // namespace parvex
