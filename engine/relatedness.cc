// Thresholds of the relatedness verdict, in single precision.
#include "engine/relatedness.h"

namespace parvex {
namespace {

// Turns comparison counts into a share of the total and picks a verdict from it. Each ratio
// belongs with its own Flavour: 0.9 is unrelated on the full screen but only not closely related
// on the command line.
constexpr float kCommandLineUnrelated = 0.98f;
constexpr float kInteractiveUnrelated = 0.89f;
constexpr float kNotClose = 0.25f;

}  // namespace

float CommandLineRatio(const Counters& counters, std::int64_t total) {
  // Zero avoids the division and keeps the current text in Relatedness.
  if (total <= 0) return 0.0f;
  return static_cast<float>(counters.removed + counters.added) / static_cast<float>(total);
}

float InteractiveRatio(std::int64_t delta_count, std::int64_t moved, std::int64_t total) {
  if (total <= 0) return 0.0f;
  return static_cast<float>(delta_count - moved) / static_cast<float>(total);
}

std::string WarningBoxText(const std::string& relatedness) {
  return kWarningHead + relatedness + kWarningTail;
}

std::string Relatedness(float x, Flavour program, std::string current) {
  float unrelated = program == Flavour::kFullScreen ? kInteractiveUnrelated : kCommandLineUnrelated;
  if (x > unrelated) return kNotRelated;
  if (x > kNotClose) return kNotCloselyRelated;
  return current;
}

}  // namespace parvex
