// The error box of saving and printing: four lines, the last two the choices Retry and Abort
// with their hot keys, a help box below it, and a highlight the user moves. It answers 1 for
// Retry, 2 for Abort and 0 for Esc.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/ui_context.h"
#include "views/save_jobs.h"

namespace parvex {

constexpr int kErrBoxLines = 4;
constexpr int kErrBoxFirstChoiceLine = 3;
constexpr int kErrBoxTop = 5;     // frame rows 5 to 10, the lines on rows 6 to 9
constexpr int kErrBoxBottom = 10;
constexpr int kErrBoxHotKeyPosition = 15;
constexpr std::string_view kErrBoxHotKeys = "RA";

using ErrBoxLines = std::array<std::string_view, kErrBoxLines>;

// The two boxes' texts.
const ErrBoxLines& PrintingErrorLines();
const ErrBoxLines& DiskErrorLines();

// Shows the box with lines and runs it; the screen under the box and its help is as before.
int ErrBox(UiContext& ui, const ErrBoxLines& lines);

// The error box as the answer to a failure of saving or printing.
ErrorChoice ErrBoxChoice(UiContext& ui);

}  // namespace parvex
