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
#include "toolbox/system/memory_probe.h"

namespace parvex {

struct ProgramContext {
  ProgramContext(UiContext& u, ViewPort& v, LineStore& s, const MemoryProbe& m)
      : ui(u), views(v), store(s), memory(m) {}

  UiContext& ui;
  ViewPort& views;
  LineStore& store;
  const MemoryProbe& memory;
  ProgramState state;
  CompareSettings settings;

  Host& host() { return ui.host; }
  Terminal& terminal() { return ui.terminal; }
};

// Clears the whole screen in the normal colours.
void ClearScreen(UiContext& ui);

// PrepareScreen with the windows fitted to content.
void PrepareScreenFor(UiContext& ui, const WindowContent& content);
// PrepareScreen for the windows of nothing loaded.
void PrepareEmptyScreen(UiContext& ui);
// 80 blanks over row 25 (the working line) in the normal attribute.
void ClearStatusRow(UiContext& ui);

}  // namespace parvex
