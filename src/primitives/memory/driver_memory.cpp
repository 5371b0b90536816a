// The test driver on the memory body: each action raises the events the
// real controls raise for it, in the same order, and changes what the
// control itself would change.
#include "primitives/driver.h"

#include <algorithm>

#include "primitives/memory/body.h"
#include "primitives/shown_offsets.h"
#include "primitives/tab_order.h"

using namespace memory_body;

namespace {

// Input reaches a control only when its window takes input (no modal
// window above it) and the control is enabled and shown.
// A window a person can reach: not under a modal one, and not minimised
// (its controls are not on the screen, nor is its menu bar, and keys go
// to the window itself).
WindowState* TakingInput(WindowId window) {
  WindowState* w = FindWindow(window);
  return w && !w->disabled && !w->minimized ? w : nullptr;
}

ControlState* Accepting(WindowId window, int id, ControlType type) {
  WindowState* w = TakingInput(window);
  if (!w) return nullptr;
  ControlState* c = FindControl(window, id);
  if (!c || c->type != type || c->disabled || !c->visible) return nullptr;
  return c;
}

int RowUnder(const ControlState& list, int row) {
  return row >= 0 && row < static_cast<int>(list.rowChecked.size()) ? row : -1;
}

// What the list does with a left press: the row under the pointer becomes
// the selection; the empty area clears it.
void SelectUnderPointer(ControlState& list, int row) {
  list.selectedRow = RowUnder(list, row);
  if (list.selectedRow >= 0) list.focusedRow = list.selectedRow;
}

// An automatic option button checks itself and clears the others of its
// group: the buttons up to the next group start.
void CheckInGroup(WindowState& w, int id) {
  const std::vector<ControlSpec>& designs = w.form.controls;
  std::size_t at = 0;
  while (at < designs.size() && designs[at].id != id) ++at;
  std::size_t first = at;
  while (first > 0 && !(designs[first].style & kGroupStart)) --first;
  for (std::size_t i = first; i < designs.size(); ++i) {
    if (i > first && (designs[i].style & kGroupStart)) break;
    if (designs[i].type == ControlType::RadioBox) w.controls.at(designs[i].id).checked = designs[i].id == id;
  }
}

// A control's own context menu (an edit box's) comes up and is dismissed:
// it changes nothing and takes no answer meant for the program's pop-ups.
void ShowControlsOwnMenu() {
  Body& body = TheBody();
  body.lastPopup = driver::kControlsOwnMenu;
  body.lastPopupStates.clear();
}

}  // namespace

namespace driver {

// Nothing here waits: every action is over when its call returns.
void SetDeadline(int) {}

namespace {

// A left press on a row or the empty area: the list takes the focus, then
// selects what is under the pointer.
ControlState* PressList(ListView list, int row) {
  ControlState* c = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!c) return nullptr;
  c->pressHeld = false;
  Raise(list.window(), list.id(), Event::MouseDown);
  TakeFocus(list.window(), list.id());
  if ((c = FindControl(list.window(), list.id()))) SelectUnderPointer(*c, row);
  return c;
}

}  // namespace

void PressRow(ListView list, int row) {
  if (ControlState* c = PressList(list, row)) c->pressHeld = true;
}

void ReleaseRow(ListView list, int) {
  ControlState* c = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!c) return;
  if (c->pressHeld) {
    c->pressHeld = false;
    Raise(list.window(), list.id(), Event::Clicked);
  }
  Raise(list.window(), list.id(), Event::MouseUp);
}

void ClickRow(ListView list, int row) {
  if (!PressList(list, row)) return;
  Raise(list.window(), list.id(), Event::Clicked);
  Raise(list.window(), list.id(), Event::MouseUp);
}

void DoubleClickRow(ListView list, int row) {
  if (!Accepting(list.window(), list.id(), ControlType::ListView)) return;
  ClickRow(list, row);
  Raise(list.window(), list.id(), Event::DoubleClick);
  if (ControlState* c = FindControl(list.window(), list.id())) SelectUnderPointer(*c, row);
  Raise(list.window(), list.id(), Event::MouseUp);
}

