// The scale of the screen a window is on, and a window moved to a screen
// with another one. Windows 10 and 11 tell a per-monitor aware program
// each window's scale and send WM_DPICHANGED when it changes; Windows 7
// and 8.1 have only the system's scale, and lack the calls that take a
// scale, so those are looked up when the program runs.
#include "primitives/win32/body.h"

namespace win32_body {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

// The frame's share of a window's outer size at a scale.
SIZE FrameAtDpi(DWORD style, DWORD exStyle, bool menu, int dpi) {
  static const auto forDpi = User32Call<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT r{0, 0, 0, 0};
  if (!forDpi || !forDpi(&r, style, menu, exStyle, static_cast<UINT>(dpi))) {
    r = RECT{0, 0, 0, 0};
    AdjustWindowRectEx(&r, style, menu, exStyle);
  }
  return SIZE{r.right - r.left, r.bottom - r.top};
}

HICON LoadIconAt(int resource, int size) {
  return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
}

}  // namespace

int WindowDpi(HWND hwnd) {
  static const auto forWindow = User32Call<GetDpiForWindowFn>("GetDpiForWindow");
  if (hwnd && forWindow) {
    if (const UINT dpi = forWindow(hwnd)) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  static const auto forDpi = User32Call<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
  return ScaleForDpi(GetSystemMetrics(index), dpi, SystemDpi());
}

Geometry WindowPlaceAtDpi(const WindowRecord& w, DWORD style, DWORD exStyle) {
  const Geometry& design = w.form.geometry;
  const bool menu = w.menuBar != nullptr;
  const SIZE designFrame = FrameAtDpi(style, exStyle, menu, kDesignDpi);
  const SIZE frame = FrameAtDpi(style, exStyle, menu, w.dpi);
  Geometry g;
  g.width = frame.cx + ScaleForDpi(design.width - designFrame.cx, w.dpi);
  g.height = frame.cy + ScaleForDpi(design.height - designFrame.cy, w.dpi);
  if (w.form.style & kCentred) {
    g.left = (GetSystemMetrics(SM_CXSCREEN) - g.width) / 2;
    g.top = (GetSystemMetrics(SM_CYSCREEN) - g.height) / 2;
  } else {
    g.left = ScaleForDpi(design.left, w.dpi);
    g.top = ScaleForDpi(design.top, w.dpi);
  }
  return g;
}

void SetWindowIcons(WindowRecord& w) {
  if (w.form.icon == 0) return;
  const HICON big = LoadIconAt(w.form.icon, SystemMetricForDpi(SM_CXICON, w.dpi));
  const HICON small = LoadIconAt(w.form.icon, SystemMetricForDpi(SM_CXSMICON, w.dpi));
  // The window has the new ones before the old ones go.
  if (big) {
    SendMessageW(w.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (w.bigIcon) DestroyIcon(w.bigIcon);
    w.bigIcon = big;
  }
  if (small) {
    SendMessageW(w.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (w.smallIcon) DestroyIcon(w.smallIcon);
    w.smallIcon = small;
  }
}

void MoveToDpi(WindowRecord& w, int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  w.dpi = dpi;
  SetWindowIcons(w);
  ScaleControls(w);
  // One size-changed event once everything is at the new scale, also
  // when the suggested rectangle happens to have the old size.
  w.rescaling = true;
  SetWindowPos(w.hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  w.rescaling = false;
  RECT r{};
  GetWindowRect(w.hwnd, &r);
  w.written = Geometry{r.left, r.top, r.right - r.left, r.bottom - r.top};
  DockBars(w);
  if (w.created) Raise(w.form.window, 0, Event::SizeChanged);
  RedrawWindow(w.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

}  // namespace win32_body

using namespace win32_body;

int Window::Dpi() const {
  WindowRecord* w = FindWindowRecord(window());
  return w ? w->dpi : kDesignDpi;
}
