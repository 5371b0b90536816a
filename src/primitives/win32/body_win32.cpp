// The registry of windows and controls, event raising and the message
// filter every loop of the program applies.
#include "primitives/win32/body.h"


namespace win32_body {

// Constructed on first call and shared by every window; all lookups below go through this one
// registry.
Body& TheBody() {
  static Body body;
  return body;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

namespace {

using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// The system's message font and the scale its height is given at.
LOGFONTW MessageFont(int* atDpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // Looked up once and kept; it is checked for null before use, and the calls below fall back to
  // older ways of getting the font.
  static const auto forDpi = User32Call<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  // Asking at kDesignDpi gives a height at a known scale, so GuiFont can rescale it to any
  // window's DPI.
  if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, kDesignDpi)) {
    *atDpi = kDesignDpi;
    return metrics.lfMessageFont;
  }
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    *atDpi = WindowDpi(nullptr);
    return metrics.lfMessageFont;
  }
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  *atDpi = WindowDpi(nullptr);
  return font;
}

}  // namespace

HFONT GuiFont(int dpi) {
  Body& b = TheBody();
  // operator[] adds a null entry the first time a DPI is asked for, so each DPI's font is made
  // once and kept in the body.
  HFONT& font = b.guiFonts[dpi];
  if (!font) {
    int atDpi = kDesignDpi;
    LOGFONTW shape = MessageFont(&atDpi);
    shape.lfHeight = ScaleForDpi(shape.lfHeight, dpi, atDpi);
    // A zero width lets the font mapper pick the width that fits the new height.
    shape.lfWidth = 0;
    font = CreateFontIndirectW(&shape);
    // The stock font is stored in the cache too, so a failed creation is not tried again.
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  return font;
}

std::wstring Shown(std::string_view text) { return ShownText(text, GbkShownCharset()); }

WindowRecord* FindWindowRecord(WindowId window) {
  auto& windows = TheBody().windows;
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : it->second.get();
}

WindowRecord* WindowOfHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Windows are keyed by id, so finding one by handle scans them all.
  for (auto& [id, w] : TheBody().windows) {
    if (w->hwnd == hwnd) return w.get();
  }
  return nullptr;
}

ControlRecord* FindControlRecord(WindowId window, int id) {
  WindowRecord* w = FindWindowRecord(window);
  if (!w) return nullptr;
  auto it = w->controls.find(id);
  return it == w->controls.end() ? nullptr : it->second.get();
}

ControlRecord* ControlOf(WindowId window, int id, ControlType type) {
  ControlRecord* c = FindControlRecord(window, id);
  // Null both when no control has this id and when it is of another type.
  return c && c->type == type ? c : nullptr;
}

bool Raise(WindowId window, int control, Event event, int argument) {
  Body& b = TheBody();
  // While muted, events are swallowed and reported as accepted.
  if (b.muted > 0) return true;
  WindowRecord* w = FindWindowRecord(window);
  if (!w) return true;
  const Handler* handler = w->form.Find(control, event);
  if (!handler) return true;
  // The handler may destroy this window; its record then waits in
  // b.destroyed, so `handler` stays valid until the loop frees it.
  ++b.handlerDepth;
  const bool answer = RunHandler(*handler, argument);
  --b.handlerDepth;
  // Edits are flushed only when the outermost handler returns, not after nested raises.
  if (b.handlerDepth == 0) FlushAllEdits();
  return answer;
}

namespace {

bool ModifierDown() {
  return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0;
}

}  // namespace

bool PreTranslate(MSG& msg) {
  Body& b = TheBody();
  // Outside any handler, records of destroyed windows can be freed here, which is what keeps a
  // running handler's record valid in Raise.
  if (b.handlerDepth == 0) {
    FlushAllEdits();
    b.destroyed.clear();
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  // Keys sent to a child control are matched to their top-level window.
  const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  WindowRecord* w = WindowOfHandle(root);
  if (!w) return false;
  // Before any control sees it, also an in-place edit box of the list.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && (w->form.style & kEscCloses) && !ModifierDown()) {
    SendMessageW(root, WM_CLOSE, 0, 0);
    return true;
  }
  if (w->accelerators && TranslateAcceleratorW(root, w->accelerators, &msg)) return true;
  return MoveFocusByKey(*w, msg);
}

bool PumpOne(MSG& msg) {
  // Returning false on WM_QUIT is what ends the caller's loop.
  if (msg.message == WM_QUIT) return false;
  if (!PreTranslate(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void DeliverAfterPress() {
  auto& pending = TheBody().test.afterPress;
  const auto inputs = std::move(pending);
  // The moved-from vector is cleared because its state after the move is not guaranteed to be
  // empty.
  pending.clear();
  for (const TestHooks::Input& input : inputs) PostMessageW(input.hwnd, input.message, input.wParam, input.lParam);
}

}  // namespace win32_body
