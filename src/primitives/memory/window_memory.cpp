// Windows and what every control has: loading a form, its geometry,
// captions and disabled states, menus, closing and pop-up menus.
#include <algorithm>

#include "primitives/memory/body.h"
#include "primitives/tab_order.h"

using namespace memory_body;

namespace {

// Builds a control's runtime state from its design. It is visible unless styled kHidden and
// checked when styled kChecked, with one width per column, a cell table with that many columns,
// and one status part per design part.
ControlState StateFor(const ControlSpec& design) {
  ControlState c;
  c.type = design.type;
  c.id = design.id;
  c.parent = design.parent;
  c.page = design.page;
  c.style = design.style;
  c.geometry = design.geometry;
  c.visible = (design.style & kHidden) == 0;
  c.caption = design.caption;
  c.checked = (design.style & kChecked) != 0;
  for (const ColumnSpec& column : design.columns) c.columnWidths.push_back(column.width);
  c.cells = TextTable(static_cast<int>(design.columns.size()));
  for (const StatusPartSpec& part : design.parts) c.parts.push_back(StatusPart{part.width, part.text});
  for (const ToolButtonSpec& button : design.buttons) {
    // Every tool button starts enabled.
    c.buttonEnabled.push_back(true);
    // A button with a negative image is recorded as a separator.
    c.separator.push_back(button.image < 0);
  }
  c.filter = design.filter;
  return c;
}

}  // namespace

// ---- attributes of every control and of windows ----

int Control::Left() const {
  // Id 0 stands for the window itself, whose geometry lives in the WindowState; a missing window
  // or control reads as 0.
  if (id_ == 0) {
    WindowState* w = FindWindow(window_);
    return w ? w->geometry.left : 0;
  }
  ControlState* c = FindControl(window_, id_);
  return c ? c->geometry.left : 0;
}

int Control::Top() const {
  if (id_ == 0) {
    WindowState* w = FindWindow(window_);
    return w ? w->geometry.top : 0;
  }
  ControlState* c = FindControl(window_, id_);
  return c ? c->geometry.top : 0;
}

int Control::Width() const {
  if (id_ == 0) {
    WindowState* w = FindWindow(window_);
    return w ? w->geometry.width : 0;
  }
  ControlState* c = FindControl(window_, id_);
  return c ? c->geometry.width : 0;
}

int Control::Height() const {
  if (id_ == 0) {
    WindowState* w = FindWindow(window_);
    return w ? w->geometry.height : 0;
  }
  ControlState* c = FindControl(window_, id_);
  return c ? c->geometry.height : 0;
}

void Control::SetLeft(int value) const {
  if (id_ == 0) {
    if (WindowState* w = FindWindow(window_)) w->geometry.left = value;
  } else if (ControlState* c = FindControl(window_, id_)) {
    c->geometry.left = value;
  }
}

void Control::SetTop(int value) const {
  if (id_ == 0) {
    if (WindowState* w = FindWindow(window_)) w->geometry.top = value;
  } else if (ControlState* c = FindControl(window_, id_)) {
    c->geometry.top = value;
  }
}

void Control::SetWidth(int value) const {
  if (id_ == 0) {
    // A window's width goes through ResizeWindow, keeping the current height, while a control's
    // field is written directly.
    if (WindowState* w = FindWindow(window_)) ResizeWindow(window_, value, w->geometry.height);
  } else if (ControlState* c = FindControl(window_, id_)) {
    c->geometry.width = value;
  }
}

void Control::SetHeight(int value) const {
  if (id_ == 0) {
    if (WindowState* w = FindWindow(window_)) ResizeWindow(window_, w->geometry.width, value);
  } else if (ControlState* c = FindControl(window_, id_)) {
    c->geometry.height = value;
  }
}

bool Control::Disabled() const {
  if (id_ == 0) {
    WindowState* w = FindWindow(window_);
    // A missing window or control reads as not disabled.
    return w && w->disabled;
  }
  ControlState* c = FindControl(window_, id_);
  return c && c->disabled;
}

void Control::SetDisabled(bool disabled) const {
  if (id_ == 0) {
    if (WindowState* w = FindWindow(window_)) w->disabled = disabled;
  } else if (ControlState* c = FindControl(window_, id_)) {
    c->disabled = disabled;
  }
}

Text Control::Caption() const {
  if (id_ == 0) {
    WindowState* w = FindWindow(window_);
    return w ? w->caption : Text();
  }
  ControlState* c = FindControl(window_, id_);
  return c ? c->caption : Text();
}

void Control::SetCaption(const Text& caption) const {
  if (id_ == 0) {
    if (WindowState* w = FindWindow(window_)) w->caption = caption;
  } else if (ControlState* c = FindControl(window_, id_)) {
    c->caption = caption;
  }
}

int Window::ClientWidth() const {
  WindowState* w = FindWindow(window());
  // The client size is the outer size minus the frame, clamped at 0: a width of 300 with a frame
  // of 16 gives 284. A minimised or missing window gives 0.
  return w && !w->minimized ? std::max(0, w->geometry.width - FrameWidth(*w)) : 0;
}