void RightClickRow(ListView list, int row) {
  ControlState* c = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!c) return;
  // The open edit field lies over its row's text: the click is the
  // field's, which keeps the focus and stays open; the list sees nothing.
  if (row >= 0 && row == c->editingRow) {
    ShowControlsOwnMenu();
    return;
  }
  // The list selects the row under the pointer once the press's handler
  // has returned; a command chosen from the menu that handler showed
  // arrives after that, as a choice the menu posts does.
  Body& body = TheBody();
  ++body.dispatchDepth;
  Raise(list.window(), list.id(), Event::RightButtonDown);
  TakeFocus(list.window(), list.id());
  if ((c = FindControl(list.window(), list.id()))) SelectUnderPointer(*c, row);
  --body.dispatchDepth;
  if (body.dispatchDepth == 0) RunPending();
}

void ClickRowCheckBox(ListView list, int row) {
  ControlState* c = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!c || RowUnder(*c, row) < 0) return;
  // A new press, released where it began: no press is held after it.
  c->pressHeld = false;
  Raise(list.window(), list.id(), Event::MouseDown);
  TakeFocus(list.window(), list.id());
  if ((c = FindControl(list.window(), list.id())) && RowUnder(*c, row) >= 0) {
    int& checked = c->rowChecked[static_cast<std::size_t>(row)];
    checked = checked ? 0 : 1;
  }
  Raise(list.window(), list.id(), Event::Clicked);
  Raise(list.window(), list.id(), Event::MouseUp);
}

