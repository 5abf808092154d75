// What every step of a run of the full-screen program works with: the screen and dialogs
// (UiContext), the views layer above the shell (ViewPort), the line store of the current
// browse or comparison, the run's state and the comparison settings as the options and the
// command line set them. One ProgramContext lives for the whole run.
#pragma once

#include "input/compare_settings.h"
#include "input/line_store.h"
#include "shell/options.h"
#include "shell/profile.h"
#include "shell/program_state.h"
#include "shell/screen_host.h"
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
  Profile profile;           // the option records and the help text's place, for the whole run
  OptionSettings options;    // as ApplyOptions made them last
  CompareSettings settings;  // the options' comparison settings, changed by the command line

  // Set when a fatal-error box was answered with A: the run ends after the current step.
  const ScreenHost* screen_host = nullptr;

  Host& host() { return ui.host; }
  bool end_requested() const {
    return screen_host != nullptr && screen_host->end_program_requested();
  }
  Terminal& terminal() { return ui.terminal; }
};

// ApplyOptions, and the options handed to the dialogs, the display and the comparison.
void ApplyProgramOptions(ProgramContext& program);

// A request for the views with the program's option screen and split option filled in.
ServiceRequest ServiceRequestFor(ProgramContext& program, bool browsing);

// Clears the whole screen in the normal colours.
void ClearScreen(UiContext& ui);

// PrepareScreen with the windows fitted to content.
void PrepareScreenFor(UiContext& ui, const WindowContent& content);
// PrepareScreen for the windows of nothing loaded.
void PrepareEmptyScreen(UiContext& ui);
// 80 blanks over row 25 (the working line) in the normal attribute.
void ClearStatusRow(UiContext& ui);

}  // namespace parvex
