// The help text of the profile for the help window: lines of 66 characters read from the
// profile file that was loaded, at byte base + k * 66. A topic reaching past the end of the
// file gives the lines that are there; nothing outside the file is read.
#pragma once

#include <string>
#include <vector>

#include "shell/profile.h"
#include "shell/ui_context.h"

namespace parvex {

class ProfileHelpText : public HelpText {
 public:
  // profile must outlive this object; its path is read at every call.
  explicit ProfileHelpText(const Profile& profile) : profile_(profile) {}

  bool Available() const override;
  // Replaces lines with the lines read; a last line cut short by the end of the file is
  // padded with blanks.
  Status ReadLines(int first, int count, std::vector<std::string>& lines) const override;

 private:
  const Profile& profile_;
};

}  // namespace parvex
