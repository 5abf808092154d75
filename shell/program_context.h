// What every step of a run of the full-screen program works with: the screen and dialogs
// (UiContext), the views layer above the shell (ViewPort), the line store of the current
// browse or comparison, the run's state and the comparison settings as the options and the
// command line set them. One ProgramContext lives for the whole run.
#pragma once

#include "input/compare_settings.h"
#include "input/line_store.h"
#include "shell/program_state.h"
#include "shell/ui_context.h"
#include "shell/view_port.h"

namespace parvex {

struct ProgramContext {
  ProgramContext(UiContext& u, ViewPort& v, LineStore& s) : ui(u), views(v), store(s) {}

  UiContext& ui;
  ViewPort& views;
  LineStore& store;
  ProgramState state;
  CompareSettings settings;

  Host& host() { return ui.host; }
  Terminal& terminal() { return ui.terminal; }
};

// Clears the whole screen in the normal colours.
void ClearScreen(UiContext& ui);

// PrepareScreen for the windows of nothing loaded.
void PrepareEmptyScreen(UiContext& ui);

}  // namespace parvex
