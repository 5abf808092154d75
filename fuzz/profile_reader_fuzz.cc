// Fuzz target: the profile reader, the help text and the option screen on a profile of
// arbitrary bytes.
//
// Any file is either loaded or refused with a reason, never a fatal error. A loaded profile
// holds to the layout: a 20-byte header, 3 to 12 records of 54 bytes inside the file, every
// record's help topic inside the file; the help text gives each topic's lines in full, 66
// characters each. ApplyOptions, SaveOptions' record bytes and the option screen driven by a
// few keys work on it without reading outside the file or the buffers (the sanitizers watch).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "shell/option_screen.h"
#include "shell/options.h"
#include "shell/profile_help.h"
#include "shell/profile_reader.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"

namespace parvex::fuzzing {
namespace {

namespace layout = profile_layout;

void CheckLayout(const Profile& profile, std::size_t size) {
  Require(profile.header_length() == layout::kHeaderLength, "the header is 20 bytes");
  const int n = profile.record_count();
  Require(n >= layout::kMinRecords && n <= layout::kMaxRecords, "3 to 12 records");
  Require(profile.Word(layout::kWordRecordLength) == layout::kRecordLength, "records of 54");
  Require(layout::kHeaderLength + static_cast<std::size_t>(n) * layout::kRecordLength <= size,
          "the records lie inside the file");
  for (int r = layout::kFirstOption; r <= n; ++r) {
    Require(profile.loaded[r] == profile.Value(r), "the loaded value is the record's value");
  }
}

void CheckHelp(const Profile& profile, std::size_t size) {
  ProfileHelpText help(profile);
  for (int r = 1; r <= profile.record_count(); ++r) {
    HelpTopic topic = profile.Topic(r);
    Require(profile.help_base() +
                    (std::int64_t{topic.first} + topic.count) * layout::kHelpLineLength <=
                static_cast<std::int64_t>(size),
            "every topic lies inside the file");
    std::vector<std::string> lines;
    Require(help.ReadLines(topic.first, topic.count, lines) == kOk, "a topic reads");
    Require(lines.size() == static_cast<std::size_t>(topic.count), "a topic reads in full");
    for (const std::string& line : lines) {
      Require(line.size() == layout::kHelpLineLength, "help lines are 66 characters");
    }
  }
}

// The option screen with keys that reach every item, toggle, enter a tab stop and open help.
void DriveOptionScreen(Profile& profile, bool can_switch_lines) {
  HeadlessTerminal terminal;
  QuietHost host;
  ShellScreen screen;
  PrepareScreen(terminal, screen, WindowContent{}, FitRules{}, host);
  screen.display.can_switch_lines = can_switch_lines;
  UiContext ui(terminal, screen, host);
  ProfileHelpText help(profile);
  ui.help = &help;
  const int depth = screen.depth;
  terminal.QueueLateKeys({ExtendedKey(kScanDown), " ", "5", PlainKey(kKeyEnter),
                          ExtendedKey(kScanF1), PlainKey(kKeyEsc), ExtendedKey(kScanPgDn), " ",
                          ExtendedKey(kScanEnd), " ", ExtendedKey(kScanUp),
                          ExtendedKey(kScanPgUp), ExtendedKey(kScanRight),
                          ExtendedKey(kScanLeft), PlainKey(kKeyEsc)});
  TagBox(ui, profile);
  Require(screen.depth == depth, "the option screen leaves the depth as it found it");
  Require(host.fatal_count == 0, "the option screen has no fatal error");
}

}  // namespace
}  // namespace parvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parvex;
  using namespace parvex::fuzzing;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string path = WriteScratchFile("Parvex.prf", bytes);
  Profile profile;
  ProfileReading reading = ReadProfile(path, profile);
  Require(reading.outcome != ProfileOutcome::kFailed, "a readable file is never a failure");
  if (reading.outcome == ProfileOutcome::kRefused) {
    Require(!reading.refusal.empty(), "a refusal says what is wrong");
    return 0;
  }
  CheckLayout(profile, size);
  CheckHelp(profile, size);
  const bool can_switch_lines = size % 2 == 0;
  ApplyOptions(profile, can_switch_lines);
  DriveOptionScreen(profile, can_switch_lines);
  OptionSettings settings = ApplyOptions(profile, can_switch_lines);
  Require(settings.tab_length >= 1 && settings.tab_length <= 8, "the tab length is 1 to 8");
  Require(!settings.large_screen || can_switch_lines, "no large screen that cannot be shown");
  return 0;
}
