// Mouse events as key texts, so that they travel with the keys: character 0, an event code
// outside the PC's scan codes, then the screen row and column of the pointer (from 1). Being
// four characters long, such a text is neither a plain nor an extended key, so screens that
// know nothing of the mouse pass over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parvex {

enum class MouseEvent : unsigned char {
  kWheelUp = 0xF0,
  kWheelDown = 0xF1,
  kClick = 0xF2,
};

struct MouseKey {
  MouseEvent event;
  int row;
  int column;
};

constexpr std::size_t kMouseKeyLength = 4;
constexpr int kMouseMaxPosition = 255;

inline std::string MouseKeyText(MouseEvent event, int row, int column) {
  auto position = [](int p) {
    return static_cast<char>(p < 1 ? 1 : p > kMouseMaxPosition ? kMouseMaxPosition : p);
  };
  return std::string{'\0', static_cast<char>(event), position(row), position(column)};
}

inline std::optional<MouseKey> ParseMouseKey(std::string_view key) {
  if (key.size() != kMouseKeyLength || key[0] != '\0') return std::nullopt;
  auto event = static_cast<unsigned char>(key[1]);
  if (event < static_cast<unsigned char>(MouseEvent::kWheelUp) ||
      event > static_cast<unsigned char>(MouseEvent::kClick)) {
    return std::nullopt;
  }
  return MouseKey{static_cast<MouseEvent>(event), static_cast<unsigned char>(key[2]),
                  static_cast<unsigned char>(key[3])};
}

}  // namespace parvex
