// Where the profile is looked for: the user's own copy ($XDG_CONFIG_HOME/parvex/Parvex.prf, else
// ~/.config/parvex/Parvex.prf) when it exists, else beside the program, else
// ../share/parvex/Parvex.prf from the program's folder (the installed layout). Changed options
// that cannot be written back to the file read go to the user's own copy.
#pragma once

#include <string>
#include <string_view>

namespace parvex {

struct ProfilePlaces {
  std::string per_user;        // empty when neither XDG_CONFIG_HOME nor HOME is usable
  std::string program_folder;  // ends in "/"; empty when the program's path is not known
  std::string beside_program;
  std::string installed;       // empty when the program's path is not known
};

// The places for the given environment values (null when unset) and the program's full path
// (empty when unknown: the profile is then looked for in the current directory).
ProfilePlaces ProfilePlacesFor(const char* xdg_config_home, const char* home,
                               std::string_view program_path);

// The places of this run: the environment and the program's own path.
ProfilePlaces CurrentProfilePlaces();

// The first place holding an ordinary file, in the order above; empty when none does.
std::string LocateProfile(const ProfilePlaces& places);

// The folder named in the missing-profile box: the program's folder, or "./".
std::string ProfileFolderShown(const ProfilePlaces& places);

}  // namespace parvex
