// The keyboard focus: which control a window gives it when it is shown or
// activated again, and where Tab, Shift+Tab and the arrow keys move it
// (the form's reading order, the same rule as the memory body's).
#include "primitives/tab_order.h"
#include "primitives/win32/body.h"

namespace win32_body {

namespace {

bool IsContainer(const ControlRecord& c) { return c.type == ControlType::Tab || c.type == ControlType::GroupBox; }

bool CanFocus(const WindowRecord& w, int id) {
  auto it = w.controls.find(id);
  if (it == w.controls.end() || !it->second->hwnd) return false;
  const HWND hwnd = it->second->hwnd;
  return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && IsWindowEnabled(w.hwnd);
}

bool Checked(const WindowRecord& w, int id) {
  auto it = w.controls.find(id);
  return it != w.controls.end() && it->second->hwnd &&
         SendMessageW(it->second->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int FirstStop(const WindowRecord& w) {
  return tab_order::FirstStop(
      w.form, [&](int id) { return CanFocus(w, id); }, [&](int id) { return Checked(w, id); });
}

void Focus(WindowRecord& w, int id) {
  if (id == 0) {
    SetFocus(w.hwnd);
    return;
  }
  ControlRecord& c = *w.controls.at(id);
  SetFocus(c.hwnd);
}

}  // namespace

int ControlWithFocus(const WindowRecord& w) {
  const HWND focus = GetFocus();
  if (!focus) return 0;
  for (const auto& [id, c] : w.controls) {
    if (c->hwnd == focus) return id;
  }
  // Inside a control: the list's in-place edit field.
  for (const auto& [id, c] : w.controls) {
    if (c->hwnd && !IsContainer(*c) && IsChild(c->hwnd, focus)) return id;
  }
  return 0;
}

void RestoreFocus(WindowRecord& w) {
  const int id = w.lastFocus != 0 && CanFocus(w, w.lastFocus) ? w.lastFocus : FirstStop(w);
  Focus(w, id);
}

bool MoveFocusByKey(WindowRecord& w, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  const int current = ControlWithFocus(w);
  const auto canFocus = [&](int id) { return CanFocus(w, id); };
  if (msg.wParam == VK_TAB) {
    const int next = tab_order::NextStop(
        w.form, current, GetKeyState(VK_SHIFT) < 0, canFocus, [&](int id) { return Checked(w, id); });
    if (next == 0) return true;
    Focus(w, next);
    // Tab into a one-line box selects all of its text, so typing replaces it.
    ControlRecord& c = *w.controls.at(next);
    if (c.type == ControlType::EditBox && !(c.design->style & kMultiLine)) SendMessageW(c.hwnd, EM_SETSEL, 0, -1);
    return true;
  }
  const bool back = msg.wParam == VK_UP || msg.wParam == VK_LEFT;
  if (!back && msg.wParam != VK_DOWN && msg.wParam != VK_RIGHT) return false;
  if (!tab_order::IsOption(w.form, current)) return false;
  const int next = tab_order::NextOption(w.form, current, back, canFocus);
  if (next == 0 || next == current) return true;
  Focus(w, next);
  // An automatic option button the arrows reach is clicked, as in a dialog.
  ControlRecord& c = *w.controls.at(next);
  if (c.design->style & kAutoRadio) SendMessageW(c.hwnd, BM_CLICK, 0, 0);
  return true;
}

}  // namespace win32_body
