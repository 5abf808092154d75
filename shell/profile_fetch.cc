// FetchOptions and the boxes of a missing or refused profile.
#include "shell/profile_fetch.h"

#include <algorithm>

#include "shell/profile_reader.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

namespace {

// Finds and loads the profile, or tells the user why the run must end. FetchOptions hands the
// located path to the reader; a missing or refused profile becomes lines for ShowProfileBox, which
// blocks until a key comes, and the abort is requested after that. A failed read skips this box
// and goes to the host with its status and label.
constexpr int kBoxCentre = 38;

}  // namespace

std::vector<std::string> MissingProfileLines(std::string_view folder) {
  return {"Profile not in " + std::string(folder) + " path press", std::string(kReturnToDosText)};
}

std::vector<std::string> RefusedProfileLines(std::string_view path, std::string_view refusal) {
  return {"Profile " + std::string(path) + " is refused:", std::string(refusal) + ";",
          "press " + std::string(kReturnToDosText)};
}

void ShowProfileBox(UiContext& ui, const std::vector<std::string>& lines) {
  int length = 0;
  for (const std::string& line : lines) length = std::max(length, static_cast<int>(line.size()));
  // A longest line of 34 characters gives left 38 - 17 = 21, right 21 + 34 + 2 = 57 and room for
  // 35. Longer lines stop at the screen's edges, and the text is cut to room so that it cannot
  // overwrite the frame.
  int left = std::max(1, kBoxCentre - length / 2);
  int right = std::min(kScreenColumns, left + length + 2);
  const std::size_t room = static_cast<std::size_t>(right - left - 1);
  CellStore& cells = ui.cells();
  DrawBox(cells, ui.attributes().normal, kFrameSingle, ui.attributes().frame, 0, kProfileBoxTop,
          left, kProfileBoxBottom, right);
  const int rows = std::min(static_cast<int>(lines.size()), kProfileBoxBottom - kProfileBoxTop - 1);
  for (int i = 0; i < rows; ++i) {
    PrintAt(cells, std::string_view(lines[i]).substr(0, room), 0, kProfileBoxTop + 1 + i,
            left + 1, ui.attributes().normal);
  }
  // Keys typed ahead are dropped first, or one of them would close the box unread.
  ui.terminal.FlushKeys();
  ui.terminal.WaitKey();
}

FetchOutcome FetchOptions(UiContext& ui, const ProfilePlaces& places, Profile& profile) {
  std::string path = LocateProfile(places);
  if (path.empty()) {
    profile.path = places.beside_program;
    ShowProfileBox(ui, MissingProfileLines(ProfileFolderShown(places)));
    ui.host.RequestAbort();
    return FetchOutcome::kMissing;
  }
  ProfileReading reading = ReadProfile(path, profile);
  switch (reading.outcome) {
    case ProfileOutcome::kLoaded:
      return FetchOutcome::kLoaded;
    case ProfileOutcome::kRefused:
      ShowProfileBox(ui, RefusedProfileLines(path, reading.refusal));
      ui.host.RequestAbort();
      return FetchOutcome::kRefused;
    case ProfileOutcome::kFailed:
      break;
  }
  ui.host.Fail(reading.status, reading.label);
  return FetchOutcome::kFailed;
}

}  // namespace parvex