namespace {

// An item the user reaches is shown first: the items it lies under open.
void ShowTreeItem(ControlState& tree, int item) {
  for (int parent = tree.tree.Parent(item); parent >= 0; parent = tree.tree.Parent(parent)) {
    tree.tree[parent].expanded = true;
  }
}

void SelectTreeItem(TreeBox tree, int item, int cause) {
  ControlState* c = Accepting(tree.window(), tree.id(), ControlType::TreeBox);
  if (!c || !c->tree.Contains(item) || c->selectedItem == item) return;
  c->selectedItem = item;
  Raise(tree.window(), tree.id(), Event::SelectionChanged, cause);
}

// A typed text replaces the selection of an edit box; the caret follows it.
void TypeOver(Control box, ControlState& c, const Text& typed) {
  const auto start = static_cast<std::size_t>(c.selectionStart);
  c.content = c.content.substr(0, start) + typed + c.content.substr(start + static_cast<std::size_t>(c.selectionLength));
  c.selectionStart += TextLength(typed);
  c.selectionLength = 0;
  Raise(box.window(), box.id(), Event::ContentChanged);
}

// The character at byte `i` of `t` when that byte is a character of its
// own, else '\0' (a line break byte may also be the second half of a pair
// the control shows as one character).
char CharacterAt(const Text& t, int i, const ShownCharset& cs) {
  if (i < 0 || i >= TextLength(t) || ShownUnitsToBytes(t, BytesToShownUnits(t, i, cs), cs) != i) return '\0';
  return ShownUnitsToBytes(t, BytesToShownUnits(t, i, cs) + 1, cs) == i + 1 ? t[static_cast<std::size_t>(i)] : '\0';
}

bool LineBreakAt(const Text& t, int i, const ShownCharset& cs) {
  return CharacterAt(t, i, cs) == '\r' && CharacterAt(t, i + 1, cs) == '\n';
}

// Enter in a read-only box of several lines: the caret to the start of
// the next line, or of its own line when it is the last. A caret put
// between a line break's CR and LF is on the line the break ends.
void CaretToNextLine(ControlState& e) {
  const Text& t = e.content;
  const int caret = e.selectionStart + e.selectionLength;
  int home = caret;
  const ShownCharset& cs = CharsetOf(e);
  while (home > 0 && !(home >= 2 && LineBreakAt(t, home - 2, cs))) --home;
  int next = home;
  while (next < TextLength(t) && !LineBreakAt(t, next, cs)) ++next;
  e.selectionStart = next < TextLength(t) ? next + 2 : home;
  e.selectionLength = 0;
}

// The arrows in an edit box: the caret one character back or on (a line
// break is one), the selection gone; in a one-line box Up and Down are Left
// and Right. Where Up and Down land in a box of several lines depends on
// how the control lays the text out, which is not modelled: there they
// leave the caret as it is.
void MoveCaret(ControlState& e, driver::Key key) {
  const bool lines = (e.style & kMultiLine) != 0;
  if (lines && (key == driver::Key::Up || key == driver::Key::Down)) return;
  const Text& t = e.content;
  const int size = TextLength(t);
  int caret = e.selectionStart + e.selectionLength;
  const ShownCharset& cs = CharsetOf(e);
  const auto at = [&](int i) { return CharacterAt(t, i, cs); };
  if (key == driver::Key::Left || key == driver::Key::Up) {
    if (caret > 0) {
      caret = ShownUnitsToBytes(t, BytesToShownUnits(t, caret, cs) - 1, cs);
      if (lines && at(caret - 1) == '\r' && at(caret) == '\n') {
        --caret;
        if (at(caret - 1) == '\r') --caret;
      }
    }
  } else if (caret < size) {
    // On past a whole character, the two units of a pair included.
    const int units = BytesToShownUnits(t, caret, cs);
    const int next = ShownUnitsToBytes(t, units + 1, cs);
    caret = next > caret ? next : ShownUnitsToBytes(t, units + 2, cs);
    if (lines && at(caret - 1) == '\r') {
      if (at(caret) == '\n') {
        ++caret;
      } else if (at(caret) == '\r' && at(caret + 1) == '\n') {
        caret += 2;
      }
    }
  }
  e.selectionStart = caret;
  e.selectionLength = 0;
}

// The item shown next after `item` (which is shown), -1 after the last.
int NextShownItem(const ControlState& t, int item) {
  const int next = t.tree[item].expanded && t.tree.HasChildren(item) ? item + 1 : item + t.tree.SubtreeSize(item);
  return t.tree.Contains(next) ? next : -1;
}

// The item shown before `item`: the one above it, or the outermost closed
// item that one lies under.
int PreviousShownItem(const ControlState& t, int item) {
  int shown = item - 1;
  if (shown < 0) return -1;
  for (int a = t.tree.Parent(shown); a >= 0; a = t.tree.Parent(a)) {
    if (!t.tree[a].expanded) shown = a;
  }
  return shown;
}

// The arrows in a tree: up and down through the items shown; left closes
// the selected item, or goes to its parent; right opens it, or goes to its
// first child. Without a selection they do nothing.
void TreeKey(TreeBox tree, ControlState& t, driver::Key key) {
  const int at = t.selectedItem;
  if (!t.tree.Contains(at)) return;
  int to = -1;
  switch (key) {
    case driver::Key::Up: to = PreviousShownItem(t, at); break;
    case driver::Key::Down: to = NextShownItem(t, at); break;
    case driver::Key::Left:
      if (t.tree[at].expanded && t.tree.HasChildren(at)) {
        t.tree[at].expanded = false;
        return;
      }
      to = t.tree.Parent(at);
      break;
    case driver::Key::Right:
      if (!t.tree.HasChildren(at)) return;
      if (!t.tree[at].expanded) {
        t.tree[at].expanded = true;
        return;
      }
      to = at + 1;
      break;
    default: return;
  }
  if (to >= 0) SelectTreeItem(tree, to, kTreeCauseKeyboard);
}

}  // namespace

void ClickTreeItem(TreeBox tree, int item) {
  ControlState* c = Accepting(tree.window(), tree.id(), ControlType::TreeBox);
  if (!c) return;
  if (c->tree.Contains(item)) ShowTreeItem(*c, item);
  Raise(tree.window(), tree.id(), Event::MouseDown);
  // The item clicked is selected before the tree takes the focus (a tree
  // without a selection that takes it selects its first item).
  SelectTreeItem(tree, item, kTreeCauseMouse);
  TakeFocus(tree.window(), tree.id());
}