int Window::ClientHeight() const {
  WindowState* w = FindWindow(window());
  return w && !w->minimized ? std::max(0, w->geometry.height - FrameHeight(*w)) : 0;
}

bool Window::IsOpen() const { return FindWindow(window()) != nullptr; }

// ---- menus ----

bool MenuItem::Disabled() const {
  WindowState* w = FindWindow(window_);
  if (!w) return false;
  auto it = w->menuDisabled.find(id_);
  // An item with no entry in menuDisabled counts as enabled.
  return it != w->menuDisabled.end() && it->second;
}

void MenuItem::SetDisabled(bool disabled) const {
  WindowState* w = FindWindow(window_);
  // Only an item that FindMenu locates in the window gets an entry.
  if (w && FindMenu(*w, id_)) w->menuDisabled[id_] = disabled;
}

void LoadWindow(const Form& form, WindowId owner, bool modal) {
  (void)owner;
  Body& body = TheBody();
  // A window that is already open and not closing is only restored, with no new state and no
  // Created event. One waiting to close is destroyed first and then built afresh.
  if (WindowState* open = FindWindow(form.window)) {
    if (!open->closePending) {
      // Restored (when minimised) and activated, as the real window is.
      if (open->minimized) RestoreWindow(form.window);
      return;
    }
    DestroyWindow(form.window);
  }
  FocusLeavesEdits();
  auto w = std::make_unique<WindowState>();
  w->form = form;
  w->geometry = form.geometry;
  // Centring uses the form's unscaled width and height, by integer division: left = (kScreenWidth
  // - width) / 2.
  if (form.style & kCentred) {
    w->geometry.left = (kScreenWidth - form.geometry.width) / 2;
    w->geometry.top = (kScreenHeight - form.geometry.height) / 2;
  }
  // The restored geometry is copied here, before MakeAtDpi runs on the window.
  w->restored = w->geometry;
  w->caption = form.caption;
  w->modal = modal;
  for (const ControlSpec& design : form.controls) w->controls.emplace(design.id, StateFor(design));
  MakeAtDpi(*w, body.screenDpi);
  // A modal window disables every other window that is still enabled and records only those in
  // disabledByMe. Windows that were already disabled are left off that list, and the new window is
  // not in the map yet, so it is never disabled itself.
  if (modal) {
    for (auto& [id, other] : body.windows) {
      if (!other->disabled) {
        other->disabled = true;
        w->disabledByMe.push_back(id);
      }
    }
  }
  // The reference is taken before the unique_ptr moves into the map; the object it points to stays
  // where it is, so the reference remains valid.
  WindowState& state = *w;
  // lastFound is reset whenever the window map changes.
  body.lastFound = {};
  body.windows[form.window] = std::move(w);
  for (const ControlSpec& design : form.controls) {
    // Each tab control starts on its first page.
    if (design.type == ControlType::Tab) ShowPage(state, design.id, 0);
  }
  // A window shown gives its first tab stop the focus.
  state.focused = tab_order::FirstStop(
      form, [&](int id) { return CanFocus(form.window, id); },
      [&](int id) { return state.controls.at(id).checked; });
  // Created is raised last, once the state is complete, registered and focused.
  Raise(form.window, 0, Event::Created);
}

void CloseWindow(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w) return;
  // While events are being dispatched, the close is only marked with closePending; otherwise the
  // window is destroyed at once. LoadWindow on a window still waiting to close destroys it first.
  if (TheBody().dispatchDepth > 0) {
    w->closePending = true;
  } else {
    DestroyWindow(window);
  }
}

// Does nothing in this body.
void RefreshNow(WindowId) {}

void PopupMenu(WindowId window, int menu) {
  Body& body = TheBody();
  WindowState* w = FindWindow(window);
  if (!w) return;
  // Only a top-level menu of the bar has a drop-down to show.
  const MenuSpec* design = nullptr;
  // The loop does not stop at a match, so with duplicate ids the last one wins.
  for (const MenuSpec& top : w->form.menus) {
    if (top.id == menu) design = &top;
  }
  if (!design) return;
  body.lastPopup = menu;
  body.lastPopupStates.clear();
  for (const MenuSpec& item : design->items) {
    // There is one entry per item, in order; a "-" separator is recorded as not disabled.
    body.lastPopupStates.push_back(item.caption != "-" && MenuItem(window, item.id).Disabled());
  }
  // Each popup takes the next answer from popupAnswers. No answer left leaves nothing chosen, 0
  // means the menu was dismissed, and any other value is queued as a command together with its
  // window.
  if (body.popupAnswers.empty()) return;
  const int chosen = body.popupAnswers.front();
  body.popupAnswers.pop_front();
  if (chosen == 0) return;
  body.pendingCommands.push_back(chosen);
  body.pendingCommandWindows.push_back(window);
}

// Returns 0 at once.
int RunEventLoop() { return 0; }
