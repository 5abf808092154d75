// Building attribute bytes from colour numbers.
#include "toolbox/screen/attributes.h"

namespace parvex {

Attribute MakeAttribute(int foreground, int background) {
  if (foreground >= kBlinkingForeground && foreground < 2 * kBlinkingForeground) {
    foreground -= kBlinkingForeground;
    background += kBlinkingBackground;
  }
  return static_cast<Attribute>((background * 16 + foreground) & 0xFF);
}

}  // namespace parvex