void KeyTreeItem(TreeBox tree, int item) {
  ControlState* c = Accepting(tree.window(), tree.id(), ControlType::TreeBox);
  if (!c || !c->tree.Contains(item)) return;
  ShowTreeItem(*c, item);
  TakeFocus(tree.window(), tree.id());
  // The keys move from the selected item, or from a neighbour of the item
  // when none is selected; an item shown alone has no neighbour.
  if (!(c = FindControl(tree.window(), tree.id())) || !c->tree.Contains(item)) return;
  if (c->selectedItem < 0 && NextShownItem(*c, item) < 0 && PreviousShownItem(*c, item) < 0) return;
  SelectTreeItem(tree, item, kTreeCauseKeyboard);
}

std::u16string TypedForm(const Text& gbk) {
  const std::wstring shown = ShownText(gbk, GbkShownCharset());
  return std::u16string(shown.begin(), shown.end());
}

void TypeInLabelEdit(ListView list, const Text& text) { TypeInLabelEdit(list, TypedForm(text)); }

void TypeInLabelEdit(ListView list, const std::u16string& text) {
  ControlState* c = FindControl(list.window(), list.id());
  if (c && c->type == ControlType::ListView && c->editingRow >= 0) c->editShown.assign(text.begin(), text.end());
}

void ConfirmLabelEdit(ListView list, const Text& text) { ConfirmLabelEdit(list, TypedForm(text)); }

void ConfirmLabelEdit(ListView list, const std::u16string& text) {
  if (!LabelEditActive(list)) return;
  TypeInLabelEdit(list, text);
  EndLabelEdit(list.window(), list.id(), true, true);  // Enter ends it as the user does
  RunPending();
}

void CancelLabelEdit(ListView list) { EndLabelEdit(list.window(), list.id(), false); }

bool LabelEditActive(ListView list) { return LabelEditRow(list) >= 0; }

int LabelEditRow(ListView list) {
  ControlState* c = FindControl(list.window(), list.id());
  return c && c->type == ControlType::ListView ? c->editingRow : -1;
}

std::u16string LabelEditText(ListView list) {
  ControlState* c = FindControl(list.window(), list.id());
  if (!c || c->type != ControlType::ListView || c->editingRow < 0) return {};
  return std::u16string(c->editShown.begin(), c->editShown.end());
}

bool ChooseMenu(MenuItem item) {
  WindowState* w = TakingInput(item.window());
  if (!w || !MenuItemEnabled(*w, item.id())) return false;
  Raise(item.window(), item.id(), Event::Chosen);
  return true;
}

void PressShortcut(WindowId window, char key) {
  WindowState* w = FindWindow(window);
  if (!w) return;
  for (const ShortcutSpec& shortcut : w->form.shortcuts) {
    if (shortcut.key == key) {
      ChooseMenu(MenuItem(window, shortcut.menuItem));
      return;
    }
  }
}

void AnswerNextPopup(int menuItem) { TheBody().popupAnswers.push_back(menuItem); }
int LastPopupMenu() { return TheBody().lastPopup; }
std::vector<bool> LastPopupDisabledStates() { return TheBody().lastPopupStates; }

void ClickToolButton(ToolBar bar, int position) {
  ControlState* c = Accepting(bar.window(), bar.id(), ControlType::ToolBar);
  if (!c || position < 0 || position >= static_cast<int>(c->buttonEnabled.size())) return;
  if (c->separator[static_cast<std::size_t>(position)] || !c->buttonEnabled[static_cast<std::size_t>(position)]) return;
  Raise(bar.window(), bar.id(), Event::ButtonClicked, position);
}

void ClickButton(Control button) {
  ControlState* c = FindControl(button.window(), button.id());
  if (!c || (c->type != ControlType::Button && c->type != ControlType::RadioBox &&
             c->type != ControlType::HyperLinker)) {
    return;
  }
  if (!Accepting(button.window(), button.id(), c->type)) return;
  if (c->type != ControlType::HyperLinker) TakeFocus(button.window(), button.id());
  if (c->type == ControlType::HyperLinker) {
    // A web link asks the system to show its address; it raises no event.
    for (const ControlSpec& design : FindWindow(button.window())->form.controls) {
      if (design.id == button.id()) OpenWebAddress(design.address);
    }
    return;
  }
  if (c->type == ControlType::RadioBox && (c->style & kAutoRadio)) CheckInGroup(*FindWindow(button.window()), button.id());
  Raise(button.window(), button.id(), Event::Clicked);
}

