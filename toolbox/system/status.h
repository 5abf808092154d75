// Status codes: every operation that can fail returns a 16-bit status, 0 for success.
#pragma once

#include <cstdint>

namespace parvex {

using Status = std::int16_t;

constexpr Status kOk = 0;

// A failed system call gives 256 plus the system's error number (file not found: 258).
constexpr Status kSystemErrorBase = 256;

// Translates an errno value into a status, in one place for the whole program.
Status SystemError(int error_number);

}  // namespace parvex
