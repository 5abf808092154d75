// Display detection: the answers a PC's BIOS queries would give, worked out from what the
// terminal can show. An 80x25 or larger display is colour text mode 3 with 80 columns (a
// smaller one answers as the 40-column mode 0, which the program refuses); it is colour with at
// least 8 colours; its adapter class is VGA with room for 50 rows, EGA with room for 43, else
// CGA. The rows reported are the line mode now shown.
#pragma once

#include "toolbox/screen/terminal.h"

namespace parvex {

// Bits of VideoState::flags.
constexpr int kVideoCgaColour = 0x01;
constexpr int kVideoMonoMemory = 0x02;
constexpr int kVideoEgaColour = 0x04;
constexpr int kVideoEgaMono = 0x08;
constexpr int kVideoVgaColour = 0x10;
constexpr int kVideoVgaMono = 0x20;
constexpr int kVideoHercules = 0x40;
constexpr int kVideoColourDisplay = 0x80;

constexpr int kModeColourText80 = 3;
constexpr int kModeText40 = 0;
constexpr int kColumnsText40 = 40;
constexpr int kMinimumColours = 8;
// EGA and VGA memory: (memory code 3 + 1) x 64 KB.
constexpr long kAdapterMemoryBytes = 4L * 64 * 1024;

struct VideoState {
  int mode = 0;
  int columns = 0;
  int rows = 0;
  long adapter_memory = 0;  // bytes; 0 without EGA or VGA
  int flags = 0;
  bool operator==(const VideoState&) const = default;
};

enum class Adapter { kCga, kEga, kVga };

// The adapter a display of this size stands for.
Adapter AdapterOf(const DisplaySize& size);

VideoState DetectVideo(const Terminal& terminal);

}  // namespace parvex