void ClickListItem(ListBox box, int index) {
  ControlState* c = Accepting(box.window(), box.id(), ControlType::ListBox);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return;
  TakeFocus(box.window(), box.id());
  c->currentItem = index;
  Raise(box.window(), box.id(), Event::SelectionChanged);
}

void ClickTab(Tab tab, int page) {
  if (!Accepting(tab.window(), tab.id(), ControlType::Tab)) return;
  Raise(tab.window(), tab.id(), Event::MouseDown);
  TakeFocus(tab.window(), tab.id());  // a tab control takes the focus when clicked
  tab.SetCurrentPage(page);
}

void TypeText(EditBox box, const Text& text) { TypeText(box, TypedForm(text)); }

void TypeText(EditBox box, const std::u16string& text) {
  ControlState* c = Accepting(box.window(), box.id(), ControlType::EditBox);
  if (!c || (c->style & kReadOnlyEdit)) return;
  TakeFocus(box.window(), box.id());
  if (!(c = FindControl(box.window(), box.id()))) return;
  // As a paste over the whole text; what the box's character set cannot
  // hold is undone, as the real box undoes it.
  Text bytes;
  const std::wstring typed(text.begin(), text.end());
  if (!ApplyTyping(c->content, ShownText(c->content, CharsetOf(*c)), typed, CharsetOf(*c), &bytes)) return;
  c->content = std::move(bytes);
  c->selectionStart = TextLength(c->content);
  c->selectionLength = 0;
  Raise(box.window(), box.id(), Event::ContentChanged);
}

int ShownLength(EditBox box) {
  const ControlState* c = FindControl(box.window(), box.id());
  return c ? static_cast<int>(ShownUnits(c->content, CharsetOf(*c))) : 0;
}

bool ShowsContent(EditBox box) {
  const ControlState* c = FindControl(box.window(), box.id());
  return c && c->type == ControlType::EditBox;
}

void PressEscape(Control control) {
  WindowState* w = TakingInput(control.window());
  if (!w || !(w->form.style & kEscCloses)) return;
  RequestClose(control.window());
}

