// The suffix of the output files of a response-file run: three characters of
// "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" that advance like an odometer, AAA, AAB, ... AA9,
// ABA, ... One counter lives for the whole run; each command that passed its check takes
// the next suffix.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace parvex {

constexpr std::string_view kSuffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

class OutputSuffix {
 public:
  // The first call gives AAA; each later one the suffix after the one before.
  std::string Next();

 private:
  void Advance();

  static constexpr int kPositions = 3;
  std::array<std::size_t, kPositions> index_{};  // into kSuffixCharacters, last position fastest
  bool used_ = false;
};

}  // namespace parvex
