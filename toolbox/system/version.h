// The version both programs report with --version.
#pragma once

#include <string_view>

namespace parvex {

constexpr std::string_view kParvexVersion = "1.0";

}  // namespace parvex
