// The screens' scale, as a test chooses it on the memory body.
#include "primitives/memory/body.h"

using namespace memory_body;

namespace driver {

bool UseScreenDpi(int dpi) {
  if (dpi <= 0) return false;
  TheBody().screenDpi = dpi;
  return true;
}

void ChangeDpi(WindowId window, int dpi) { MoveToDpi(window, dpi); }

}  // namespace driver
