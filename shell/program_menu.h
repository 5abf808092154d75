// The main menu: the key line "F1< Help >," on row 1 and the "<< Function Select >>" pick
// box. Esc ends the run; Browse and Compare end the menu loop of the pass; Select Options
// runs the option screen and applies it; Read Assumptions shows the list of assumptions and
// comes back. F1 (and "1", and Enter on the help item) is served inside the pick box.
#pragma once

#include "shell/program_context.h"

namespace parvex {

constexpr int kMainMenuHelpItem = 1;
constexpr int kMainMenuCompareItem = 3;
constexpr int kMainMenuOptionsItem = 4;
constexpr int kMainMenuAssumptionsItem = 5;

// One showing of the main menu and what the choice does.
void MainMenu(ProgramContext& program);

// True when the menu loop of a pass is over: browse or compare chosen, the run to end, or an
// abort.
bool MainMenuDone(const ProgramContext& program);

}  // namespace parvex
