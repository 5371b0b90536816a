// The screens' scale for tests on the real controls: the system's own,
// and a window told it moved to a screen with another (as Windows tells
// it; Wine has one screen and never does).
#include "primitives/driver.h"
#include "primitives/win32/body.h"

using namespace win32_body;

namespace driver {

bool UseScreenDpi(int dpi) { return dpi == WindowDpi(nullptr); }

void ChangeDpi(WindowId window, int dpi) {
  WindowRecord* w = FindWindowRecord(window);
  if (!w || dpi <= 0 || IsIconic(w->hwnd)) return;
  RECT r{};
  GetWindowRect(w->hwnd, &r);
  RECT suggested{r.left, r.top, r.left + ScaleForDpi(r.right - r.left, dpi, w->dpi),
                 r.top + ScaleForDpi(r.bottom - r.top, dpi, w->dpi)};
  SendMessageW(w->hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Settle();
}

}  // namespace driver
