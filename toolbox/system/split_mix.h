// A small seeded pseudo-random generator (splitmix64) whose output is fixed by its seed alone,
// so that a generated file pair is the same byte for byte on every machine and library.
//
// std::random_device and the standard distributions are avoided on purpose: their results
// differ between library versions. Everything here is plain 64-bit integer arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

namespace parvex {

class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    state_ += kGoldenGamma;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * kMix1;
    z = (z ^ (z >> 27)) * kMix2;
    return z ^ (z >> 31);
  }

  // A number in [0, bound); bound must be above 0. The slight bias of the modulo is of no
  // matter for test data.
  std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }

  // A number in [low, high].
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
  }

  // True with a chance of per_mille / 1000.
  bool Chance(int per_mille) { return Below(kPerMille) < static_cast<std::uint64_t>(per_mille); }

  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  // The constants of splitmix64 (Steele, Lea and Flood, 2014).
  static constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;
  static constexpr std::uint64_t kMix1 = 0xBF58476D1CE4E5B9ull;
  static constexpr std::uint64_t kMix2 = 0x94D049BB133111EBull;
  static constexpr std::uint64_t kPerMille = 1000;

  std::uint64_t state_;
};

}  // namespace parvex
