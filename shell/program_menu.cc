// The main menu and its choices.
#include "shell/program_menu.h"

#include <string>

#include "shell/option_screen.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

constexpr std::string_view kMenuKeyLine = "F1< Help >,";
constexpr int kKeyLineRow = 1;
constexpr int kAssumptionsFirstItem = 1;

void WriteKeyLine(UiContext& ui) {
  std::string line(kMenuKeyLine);
  line.resize(kScreenColumns, ' ');
  PrintAt(ui.cells(), line, 0, kKeyLineRow, 1, ui.attributes().frame);
}

// The option screen, then the options applied; a changed wish for the large mode asks for a
// line-mode switch before the menu is shown again.
void SelectOptions(ProgramContext& program) {
  TagBox(program.ui, program.profile);
  ApplyProgramOptions(program);
  const DisplayState& display = program.ui.screen.display;
  bool large_shown = display.line_mode != kLines25;
  if (display.can_switch_lines && display.large_screen != large_shown) {
    program.state.line_switch_requested = true;
  }
}

}  // namespace

void MainMenu(ProgramContext& program) {
  ProgramState& state = program.state;
  state.browse_mode = false;
  state.compare_mode = false;
  WriteKeyLine(program.ui);
  PickResult pick =
      program.views.PickBox(program.ui, kMainMenu, state.menu_item, kMainMenuFirstItem);
  if (pick.exit_key == kExitEsc) {
    state.quit_requested = true;
    return;
  }
  state.menu_item = pick.item;
  switch (pick.item) {
    case kMainMenuBrowseItem:
      state.browse_mode = true;
      break;
    case kMainMenuCompareItem:
      state.compare_mode = true;
      break;
    case kMainMenuOptionsItem:
      SelectOptions(program);
      break;
    case kMainMenuAssumptionsItem:
      program.views.PickBox(program.ui, kAssumptionsMenu, kAssumptionsFirstItem,
                            kAssumptionsFirstItem);
      break;
    default:  // help is served inside the pick box; function keys past F5 mean nothing
      break;
  }
}

bool MainMenuDone(const ProgramContext& program) {
  const ProgramState& state = program.state;
  return state.browse_mode || state.compare_mode || state.quit_requested ||
         program.ui.host.aborted() || program.end_requested();
}

}  // namespace parvex
