// Tests of where the profile is looked for: the user's own copy first, then beside the program,
// then the installed share folder.
#include "shell/profile_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// Checks the search for the profile in two stages. The parameterized cases compare the strings
// ProfilePlacesFor builds from made-up environment values and program paths, without touching the
// disk. The LocateProfileTest cases then create real files in a scratch directory and check which
// place wins. The last test covers the folder name shown to the user.
struct PlacesCase {
  const char* name;
  const char* xdg;
  const char* home;
  // Must not be null, as it converts to a string_view; "" stands for an unknown path.
  const char* program;
  // The braces in the cases below fill this in declaration order: per_user, program_folder,
  // beside_program, installed.
  ProfilePlaces expected;
};

class ProfilePlacesTest : public testing::TestWithParam<PlacesCase> {};

TEST_P(ProfilePlacesTest, FollowTheEnvironmentAndTheProgramPath) {
  const PlacesCase& c = GetParam();
  ProfilePlaces places = ProfilePlacesFor(c.xdg, c.home, c.program);
  EXPECT_EQ(places.per_user, c.expected.per_user);
  EXPECT_EQ(places.program_folder, c.expected.program_folder);
  EXPECT_EQ(places.beside_program, c.expected.beside_program);
  EXPECT_EQ(places.installed, c.expected.installed);
}

// The installed path keeps its "..", since the paths are joined as text and not normalized. An
// empty XDG_CONFIG_HOME counts as unset, and the "/home/u/" in that case also checks that no
// double slash appears.
INSTANTIATE_TEST_SUITE_P(
    Environment, ProfilePlacesTest,
    testing::Values(
        PlacesCase{"XdgConfigHome", "/cfg", "/home/u", "/opt/pv/bin/parvex",
                   {"/cfg/parvex/Parvex.prf", "/opt/pv/bin/", "/opt/pv/bin/Parvex.prf",
                    "/opt/pv/bin/../share/parvex/Parvex.prf"}},
        PlacesCase{"XdgWithSlash", "/cfg/", "/home/u", "/b/parvex",
                   {"/cfg/parvex/Parvex.prf", "/b/", "/b/Parvex.prf",
                    "/b/../share/parvex/Parvex.prf"}},
        PlacesCase{"HomeWhenXdgUnset", nullptr, "/home/u", "/b/parvex",
                   {"/home/u/.config/parvex/Parvex.prf", "/b/", "/b/Parvex.prf",
                    "/b/../share/parvex/Parvex.prf"}},
        PlacesCase{"HomeWhenXdgEmpty", "", "/home/u/", "/b/parvex",
                   {"/home/u/.config/parvex/Parvex.prf", "/b/", "/b/Parvex.prf",
                    "/b/../share/parvex/Parvex.prf"}},
        PlacesCase{"RelativeXdgIgnored", "cfg", "/home/u", "/b/parvex",
                   {"/home/u/.config/parvex/Parvex.prf", "/b/", "/b/Parvex.prf",
                    "/b/../share/parvex/Parvex.prf"}},
        PlacesCase{"NoHome", nullptr, nullptr, "/b/parvex",
                   {"", "/b/", "/b/Parvex.prf", "/b/../share/parvex/Parvex.prf"}},
        PlacesCase{"ProgramPathUnknown", nullptr, "/home/u", "",
                   {"/home/u/.config/parvex/Parvex.prf", "", "Parvex.prf", ""}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

class LocateProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The absolute cfg path takes precedence, so the home value goes unused. The program itself
    // need not exist, as its path is just cut at the last slash.
    places = ProfilePlacesFor((dir.path() / "cfg").c_str(), "/nonexistent",
                              (dir.path() / "bin" / "parvex").string());
    // This folder is needed even while it holds no profile: the installed path runs through
    // "bin/../share" and would not resolve without it.
    std::filesystem::create_directories(dir.path() / "bin");
    std::filesystem::create_directories(dir.path() / "share" / "parvex");
    std::filesystem::create_directories(dir.path() / "cfg" / "parvex");
  }
  ScratchDirectory dir;
  ProfilePlaces places;
};

// Files are added from the lowest precedence to the highest and none is removed, so each new file
// has to win over those already there.
TEST_F(LocateProfileTest, TakesTheFirstPlaceThatHoldsAFile) {
  EXPECT_EQ(LocateProfile(places), "");
  dir.Write("share/parvex/Parvex.prf", "i");
  EXPECT_EQ(LocateProfile(places), places.installed);
  dir.Write("bin/Parvex.prf", "b");
  EXPECT_EQ(LocateProfile(places), places.beside_program);
  dir.Write("cfg/parvex/Parvex.prf", "u");
  EXPECT_EQ(LocateProfile(places), places.per_user);
}

TEST_F(LocateProfileTest, AFolderOfTheProfileNameIsNoProfile) {
  // The folder sits in the place searched first, so a mere existence test would pick it over the
  // real file in bin.
  std::filesystem::create_directories(dir.path() / "cfg" / "parvex" / "Parvex.prf");
  dir.Write("bin/Parvex.prf", "b");
  EXPECT_EQ(LocateProfile(places), places.beside_program);
}

TEST(ProfileFolderShownTest, IsTheProgramFolderOrTheCurrentOne) {
  EXPECT_EQ(ProfileFolderShown(ProfilePlacesFor(nullptr, nullptr, "/usr/bin/parvex")),
            "/usr/bin/");
  EXPECT_EQ(ProfileFolderShown(ProfilePlacesFor(nullptr, nullptr, "")), "./");
}

}  // namespace
}  // namespace parvex
