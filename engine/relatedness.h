// The verdict on whether two files are related, from the counters of a comparison.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_context.h"

namespace parvex {

inline constexpr const char* kNotRelated = "These files are not related.... ";
inline constexpr const char* kNotCloselyRelated = "These files are not closely related.... ";

// Command line: x = (removed + added) / N; above 0.98 not related, above 0.25 not closely.
// Interactive: x = (D - moved) / N with thresholds 0.89 and 0.25. The text is kept when x
// is below both.
std::string Relatedness(float x, Flavour program, std::string current);
float CommandLineRatio(const Counters& counters, std::int64_t total);
// Interactive: x = (delta_count - moved) / total, delta_count being the lines of the Delta.
float InteractiveRatio(std::int64_t delta_count, std::int64_t moved, std::int64_t total);

// The interactive warning box: kWarningHead, the relatedness text, kWarningTail.
inline constexpr const char* kWarningHead = " ----------<< WARNING >>--------- ";
inline constexpr const char* kWarningTail = " Any key to continue.";
std::string WarningBoxText(const std::string& relatedness);

}  // namespace parvex