void PressKey(WindowId window, Key key) {
  WindowState* w = TakingInput(window);
  if (!w) return;
  const int focused = w->focused;
  ControlState* c = focused != 0 ? FindControl(window, focused) : nullptr;
  const auto canFocus = [&](int id) { return CanFocus(window, id); };
  const auto checked = [&](int id) {
    const ControlState* option = FindControl(window, id);
    return option && option->checked;
  };
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab: {
      const int next = tab_order::NextStop(w->form, focused, key == Key::ShiftTab, canFocus, checked);
      if (next == 0) return;
      TakeFocus(window, next);
      // Tab into a one-line box selects all of its text.
      ControlState* box = FindControl(window, next);
      if (box && box->type == ControlType::EditBox && !(box->style & kMultiLine)) {
        box->selectionStart = 0;
        box->selectionLength = TextLength(box->content);
      }
      return;
    }
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right: {
      if (c && c->type == ControlType::ListView && (key == Key::Up || key == Key::Down) && c->editingRow < 0) {
        // The row above or below the focused one (the first when none is)
        // becomes the selection; a row reached with the keyboard is what a
        // row clicked is to the handlers.
        const int count = static_cast<int>(c->rowChecked.size());
        if (count == 0) return;
        // Without a focused row, Down reaches the first; past the first or
        // the last row the keys do nothing (the selection stays as it is).
        const int from = c->focusedRow;
        const int row = from < 0 ? (key == Key::Down ? 0 : -1) : from + (key == Key::Down ? 1 : -1);
        if (row < 0 || row >= count) return;
        const int before = c->selectedRow;
        c->selectedRow = c->focusedRow = row;
        if (row != before) Raise(window, focused, Event::Clicked);
        return;
      }
      if (c && c->type == ControlType::TreeBox) {
        TreeKey(TreeBox(window, focused), *c, key);
        return;
      }
      if (c && c->type == ControlType::EditBox) {
        MoveCaret(*c, key);
        return;
      }
      if (c && c->type == ControlType::Tab && (key == Key::Left || key == Key::Right)) {
        // The page before or after the current one, when there is one.
        const Tab tab(window, focused);
        const int page = tab.CurrentPage() + (key == Key::Left ? -1 : 1);
        if (page >= 0) tab.SetCurrentPage(page);
        return;
      }
      if (c && c->type == ControlType::ListBox) {
        // From the caret (the first item while nothing was chosen) to the
        // item above or below, which is selected and reported even when
        // the caret was at the end already. In a list of one column Left
        // is Up and Right is Down.
        const int count = static_cast<int>(c->items.size());
        if (count == 0) return;
        const int from = std::max(c->currentItem, 0);
        const bool up = key == Key::Up || key == Key::Left;
        c->currentItem = up ? std::max(from - 1, 0) : std::min(from + 1, count - 1);
        Raise(window, focused, Event::SelectionChanged);
        return;
      }
      if (!c || c->type != ControlType::RadioBox) return;
      const int next = tab_order::NextOption(w->form, focused, key == Key::Up || key == Key::Left, canFocus);
      if (next == 0 || next == focused) return;
      TakeFocus(window, next);
      // An automatic option button the arrows reach is clicked.
      if (FindControl(window, next)->style & kAutoRadio) {
        CheckInGroup(*w, next);
        Raise(window, next, Event::Clicked);
      }
      return;
    }
    case Key::Space:
      if (!c) return;
      if (c->type == ControlType::EditBox) {
        if (!(c->style & kReadOnlyEdit)) TypeOver(Control(window, focused), *c, " ");
      } else if (c->type == ControlType::Button || c->type == ControlType::RadioBox) {
        ClickButton(Control(window, focused));
      } else if (c->type == ControlType::ListView && (c->style & kCheckBoxes) && c->editingRow < 0) {
        // The check box of the focused row (else the selected one) turns over.
        const int row = RowUnder(*c, c->focusedRow) >= 0 ? c->focusedRow : c->selectedRow;
        if (RowUnder(*c, row) >= 0) c->rowChecked[static_cast<std::size_t>(row)] ^= 1;
      }
      return;
    case Key::Enter:
      // No default button and no move: only an open in-place edit, and the
      // caret of the read-only text view, take it.
      if (c && c->type == ControlType::ListView) EndLabelEdit(window, focused, true);
      if (c && c->type == ControlType::EditBox && (c->style & kMultiLine) && (c->style & kReadOnlyEdit)) {
        CaretToNextLine(*c);
      }
      return;
    case Key::ContextMenu:
      // The list's is the program's menu; an edit box, and the list's own
      // edit field while it has the focus, show their own.
      if (c && c->type == ControlType::ListView && c->editingRow < 0) {
        Raise(window, focused, Event::RightButtonDown);
      } else if (c && (c->type == ControlType::ListView || c->type == ControlType::EditBox)) {
        ShowControlsOwnMenu();
      }
      return;
  }
}

int FocusedControl(WindowId window) {
  // A window under a modal one, or minimised, has no focused control
  // meanwhile; the focus comes back when it is usable again.
  const WindowState* w = FindWindow(window);
  return w && !w->disabled && !w->minimized ? w->focused : 0;
}

void MoveMouse(Control control) {
  WindowState* w = TakingInput(control.window());
  if (!w) return;
  ControlState* c = FindControl(control.window(), control.id());
  if (c && !c->visible) return;
  // Moved with no button down: a press the list held is over, unclicked.
  if (c && c->type == ControlType::ListView) c->pressHeld = false;
  Raise(control.window(), control.id(), Event::MouseMove);
}

void PressMouse(Control control) {
  WindowState* w = TakingInput(control.window());
  if (!w) return;
  if (ControlState* c = FindControl(control.window(), control.id()); c && !c->visible) return;
  Raise(control.window(), control.id(), Event::MouseDown);
  // The views and buttons take the focus from a press; bars, tabs and
  // labels do not.
  if (ControlState* c = FindControl(control.window(), control.id())) {
    switch (c->type) {
      case ControlType::TreeBox:
      case ControlType::ListView:
      case ControlType::EditBox:
      case ControlType::ListBox:
      case ControlType::Button:
      case ControlType::RadioBox:
        if (CanFocus(control.window(), control.id())) TakeFocus(control.window(), control.id());
        break;
      default: break;
    }
    // The press lands in the box's bottom right corner, below its text:
    // the caret goes after the last character.
    if ((c = FindControl(control.window(), control.id())) && c->type == ControlType::EditBox) {
      c->selectionStart = TextLength(c->content);
      c->selectionLength = 0;
    }
  }
}

