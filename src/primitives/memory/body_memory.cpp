// The stand-in's registry of windows and controls, event raising, and
// what its controls share: focus, in-place edits ending, window sizes.
#include <algorithm>

#include "primitives/memory/body.h"

namespace memory_body {

namespace {

// What a list says when an in-place edit's text is refused.
void ShowRefusal(const ControlState& c) {
  ShowMessage(c.charset == Charset::Gbk ? kTypedGbkCannotHold : kTypedUtf8CannotHold, kMbIconInformation,
              kFailureTitle);
}

void MenuStates(const MenuSpec& menu, std::vector<const MenuSpec*>* out) {
  out->push_back(&menu);
  for (const MenuSpec& item : menu.items) MenuStates(item, out);
}

}  // namespace

void ShowPage(WindowState& w, int tab, int page) {
  ControlState& t = w.controls.at(tab);
  t.currentPage = page;
  for (auto& [id, c] : w.controls) {
    if (c.parent == tab && c.page >= 0) c.visible = c.page == page;
  }
}

Body& TheBody() {
  static Body body;
  return body;
}

WindowState* FindWindow(WindowId window) {
  auto& windows = TheBody().windows;
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : it->second.get();
}

ControlState* FindControl(WindowId window, int id) {
  auto& last = TheBody().lastFound;
  if (last.control && last.window == window && last.id == id) return last.control;
  WindowState* w = FindWindow(window);
  if (!w) return nullptr;
  auto it = w->controls.find(id);
  if (it == w->controls.end()) return nullptr;
  last = {window, id, &it->second};
  return &it->second;
}

const MenuSpec* FindMenu(const WindowState& w, int id) {
  std::vector<const MenuSpec*> all;
  for (const MenuSpec& menu : w.form.menus) MenuStates(menu, &all);
  for (const MenuSpec* m : all) {
    if (m->id == id) return m;
  }
  return nullptr;
}

bool MenuItemEnabled(const WindowState& w, int id) {
  if (!FindMenu(w, id)) return false;
  auto disabled = [&](int item) {
    auto it = w.menuDisabled.find(item);
    return it != w.menuDisabled.end() && it->second;
  };
  if (disabled(id)) return false;
  for (const MenuSpec& top : w.form.menus) {
    for (const MenuSpec& item : top.items) {
      if (item.id == id) return !disabled(top.id);
    }
  }
  return true;
}

int FrameWidth(const WindowState& w) { return ScaleForDpi(6, w.dpi); }
int FrameHeight(const WindowState& w) { return ScaleForDpi(w.form.menus.empty() ? 25 : 45, w.dpi); }

void ResizeWindow(WindowId window, int width, int height) {
  WindowState* w = FindWindow(window);
  if (!w) return;
  w->geometry.width = width;
  w->geometry.height = height;
  // Docked bars keep to their edges, as the real ones do.
  const int clientWidth = std::max(0, width - FrameWidth(*w));
  const int clientHeight = std::max(0, height - FrameHeight(*w));
  for (auto& [id, c] : w->controls) {
    if (c.type == ControlType::ToolBar) {
      c.geometry.left = 0;
      c.geometry.top = 0;
      c.geometry.width = clientWidth;
    }
    if (c.type == ControlType::StatusBar) c.geometry.top = clientHeight - c.geometry.height;
  }
  Raise(window, 0, Event::SizeChanged);
}

void RestoreWindow(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w || (!w->maximized && !w->minimized)) return;
  const bool wasMinimised = w->minimized;
  w->minimized = w->maximized = false;
  w->geometry = w->restored;
  ResizeWindow(window, w->restored.width, w->restored.height);
  // Shown again, the window's focused control has the focus again.
  if (wasMinimised) Focused(window);
}

void RunPending() {
  Body& body = TheBody();
  // Commands chosen from a pop-up run once the event that showed it ends.
  while (!body.pendingCommands.empty()) {
    const int item = body.pendingCommands.front();
    const WindowId in = body.pendingCommandWindows.front();
    body.pendingCommands.erase(body.pendingCommands.begin());
    body.pendingCommandWindows.erase(body.pendingCommandWindows.begin());
    WindowState* target = FindWindow(in);
    if (target && MenuItemEnabled(*target, item)) Raise(in, item, Event::Chosen);
  }
  // A refused edit's list says so, and its field opens again over its
  // row, with the focus.
  std::vector<std::pair<WindowId, int>> refused;
  for (auto& [id, state] : body.windows) {
    for (auto& [control, c] : state->controls) {
      if (c.refusalPending) refused.emplace_back(id, control);
    }
  }
  for (const auto& [window, control] : refused) {
    ControlState* c = FindControl(window, control);
    if (!c || !c->refusalPending) continue;
    // The field stays closed while the box is up: the box takes no edit.
    ShowRefusal(*c);
    if ((c = FindControl(window, control))) c->refusalPending = false;
  }
  for (auto& [id, state] : body.windows) {
    for (auto& [control, c] : state->controls) {
      if (!c.editRefocus) continue;
      c.editRefocus = false;
      if (c.editingRow >= 0 && !state->disabled && !state->minimized) state->focused = control;
    }
  }
  std::vector<WindowId> closing;
  for (auto& [id, state] : body.windows) {
    if (state->closePending) closing.push_back(id);
  }
  for (WindowId id : closing) DestroyWindow(id);
}

