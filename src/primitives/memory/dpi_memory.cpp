// The screens of the memory body: the scale windows are made at (96 DPI,
// or what a test chooses) and a window moved to a screen with another one.
#include "primitives/memory/body.h"

namespace memory_body {

namespace {

// The controls' figures from the form, at the window's scale.
void MakeControlsAtDpi(WindowState& w) {
  const auto px = [&w](int pixels) { return ScaleForDpi(pixels, w.dpi); };
  for (const ControlSpec& design : w.form.controls) {
    auto it = w.controls.find(design.id);
    if (it == w.controls.end()) continue;
    ControlState& c = it->second;
    const Geometry& g = design.geometry;
    c.geometry = Geometry{px(g.left), px(g.top), px(g.width), px(g.height)};
    c.columnWidths.clear();
    for (const ColumnSpec& column : design.columns) c.columnWidths.push_back(px(column.width));
    for (std::size_t i = 0; i < c.parts.size() && i < design.parts.size(); ++i) {
      const int width = design.parts[i].width;
      c.parts[i].width = width == -1 ? -1 : px(width);
    }
  }
}

}  // namespace

void MakeAtDpi(WindowState& w, int dpi) {
  // The form's client area is its outer size less the frame at 96 DPI.
  w.dpi = kDesignDpi;
  const int clientWidth = w.form.geometry.width - FrameWidth(w);
  const int clientHeight = w.form.geometry.height - FrameHeight(w);
  w.dpi = dpi;
  w.geometry.width = FrameWidth(w) + ScaleForDpi(clientWidth, dpi);
  w.geometry.height = FrameHeight(w) + ScaleForDpi(clientHeight, dpi);
  if (w.form.style & kCentred) {
    w.geometry.left = (kScreenWidth - w.geometry.width) / 2;
    w.geometry.top = (kScreenHeight - w.geometry.height) / 2;
  } else {
    w.geometry.left = ScaleForDpi(w.form.geometry.left, dpi);
    w.geometry.top = ScaleForDpi(w.form.geometry.top, dpi);
  }
  w.restored = w.geometry;
  MakeControlsAtDpi(w);
}

void MoveToDpi(WindowId window, int dpi) {
  WindowState* w = FindWindow(window);
  if (!w || dpi <= 0 || w->minimized) return;
  // What the system suggests: the outer size scaled, at the same place.
  const int width = ScaleForDpi(w->geometry.width, dpi, w->dpi);
  const int height = ScaleForDpi(w->geometry.height, dpi, w->dpi);
  w->dpi = dpi;
  MakeControlsAtDpi(*w);
  // The bars dock again and the window hears of its new size.
  ResizeWindow(window, width, height);
}

}  // namespace memory_body

using namespace memory_body;

int Window::Dpi() const {
  WindowState* w = FindWindow(window());
  return w ? w->dpi : kDesignDpi;
}
