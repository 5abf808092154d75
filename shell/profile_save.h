// SaveOptions: writes option records 1 to N back into the profile that was read, after the
// header; the header and the help text stay as they are. When that file cannot be written (an
// installed, read-only profile), the whole profile with the new records goes to the user's own
// copy, whose folder is created, and a message box says so; the next start reads that copy.
#pragma once

#include <string>
#include <string_view>

#include "shell/profile.h"
#include "shell/profile_location.h"
#include "shell/ui_context.h"

namespace parvex {

enum class SaveOutcome {
  kWritten,
  kWrittenToUserCopy,
  kMissing,  // the profile is gone: its message box, and the abort signal
  kFailed,   // the fatal-error box "SaveOptions"
};

constexpr std::string_view kProfileNotFoundText = "Unable to locate the profile  ";
constexpr std::string_view kSaveLabel = "SaveOptions";
constexpr int kUserCopyWrapWidth = 60;

SaveOutcome SaveOptions(UiContext& ui, Profile& profile, const ProfilePlaces& places);

// The text of the message box after a save into the user's own copy.
std::string UserCopyText(std::string_view profile_read, std::string_view user_copy);

}  // namespace parvex
