// Asking for a folder to change to (F8 of the file selection), and changing to it: the entry
// box over the name field with its help lines, the refusal of a folder that does not exist,
// and of one that holds no file the listing would show.
#pragma once

#include <string>

#include "shell/ui_context.h"

namespace parvex {

constexpr std::string_view kDirEntryHelp[] = {
    " Input the name of the new directory.      ",
    " Only legal file names are allowed.        ",
    " Lft/Rt cursor and rubout active.          ",
    " Press `Enter' when ready or Esc to cancel."};

// Asks for a folder until an existing one is typed; returns its path, or an empty text when
// the user cancelled. current is the current folder (a CurrentDirPath text).
std::string InputDirName(UiContext& ui, const std::string& current);

// Asks for a folder and changes to it, until one with a listed file is reached (true) or the
// user cancels (false; the current folder is as before).
bool ChangeFolder(UiContext& ui);

}  // namespace parvex
