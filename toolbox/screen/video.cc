// The display answers of DetectVideo, from the terminal's size and colours.
#include "toolbox/screen/video.h"

namespace parvex {
namespace {

// Derives an adapter, a text mode and a set of flags from the size and colours the terminal
// reports. The row count picks the adapter, and the adapter with the colour test picks the flags.
bool IsColour(const DisplaySize& size) { return size.colours >= kMinimumColours; }

int AdapterFlags(Adapter adapter, bool colour) {
  switch (adapter) {
    case Adapter::kVga: return colour ? kVideoVgaColour : kVideoVgaMono;
    case Adapter::kEga: return colour ? kVideoEgaColour : kVideoEgaMono;
    case Adapter::kCga: return colour ? kVideoCgaColour : kVideoMonoMemory;
  }
  return 0;
}

}  // namespace

Adapter AdapterOf(const DisplaySize& size) {
  // Tested from the largest down: 60 rows give kVga, 45 give kEga and 30 give kCga.
  if (size.rows >= kLines50) return Adapter::kVga;
  if (size.rows >= kLines43) return Adapter::kEga;
  return Adapter::kCga;
}

VideoState DetectVideo(const Terminal& terminal) {
  DisplaySize size = terminal.Size();
  bool colour = IsColour(size);
  Adapter adapter = AdapterOf(size);
  VideoState video;
  video.flags = (colour ? kVideoColourDisplay : 0) | AdapterFlags(adapter, colour);
  // Both limits must hold: 79 columns by 50 rows still gives the 40-column mode.
  bool fits = size.columns >= kScreenColumns && size.rows >= kLines25;
  video.mode = fits ? kModeColourText80 : kModeText40;
  video.columns = fits ? kScreenColumns : kColumnsText40;
  bool ega_or_vga = adapter != Adapter::kCga;
  // The rows come from the line mode, not the display's height: 60 rows in line mode 25 report 25.
  video.rows = ega_or_vga ? terminal.line_mode() : kLines25;
  video.adapter_memory = ega_or_vga ? kAdapterMemoryBytes : 0;
  return video;
}

}  // namespace parvex
