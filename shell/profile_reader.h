// Reading the profile file into memory (FetchOptions without its screens): the header, the
// option records and the loaded values, with every field checked against the layout before it
// is used, so that nothing is ever read outside the file or the buffers. The file is opened for
// reading only, so that an installed, read-only profile is read like any other.
#pragma once

#include <string>
#include <string_view>

#include "shell/profile.h"
#include "toolbox/system/status.h"

namespace parvex {

enum class ProfileOutcome {
  kLoaded,
  kRefused,  // the file does not hold to the layout: refusal says what is wrong
  kFailed,   // a system call failed: status and label go to the fatal-error box
};

struct ProfileReading {
  ProfileOutcome outcome = ProfileOutcome::kLoaded;
  std::string refusal;
  Status status = kOk;
  std::string label;
};

constexpr int kMaxHelpTopicLines = 20;  // the most lines the help window holds
constexpr int kMaxOptionBoxBottom = 21;  // the key help (five rows) opens on the bottom row
constexpr int kScreenRows = 25;
constexpr int kOptionBoxMinWidth = profile_layout::kLineLength + 4;  // frame, bar, frame

// Reads path into profile (the path included). On a refusal or failure profile holds what
// was read so far and must not be used.
ProfileReading ReadProfile(const std::string& path, Profile& profile);

}  // namespace parvex