void ClickCloseBox(WindowId window) { RequestClose(window); }

// A window under a modal one takes no size command: its caption buttons
// do nothing while it is disabled.
void Maximize(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w || w->disabled || w->maximized || !(w->form.style & kMaximizeBox)) return;
  const bool wasMinimised = w->minimized;
  if (!wasMinimised) w->restored = w->geometry;
  w->minimized = false;
  w->maximized = true;
  w->geometry = Geometry{0, 0, kScreenWidth, kScreenHeight};
  ResizeWindow(window, kScreenWidth, kScreenHeight);
  if (wasMinimised) Focused(window);
}

void Restore(WindowId window) {
  const WindowState* w = FindWindow(window);
  if (w && !w->disabled) RestoreWindow(window);
}

void Minimize(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w || w->disabled || w->minimized || !(w->form.style & kMinimizeBox)) return;
  if (!w->maximized) w->restored = w->geometry;
  w->maximized = false;
  w->minimized = true;
  Raise(window, 0, Event::SizeChanged);
}

void Settle() {
  if (TheBody().dispatchDepth == 0) RunPending();
}

void OnUnexpected(void (*report)(const Text& what)) { TheBody().reportUnexpected = report; }

void AnswerNextMessage(int button) { TheBody().messageAnswers.push_back(button); }
void AnswerNextDialog(const Text& path) { TheBody().dialogAnswers.emplace_back(true, path); }
void CancelNextDialog() { TheBody().dialogAnswers.emplace_back(false, Text()); }

void ForgetAnswers() {
  Body& body = TheBody();
  body.messageAnswers.clear();
  body.dialogAnswers.clear();
  body.popupAnswers.clear();
}

std::vector<ShownMessage> TakeShownMessages() { return std::exchange(TheBody().shownMessages, {}); }
std::vector<ShownDialog> TakeShownDialogs() { return std::exchange(TheBody().shownDialogs, {}); }
std::vector<Text> TakeStartedPrograms() { return std::exchange(TheBody().startedPrograms, {}); }
std::vector<Text> TakeOpenedAddresses() { return std::exchange(TheBody().openedAddresses, {}); }

bool WindowTakesInput(WindowId window) { return TakingInput(window) != nullptr; }

bool UnderWine() { return false; }

TreeItemLook LookAtTreeItem(TreeBox tree, int item) {
  ControlState* c = FindControl(tree.window(), tree.id());
  if (!c || !c->tree.Contains(item)) return {};
  return {c->tree[item].image, c->tree.Parent(item), c->tree[item].expanded};
}

namespace {

std::u16string Shown(const ControlState& c, std::string_view text) {
  const std::wstring shown = ShownText(text, CharsetOf(c));
  return std::u16string(shown.begin(), shown.end());
}

}  // namespace

std::u16string ShownTreeItemText(TreeBox tree, int item) {
  const ControlState* c = FindControl(tree.window(), tree.id());
  return c && c->tree.Contains(item) ? Shown(*c, c->treeTexts.View(item)) : std::u16string();
}

std::u16string ShownCellText(ListView list, int row, int column) {
  const ControlState* c = FindControl(list.window(), list.id());
  return c && c->cells.HasCell(row, column) ? Shown(*c, c->cells.View(row, column)) : std::u16string();
}

std::u16string ShownEditText(EditBox box) {
  const ControlState* c = FindControl(box.window(), box.id());
  return c && c->type == ControlType::EditBox ? Shown(*c, c->content) : std::u16string();
}

void RunUntilDone(double* handOver, double* longestMessage) { *handOver = *longestMessage = 0; }
void KeepShowing(int) {}

void Reset() {
  Body& body = TheBody();
  auto report = body.reportUnexpected;
  body = Body();
  body.reportUnexpected = report;
}

}  // namespace driver