bool Raise(WindowId window, int control, Event event, int argument) {
  Body& body = TheBody();
  WindowState* w = FindWindow(window);
  if (!w) return true;
  const Handler* handler = w->form.Find(control, event);
  bool answer = true;
  ++body.dispatchDepth;
  if (handler) answer = RunHandler(*handler, argument);
  --body.dispatchDepth;
  if (body.dispatchDepth == 0) RunPending();
  return answer;
}

void DestroyWindow(WindowId window) {
  Body& body = TheBody();
  auto it = body.windows.find(window);
  if (it == body.windows.end()) return;
  const std::vector<WindowId> enabled = it->second->disabledByMe;
  for (WindowId other : enabled) {
    if (WindowState* o = FindWindow(other)) o->disabled = false;
  }
  body.lastFound = {};
  body.windows.erase(it);
  if (!enabled.empty()) FocusComesBack();
}

const ShownCharset& CharsetOf(const ControlState& c) { return ShownCharsetOf(c.charset); }

bool EndLabelEdit(WindowId window, int list, bool confirmed, bool later) {
  ControlState* c = FindControl(window, list);
  if (!c || c->type != ControlType::ListView || c->editingRow < 0) return true;
  const int row = c->editingRow;
  std::wstring typed = std::move(c->editShown);
  c->editingRow = -1;
  c->editShown.clear();
  // Said now, or ended again otherwise: nothing more to say later.
  c->refusalPending = false;
  Text bytes;
  if (confirmed) {
    const Text stored(c->cells.View(row, 0));
    if (!ApplyTyping(stored, ShownText(stored, CharsetOf(*c)), typed, CharsetOf(*c), &bytes)) {
      // Never stored approximated, and nothing typed is thrown away: the
      // user changes the character instead of typing the line again.
      if (!later) ShowRefusal(*c);
      if ((c = FindControl(window, list)) && row < static_cast<int>(c->rowChecked.size())) {
        c->editingRow = c->focusedRow = row;
        c->editShown = std::move(typed);
        c->editRefocus = true;
        c->refusalPending = later;
      }
      return false;
    }
  }
  // Column 0 keeps the old text while the handler runs; the typed text is
  // stored afterwards unless the handler refused it.
  const bool accepted = Raise(window, list, Event::LabelEditEnded, row);
  if (confirmed && accepted) ListView(window, list).SetCellText(row, 0, bytes);
  return true;
}

void FocusLeavesEdits() {
  std::vector<std::pair<WindowId, int>> open;
  // An edit refused a moment ago has no field open until the list has
  // said so.
  for (auto& [window, w] : TheBody().windows) {
    for (auto& [id, c] : w->controls) {
      if (c.type == ControlType::ListView && c.editingRow >= 0 && !c.refusalPending) open.emplace_back(window, id);
    }
  }
  for (const auto& [window, id] : open) EndLabelEdit(window, id, true, true);
}

void TakeFocus(WindowId window, int id) {
  FocusLeavesEdits();
  WindowState* w = FindWindow(window);
  // A control that has the focus already is not told again.
  if (!w || w->focused == id) return;
  w->focused = id;
  Focused(window);
}

void Focused(WindowId window) {
  WindowState* w = FindWindow(window);
  ControlState* c = w ? FindControl(window, w->focused) : nullptr;
  // A tree that gets the focus with nothing selected selects its first item.
  if (c && c->type == ControlType::TreeBox && c->selectedItem < 0 && c->tree.Count() > 0) {
    c->selectedItem = 0;
    Raise(window, c->id, Event::SelectionChanged, kTreeCauseOther);
  }
}

void FocusComesBack() {
  for (auto& [id, w] : TheBody().windows) {
    if (!w->disabled) {
      Focused(id);
      return;
    }
  }
}

bool CanFocus(WindowId window, int id) {
  WindowState* w = FindWindow(window);
  ControlState* c = FindControl(window, id);
  return w && c && !w->disabled && !c->disabled && c->visible;
}

void RequestClose(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w || w->disabled) return;
  if (Raise(window, 0, Event::MayClose)) DestroyWindow(window);
}

ControlState* Get(WindowId window, int id, ControlType type) {
  ControlState* c = FindControl(window, id);
  return c && c->type == type ? c : nullptr;
}

}  // namespace memory_body
