// FetchOptions: finds the profile, reads it, and when there is none or it is refused shows the
// box that says so, waits for a key and raises the abort signal, so that the program ends.
// A failing system call goes to the fatal-error box with its step's label (which raises the
// abort signal as well).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/profile.h"
#include "shell/profile_location.h"
#include "shell/ui_context.h"

namespace parvex {

enum class FetchOutcome {
  kLoaded,
  kMissing,
  kRefused,
  kFailed,
};

constexpr int kProfileBoxTop = 4;  // frame rows 4 to 8, texts from row 5
constexpr int kProfileBoxBottom = 8;
constexpr std::string_view kReturnToDosText = "any key to return to DOS";

FetchOutcome FetchOptions(UiContext& ui, const ProfilePlaces& places, Profile& profile);

// The lines of the two boxes.
std::vector<std::string> MissingProfileLines(std::string_view folder);
std::vector<std::string> RefusedProfileLines(std::string_view path, std::string_view refusal);

// Draws a box of these lines (single-line frame in AttrFrame, filled, texts in AttrNormal) on
// rows 4 to 8, its width taken from the longest line and kept on the screen, and waits for a
// key.
void ShowProfileBox(UiContext& ui, const std::vector<std::string>& lines);

}  // namespace parvex
