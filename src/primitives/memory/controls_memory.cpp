/*
 * Keeps the in-memory controls in one process-wide Body: windows by WindowId, each holding its
 * controls by id, plus the accessors the control classes call. Each accessor finds its state
 * through FindControl, which caches one lookup, and through Get, which also checks the type, so a
 * wrong id or type reads as an empty or default value and a write does nothing. Events go through
 * Raise, which counts nesting so that pop-up commands and closes asked for inside a handler run
 * only once the outermost event ends. Message boxes, file dialogs and pop-up menus take their
 * answers from queues a test fills beforehand, and each one shown is recorded. LoadWindow builds a
 * window from its Form and, for a modal one, disables the others.
 */
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include "primitives/memory/body.h"
#include "primitives/tab_order.h"

namespace memory_body {

namespace {

// The screen the stand-in windows live on.

ControlState StateFor(const ControlSpec& design) {
  // Copies what the design fixes at creation: kHidden and kChecked become the starting visible and
  // checked flags, each column gives a width and a table column, and each tool button gives an
  // enabled entry and a separator flag (image below 0).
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
    c.buttonEnabled.push_back(true);
    c.separator.push_back(button.image < 0);
  }
  c.filter = design.filter;
  return c;
}

// Controls on a page of this tab (page 0 or more) are shown only on the chosen page, and those
// with page -1 keep their visibility; w.controls.at throws if the tab id is absent.
void ShowPage(WindowState& w, int tab, int page) {
  ControlState& t = w.controls.at(tab);
  t.currentPage = page;
  for (auto& [id, c] : w.controls) {
    if (c.parent == tab && c.page >= 0) c.visible = c.page == page;
  }
}

// Flattens the menu tree depth first, each menu before its items, so FindMenu reaches top-level
// menus and items at any depth.
void MenuStates(const MenuSpec& menu, std::vector<const MenuSpec*>* out) {
  out->push_back(&menu);
  for (const MenuSpec& item : menu.items) MenuStates(item, out);
}

// A byte below 0x80 is never the lead of a two-byte character, though it can be the trail of one.
bool IsLow(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// The start of the character that `offset` lies in (the offset itself
// between characters). Characters are counted from a known boundary: a
// byte below 0x80 after another one is a character of its own, so the
// count starts after the last such pair before the offset (a line break
// is one), not at the beginning of a long text.
int CharacterStart(const Text& text, int offset) {
  // Going back: when text[from-2] is low it cannot be a lead, so a low text[from-1] is a whole
  // character and `from` is a boundary; the start of the text is one too.
  auto from = static_cast<std::size_t>(std::clamp(offset, 0, TextLength(text)));
  const std::size_t target = from;
  while (from > 0 && !(IsLow(text[from - 1]) && (from == 1 || IsLow(text[from - 2])))) --from;
  // Walks forward by whole characters (a high byte with a byte after it takes two, anything else
  // one) and stops at the character holding the target. E.g. bytes A B 0xC4 0xE3 C with offset 3:
  // the scan back stops at 2, the pair at 2 would end at 4 > 3, so 2 is returned; offset 4 returns
  // 4.
  for (std::size_t step; from < target; from += step) {
    step = !IsLow(text[from]) && from + 1 < text.size() ? 2 : 1;
    if (from + step > target) break;
  }
  return static_cast<int>(from);
}

// The edit box selects [start, start + length) of its content, clamped, in
// whole characters: the real control selects one unit per character, so an
// end inside a two-byte character moves back to that character's start.
void ApplySelection(ControlState& e) {
  // The remembered start and length stay as they were set and only the applied selection is cut to
  // characters. E.g. content A 0xC4 0xE3 B, start 0, length 2: the end 2 lies inside the pair,
  // moves back to 1, and the selection becomes [0, 1).
  const int length = TextLength(e.content);
  const int start = std::clamp(e.rememberedStart, 0, length);
  const int end = start + std::clamp(e.rememberedLength, 0, length - start);
  e.selectionStart = CharacterStart(e.content, start);
  e.selectionLength = CharacterStart(e.content, end) - e.selectionStart;
}

}  // namespace

// A function-local static, made on first use, so every window and queue lives for the rest of the
// program.
Body& TheBody() {
  static Body body;
  return body;
}

WindowState* FindWindow(WindowId window) {
  auto& windows = TheBody().windows;
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : it->second.get();
}

// The cache holds a pointer into a std::map node, which stays valid while that element exists, so
// only DestroyWindow and LoadWindow reset it. A miss leaves the cache as it was.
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

// Rebuilds the flat list on every call; when ids repeat, the first in depth-first order wins.
const MenuSpec* FindMenu(const WindowState& w, int id) {
  std::vector<const MenuSpec*> all;
  for (const MenuSpec& menu : w.form.menus) MenuStates(menu, &all);
  for (const MenuSpec* m : all) {
    if (m->id == id) return m;
  }
  return nullptr;
}

// An unknown id is never enabled, and an item disabled itself is off. An item directly under a
// top-level menu also needs that menu enabled; deeper items and top-level menus answer by their
// own flag only.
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

// The frame is the outer size minus the client area: 6 wide and 25 high, or 45 with a menu bar,
// passed through ScaleForDpi at the window's dpi.
int FrameWidth(const WindowState& w) { return ScaleForDpi(6, w.dpi); }
int FrameHeight(const WindowState& w) { return ScaleForDpi(w.form.menus.empty() ? 25 : 45, w.dpi); }

// Sets the outer size, docks the bars, then raises SizeChanged, so the handler sees the bars
// already in place.
void ResizeWindow(WindowId window, int width, int height) {
  WindowState* w = FindWindow(window);
  if (!w) return;
  w->geometry.width = width;
  w->geometry.height = height;
  // Docked bars keep to their edges, as the real ones do.
  const int clientWidth = std::max(0, width - FrameWidth(*w));
  // Clamped at 0 so a window smaller than its frame has no negative client area. With a frame of 6
  // by 25, outer 800x600 gives 794x575, and a status bar 22 high moves to top 553.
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

// Does nothing unless the window is maximized or minimized; the saved geometry comes back with its
// position, then ResizeWindow docks the bars and raises SizeChanged.
void RestoreWindow(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w || (!w->maximized && !w->minimized)) return;
  w->minimized = w->maximized = false;
  w->geometry = w->restored;
  ResizeWindow(window, w->restored.width, w->restored.height);
}

void RunPending() {
  Body& body = TheBody();
  // Commands chosen from a pop-up run once the event that showed it ends.
  while (!body.pendingCommands.empty()) {
    // Taken one at a time from the front: each Chosen raise ends at depth 0 and runs this again,
    // so commands queued by a handler are drained too. A window gone, or an item disabled by then,
    // drops its command.
    const int item = body.pendingCommands.front();
    const WindowId in = body.pendingCommandWindows.front();
    body.pendingCommands.erase(body.pendingCommands.begin());
    body.pendingCommandWindows.erase(body.pendingCommandWindows.begin());
    WindowState* target = FindWindow(in);
    if (target && MenuItemEnabled(*target, item)) Raise(in, item, Event::Chosen);
  }
  // Ids are collected first because DestroyWindow erases from the map being walked.
  std::vector<WindowId> closing;
  for (auto& [id, state] : body.windows) {
    if (state->closePending) closing.push_back(id);
  }
  for (WindowId id : closing) DestroyWindow(id);
}

// A missing window or a missing binding answers true. CloseWindow reads the depth counter, and
// nested raises leave the pending work to the outermost one, which runs it before returning the
// handler's answer.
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

// Re-enables only the windows this one disabled when it was loaded as modal, and drops the control
// cache before erasing, since the erase frees the cached control. An unknown id does nothing.
void DestroyWindow(WindowId window) {
  Body& body = TheBody();
  auto it = body.windows.find(window);
  if (it == body.windows.end()) return;
  for (WindowId other : it->second->disabledByMe) {
    if (WindowState* o = FindWindow(other)) o->disabled = false;
  }
  body.lastFound = {};
  body.windows.erase(it);
}

// The edit is cleared before the event, so a handler sees no open edit and a nested end returns at
// once. An unconfirmed end still raises LabelEditEnded but never stores.
void EndLabelEdit(WindowId window, int list, bool confirmed) {
  ControlState* c = FindControl(window, list);
  if (!c || c->type != ControlType::ListView || c->editingRow < 0) return;
  const int row = c->editingRow;
  const Text typed = std::move(c->editText);
  c->editingRow = -1;
  c->editText.clear();
  // Column 0 keeps the old text while the handler runs; the typed text is
  // stored afterwards unless the handler refused it.
  const bool accepted = Raise(window, list, Event::LabelEditEnded, row);
  // Stored through a fresh ListView lookup rather than c: the handler, or the pending work after
  // it, may have destroyed the window, and then nothing is stored.
  if (confirmed && accepted) ListView(window, list).SetCellText(row, 0, typed);
}

// Confirms every open list edit in every window, not only the focused window's. Ids are collected
// first because each end raises events whose handlers may add or remove windows and controls.
void FocusLeavesEdits() {
  std::vector<std::pair<WindowId, int>> open;
  for (auto& [window, w] : TheBody().windows) {
    for (auto& [id, c] : w->controls) {
      if (c.type == ControlType::ListView && c.editingRow >= 0) open.emplace_back(window, id);
    }
  }
  for (const auto& [window, id] : open) EndLabelEdit(window, id, true);
}

// Open edits end before the focus moves, so their handlers run while the old control still has it;
// the id is stored without checking that it exists.
void TakeFocus(WindowId window, int id) {
  FocusLeavesEdits();
  if (WindowState* w = FindWindow(window)) w->focused = id;
}

// A control on a tab page not shown was made invisible by ShowPage, so it fails here too.
bool CanFocus(WindowId window, int id) {
  WindowState* w = FindWindow(window);
  ControlState* c = FindControl(window, id);
  return w && c && !w->disabled && !c->disabled && c->visible;
}

// A window disabled by a modal one ignores the request. An unbound MayClose answers true, so the
// window closes.
void RequestClose(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w || w->disabled) return;
  if (Raise(window, 0, Event::MayClose)) DestroyWindow(window);
}

}  // namespace memory_body

using namespace memory_body;

namespace {

// Null both for an unknown id and for a control of another type, so each accessor's fallback
// covers both.
ControlState* Get(WindowId window, int id, ControlType type) {
  ControlState* c = FindControl(window, id);
  return c && c->type == type ? c : nullptr;
}

}  // namespace

// ---- attributes of every control and of windows ----

int Control::Left() const {
  // Id 0 addresses the window itself and other ids its controls; either one missing reads as 0.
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
    // A window's width goes through ResizeWindow (bars docked, SizeChanged raised); a control's
    // width is only stored.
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
    return w && w->disabled;
  }
  ControlState* c = FindControl(window_, id_);
  return c && c->disabled;
}

// Only the flag changes: the focus, open edits and windows disabled by a modal window are left as
// they are.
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

// 0 for a minimised window, and never negative.
int Window::ClientWidth() const {
  WindowState* w = FindWindow(window());
  return w && !w->minimized ? std::max(0, w->geometry.width - FrameWidth(*w)) : 0;
}

int Window::ClientHeight() const {
  WindowState* w = FindWindow(window());
  return w && !w->minimized ? std::max(0, w->geometry.height - FrameHeight(*w)) : 0;
}

// A window whose close is pending is still open until RunPending destroys it.
bool Window::IsOpen() const { return FindWindow(window()) != nullptr; }

// ---- tree ----

int TreeBox::AddTreeItem(int parent, std::string_view text, int image) const {
  // -1 when the control is not a tree.
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  if (!c) return -1;
  const int index = c->tree.Append(parent, TreeItem{image, false});
  // The text goes in at the index the forest returned, keeping treeTexts in step with the items. A
  // selection at or after that index shifts by one so it stays on the same item, e.g. selected 3
  // with a new item at 2 becomes 4.
  c->treeTexts.Insert(index, text);
  if (c->selectedItem >= index) ++c->selectedItem;
  return index;
}

int TreeBox::TreeItemCount() const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  return c ? c->tree.Count() : 0;
}

Text TreeBox::GetTreeItemText(int item) const {
  // An index the forest does not contain reads as empty text.
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  return c && c->tree.Contains(item) ? c->treeTexts.Get(item) : Text();
}

Text TreeBox::JoinedItemTexts(const Text& separator) const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  return c ? c->treeTexts.Joined(separator) : Text();
}

void TreeBox::ExpandTreeItem(int item) const {
  // Sets the flag only; no event is raised.
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  if (c && c->tree.Contains(item)) c->tree[item].expanded = true;
}

void TreeBox::ClearTree() const {
  // The selection goes with the items, without a SelectionChanged event.
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  if (!c) return;
  c->tree.Clear();
  c->treeTexts.Clear();
  c->selectedItem = -1;
}

int TreeBox::SelectedItem() const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  return c ? c->selectedItem : -1;
}

// ---- entry list ----

namespace {

// rowChecked holds one entry per row, so its size is the row count every list method goes by.
bool HasRow(const ControlState* c, int row) {
  return c && row >= 0 && row < static_cast<int>(c->rowChecked.size());
}

}  // namespace

int ListView::RowCount() const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  return c ? static_cast<int>(c->rowChecked.size()) : 0;
}

int ListView::InsertRow(int position, std::string_view text) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!c) return -1;
  const int count = static_cast<int>(c->rowChecked.size());
  // A position outside 0..count appends.
  if (position < 0 || position > count) position = count;
  c->cells.InsertRow(position, text);
  c->rowChecked.insert(c->rowChecked.begin() + position, 0);
  // Selected, focused and editing rows at or after the new row move down one so they keep naming
  // the same row: with 3 rows and row 1 selected, inserting at 1 returns 1 and row 2 is selected.
  for (int* index : {&c->selectedRow, &c->focusedRow, &c->editingRow}) {
    if (*index >= position) ++*index;
  }
  return position;
}

void ListView::SetCellText(int row, int column, std::string_view text) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (c && c->cells.HasCell(row, column)) c->cells.Set(row, column, text);
}

Text ListView::GetCellText(int row, int column) const {
  return Text(CellView(row, column));
}

std::string_view ListView::CellView(int row, int column) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  return c && c->cells.HasCell(row, column) ? c->cells.View(row, column) : std::string_view();
}

// With checkedOnly, only rows whose entry is exactly 1 are joined.
Text ListView::JoinedColumn(int column, const Text& separator, bool checkedOnly) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!c) return Text();
  if (!checkedOnly) return c->cells.Joined(column, separator);
  return c->cells.Joined(column, separator, [&](int row) { return c->rowChecked[static_cast<std::size_t>(row)] == 1; });
}

// Any nonzero value is stored as 1, so GetRowChecked answers 0 or 1 for a row and -1 for a missing
// one.
void ListView::SetRowChecked(int row, int checked) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (HasRow(c, row)) c->rowChecked[static_cast<std::size_t>(row)] = checked ? 1 : 0;
}

int ListView::GetRowChecked(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  return HasRow(c, row) ? c->rowChecked[static_cast<std::size_t>(row)] : -1;
}

int ListView::SelectedRow() const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  return c ? c->selectedRow : -1;
}

// The focus row follows the selection; an invalid row leaves both alone, and no event is raised.
void ListView::SelectRow(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!HasRow(c, row)) return;
  c->selectedRow = row;
  c->focusedRow = row;
}

// Indexes after the deleted row move up one, and one equal to it becomes -1: with rows 0..3 and
// row 2 selected, deleting 1 leaves row 1 selected, while deleting 2 leaves none. An edit on the
// deleted row is dropped with its text and no LabelEditEnded.
bool ListView::DeleteRow(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!HasRow(c, row)) return false;
  c->cells.EraseRow(row);
  c->rowChecked.erase(c->rowChecked.begin() + row);
  for (int* index : {&c->selectedRow, &c->focusedRow, &c->editingRow}) {
    if (*index == row) *index = -1;
    else if (*index > row) --*index;
  }
  if (c->editingRow < 0) c->editText.clear();
  return true;
}

// Any open edit is dropped with no event.
void ListView::DeleteAllRows() const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!c) return;
  c->cells.Clear();
  c->rowChecked.clear();
  c->selectedRow = c->focusedRow = c->editingRow = -1;
  c->editText.clear();
}

// Nothing here scrolls, so this does nothing.
void ListView::EnsureRowVisible(int) const {}

// An out-of-range column is ignored; the width is stored as given, not scaled.
void ListView::SetColumnWidth(int column, int width) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (c && column >= 0 && column < static_cast<int>(c->columnWidths.size())) {
    c->columnWidths[static_cast<std::size_t>(column)] = width;
  }
}

int ListView::ColumnWidth(int column) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (c && column >= 0 && column < static_cast<int>(c->columnWidths.size())) {
    return c->columnWidths[static_cast<std::size_t>(column)];
  }
  return 0;
}

void ListView::EditRowLabel(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  // Needs an existing row and kEditLabels; otherwise nothing happens.
  if (!HasRow(c, row) || (c->style & kEditLabels) == 0) return;
  // The open edit loses the focus to the new one, which confirms it.
  if (c->editingRow >= 0) {
    // Confirming the open edit raises its event, and the handler may delete rows or the window, so
    // the list and the row are looked up again.
    EndLabelEdit(window(), id(), true);
    c = Get(window(), id(), ControlType::ListView);
    if (!HasRow(c, row)) return;
  }
  // The field starts with column 0's text. The focus is set directly rather than through
  // TakeFocus, so no other edit is ended here.
  c->editingRow = row;
  c->editText = c->cells.View(row, 0);
  // The edit field, inside the list, has the focus.
  if (WindowState* w = FindWindow(window())) w->focused = id();
}

// With no edit open this does nothing.
void ListView::FinishLabelEdit() const { EndLabelEdit(window(), id(), true); }

// ---- edit boxes ----

Text EditBox::Content() const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  return c ? c->content : Text();
}

// The selection collapses at the start, and ContentChanged is raised every time, even for the same
// text; the remembered start and length are left as they were.
void EditBox::SetContent(Text text) const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  if (!c) return;
  c->content = std::move(text);
  c->selectionStart = 0;
  c->selectionLength = 0;
  Raise(window(), id(), Event::ContentChanged);
}

int EditBox::SelectionStart() const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  return c ? c->selectionStart : 0;
}

int EditBox::SelectionLength() const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  return c ? c->selectionLength : 0;
}

// 0 or more is remembered as given and clamped only when applied. -1 puts the caret at the end
// with nothing selected (10 bytes gives start 10, length 0); any other negative means start 0 and
// keeps the length.
void EditBox::SetSelectionStart(int value) const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  if (!c) return;
  if (value >= 0) {
    c->rememberedStart = value;
  } else if (value == -1) {
    c->rememberedStart = TextLength(c->content);
    c->rememberedLength = 0;
  } else {
    c->rememberedStart = 0;
  }
  ApplySelection(*c);
}

// -1 selects everything from 0, and any other negative selects nothing; the result always passes
// through ApplySelection, so it ends on whole characters.
void EditBox::SetSelectionLength(int value) const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  if (!c) return;
  if (value >= 0) {
    c->rememberedLength = value;
  } else if (value == -1) {
    c->rememberedStart = 0;
    c->rememberedLength = TextLength(c->content);
  } else {
    c->rememberedLength = 0;
  }
  ApplySelection(*c);
}

// The caret goes to the new end with nothing selected, and ContentChanged is raised even for an
// empty text.
void EditBox::AppendText(const Text& text) const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  if (!c) return;
  c->content += text;
  c->selectionStart = TextLength(c->content);
  c->selectionLength = 0;
  Raise(window(), id(), Event::ContentChanged);
}

// ---- log ----

int ListBox::AddListItem(const Text& text) const {
  // Items only ever append, so the returned index is the count minus one.
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  if (!c) return -1;
  c->items.push_back(text);
  return static_cast<int>(c->items.size()) - 1;
}

Text ListBox::GetListItemText(int index) const {
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return Text();
  return c->items[static_cast<std::size_t>(index)];
}

int ListBox::ListItemCount() const {
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  return c ? static_cast<int>(c->items.size()) : 0;
}

int ListBox::CurrentSelection() const {
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  return c ? c->currentItem : -1;
}

// ---- bars, tabs, option buttons ----

void StatusBar::SetPartText(int part, const Text& text) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (c && part >= 0 && part < static_cast<int>(c->parts.size())) c->parts[static_cast<std::size_t>(part)].text = text;
}

Text StatusBar::PartText(int part) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (!c || part < 0 || part >= static_cast<int>(c->parts.size())) return Text();
  return c->parts[static_cast<std::size_t>(part)].text;
}

// Stored as given; -1 means the part runs to the end of the bar.
void StatusBar::SetPartWidth(int part, int width) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (c && part >= 0 && part < static_cast<int>(c->parts.size())) c->parts[static_cast<std::size_t>(part)].width = width;
}

int StatusBar::PartWidth(int part) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (!c || part < 0 || part >= static_cast<int>(c->parts.size())) return -1;
  return c->parts[static_cast<std::size_t>(part)].width;
}

// Positions count separators too; an out-of-range position changes nothing.
void ToolBar::SetButtonEnabled(int position, bool enabled) const {
  ControlState* c = Get(window(), id(), ControlType::ToolBar);
  if (c && position >= 0 && position < static_cast<int>(c->buttonEnabled.size())) {
    c->buttonEnabled[static_cast<std::size_t>(position)] = enabled;
  }
}

bool ToolBar::ButtonEnabled(int position) const {
  ControlState* c = Get(window(), id(), ControlType::ToolBar);
  return c && position >= 0 && position < static_cast<int>(c->buttonEnabled.size()) &&
         c->buttonEnabled[static_cast<std::size_t>(position)];
}

int Tab::CurrentPage() const {
  ControlState* c = Get(window(), id(), ControlType::Tab);
  return c ? c->currentPage : -1;
}

// The page count comes from the form's design, not from the control's state; no event is raised.
void Tab::SetCurrentPage(int page) const {
  WindowState* w = FindWindow(window());
  if (!w || !Get(window(), id(), ControlType::Tab) || page < 0) return;
  for (const ControlSpec& design : w->form.controls) {
    if (design.id == id() && page < static_cast<int>(design.pages.size())) ShowPage(*w, id(), page);
  }
}

bool RadioBox::Checked() const {
  ControlState* c = Get(window(), id(), ControlType::RadioBox);
  return c && c->checked;
}

// Sets only this button; the others of its group keep their checks.
void RadioBox::SetChecked(bool checked) const {
  if (ControlState* c = Get(window(), id(), ControlType::RadioBox)) c->checked = checked;
}

// ---- menus ----

bool MenuItem::Disabled() const {
  // An item never disabled reads as enabled, as does any id of a window that is not open. The
  // top-level menu's flag is not consulted; MenuItemEnabled combines both.
  WindowState* w = FindWindow(window_);
  if (!w) return false;
  auto it = w->menuDisabled.find(id_);
  return it != w->menuDisabled.end() && it->second;
}

// Only ids in the window's form are recorded, so an unknown id never becomes disabled.
void MenuItem::SetDisabled(bool disabled) const {
  WindowState* w = FindWindow(window_);
  if (w && FindMenu(*w, id_)) w->menuDisabled[id_] = disabled;
}

// ---- the file dialog ----

int CommonDlg::DialogType() const {
  // The dialog's settings are plain fields, read as 0 or empty when the control is missing or of
  // another type.
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->dialogType : 0;
}
void CommonDlg::SetDialogType(int type) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->dialogType = type;
}
Text CommonDlg::Title() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->title : Text();
}
void CommonDlg::SetTitle(const Text& title) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->title = title;
}
Text CommonDlg::FileName() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->fileName : Text();
}
void CommonDlg::SetFileName(const Text& name) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->fileName = name;
}
Text CommonDlg::InitialFolder() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->initialFolder : Text();
}
void CommonDlg::SetInitialFolder(const Text& folder) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->initialFolder = folder;
}
Text CommonDlg::Filter() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->filter : Text();
}
void CommonDlg::SetFilter(const Text& filter) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->filter = filter;
}

namespace {

// A test can install reportUnexpected to record the event; without it the process prints the
// message and aborts.
void Unexpected(const Text& what) {
  if (TheBody().reportUnexpected) {
    TheBody().reportUnexpected(what);
    return;
  }
  std::fprintf(stderr, "memory body: unexpected %s\n", what.c_str());
  std::abort();
}

// The answer a box gets that nobody expected: the most harmless button.
int HarmlessAnswer(int style) {
  // The low four bits pick the button set: OK-Cancel and Yes-No-Cancel get Cancel, Yes-No gets No,
  // anything else OK.
  switch (style & 0xF) {
    case kMbOkCancel:
    case kMbYesNoCancel: return kIdCancel;
    case kMbYesNo: return kIdNo;
    default: return kIdOk;
  }
}

}  // namespace

namespace {

// What the real dialog could hand over as GBK: every byte of 0x80 or above
// leads a pair whose trail lies in 0x40..0xFE (not 0x7F). The stand-in's
// answers are bytes; a path that breaks this stands for one with a
// character GBK has no code for.
bool HoldsOnlyGbk(const Text& path) {
  // A lead of 0x80 or 0xFF, a lead as the last byte, or a trail below 0x40, at 0x7F or at 0xFF
  // fails. E.g. 0xC4 0x41 passes, while 0xC4 0x7F and a final 0xC4 fail.
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto lead = static_cast<unsigned char>(path[i]);
    if (lead < 0x80) continue;
    if (lead == 0x80 || lead == 0xFF || i + 1 >= path.size()) return false;
    const auto trail = static_cast<unsigned char>(path[++i]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

// The folder a chosen file lies in, as the real dialog leaves the current
// directory: a drive's root keeps its backslash ("C:\"), as does "/".
Text FolderOf(const Text& path) {
  // slash - 1 indexes the separator itself, so below 1 there is none. "C:\a\b.txt" gives "C:\a",
  // "C:\b.txt" gives "C:\", "/b.txt" gives "/", and a bare name gives empty text.
  const int slash = std::max(FindTextBackward(path, "\\"), FindTextBackward(path, "/"));
  if (slash < 1) return Text();
  Text folder = path.substr(0, static_cast<std::size_t>(slash) - 1);
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) folder += path[static_cast<std::size_t>(slash) - 1];
  return folder;
}

}  // namespace

// Open edits are confirmed first, since the dialog takes the focus. Each pass records the dialog
// and takes one queued answer, so a test queues one dialog answer for each time the user chooses.
bool CommonDlg::ShowDialog() const {
  Body& body = TheBody();
  FocusLeavesEdits();
  while (true) {
    ControlState* c = Get(window(), id(), ControlType::CommonDlg);
    if (!c) return false;
    driver::ShownDialog shown{c->dialogType, c->title, c->fileName, c->initialFolder, c->filter, false};
    if (body.dialogAnswers.empty()) {
      shown.unexpected = true;
      body.shownDialogs.push_back(shown);
      Unexpected("file dialog \"" + c->title + "\"");
      return false;
    }
    body.shownDialogs.push_back(shown);
    const auto [confirmed, path] = body.dialogAnswers.front();
    body.dialogAnswers.pop_front();
    // A cancelled dialog leaves fileName and the current directory as they were.
    if (!confirmed) return false;
    // The refusal box takes a message answer of its own, then the loop shows the dialog again with
    // the next dialog answer.
    if (!HoldsOnlyGbk(path)) {
      // Never approximated: another name could open or overwrite another
      // file. The user chooses again.
      ShowMessage(kPathNotGbkMessage, kMbIconInformation, kFailureTitle);
      continue;
    }
    c = Get(window(), id(), ControlType::CommonDlg);
    if (!c) return false;
    // A bare name without a folder leaves the current directory as it was.
    c->fileName = path;
    // Choosing a file makes its folder the current directory, as the real
    // dialog does.
    if (const Text folder = FolderOf(path); !folder.empty()) body.currentDirectory = folder;
    return true;
  }
}

// The process's directory is taken when nothing has set one yet; if that fails it stays empty and
// is asked for again on the next call.
Text CurrentDirectory() {
  Body& body = TheBody();
  if (body.currentDirectory.empty()) {
    std::error_code error;
    body.currentDirectory = std::filesystem::current_path(error).string();
  }
  // More than 260 by TextLength reads as empty text, though the value stays stored.
  return TextLength(body.currentDirectory) > 260 ? Text() : body.currentDirectory;
}

// ---- messages, processes, windows ----

int ShowMessage(const Text& text, int style, const Text& title) {
  // Open edits are confirmed first, since the box takes the focus.
  FocusLeavesEdits();
  Body& body = TheBody();
  // An empty title is shown as kDefaultMessageTitle. The front queued answer is returned as it is,
  // whatever buttons the style offers.
  driver::ShownMessage shown{text, style, title.empty() ? kDefaultMessageTitle : title, false};
  if (body.messageAnswers.empty()) {
    shown.unexpected = true;
    body.shownMessages.push_back(shown);
    Unexpected("message box \"" + text + "\"");
    return HarmlessAnswer(style);
  }
  body.shownMessages.push_back(shown);
  const int answer = body.messageAnswers.front();
  body.messageAnswers.pop_front();
  return answer;
}

// Only records the command line and reports success; the other arguments are ignored.
bool RunProgram(const Text& commandLine, bool, int) {
  TheBody().startedPrograms.push_back(commandLine);
  return true;
}

// Only records the address and reports success.
bool OpenWebAddress(const Text& address) {
  TheBody().openedAddresses.push_back(address);
  return true;
}

// The owner plays no part here; a modal window disables every window enabled at that moment
// instead.
void LoadWindow(const Form& form, WindowId owner, bool modal) {
  (void)owner;
  Body& body = TheBody();
  // An open window is only restored if minimised; one whose close is pending is destroyed and made
  // anew.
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
  // Centred from the design size, e.g. 600 wide on the 1280 screen gives left 340; MakeAtDpi
  // centres it again at its scale.
  if (form.style & kCentred) {
    w->geometry.left = (kScreenWidth - form.geometry.width) / 2;
    w->geometry.top = (kScreenHeight - form.geometry.height) / 2;
  }
  // The first geometry is what RestoreWindow returns to.
  w->restored = w->geometry;
  w->caption = form.caption;
  w->modal = modal;
  for (const ControlSpec& design : form.controls) w->controls.emplace(design.id, StateFor(design));
  MakeAtDpi(*w, body.screenDpi);
  // Only windows enabled now are disabled and remembered, so DestroyWindow re-enables just those.
  if (modal) {
    for (auto& [id, other] : body.windows) {
      if (!other->disabled) {
        other->disabled = true;
        w->disabledByMe.push_back(id);
      }
    }
  }
  WindowState& state = *w;
  body.lastFound = {};
  body.windows[form.window] = std::move(w);
  // Each tab starts on page 0 before the focus is chosen, so a control on a hidden page cannot
  // take it.
  for (const ControlSpec& design : form.controls) {
    if (design.type == ControlType::Tab) ShowPage(state, design.id, 0);
  }
  // A window shown gives its first tab stop the focus.
  state.focused = tab_order::FirstStop(
      form, [&](int id) { return CanFocus(form.window, id); },
      [&](int id) { return state.controls.at(id).checked; });
  // Created comes last, with the window registered and its focus set, so the handler can use every
  // control.
  Raise(form.window, 0, Event::Created);
}

// Inside an event the window is only marked and keeps its controls until the outermost event ends;
// outside one it is destroyed at once. MayClose is never asked.
void CloseWindow(WindowId window) {
  WindowState* w = FindWindow(window);
  if (!w) return;
  if (TheBody().dispatchDepth > 0) {
    w->closePending = true;
  } else {
    DestroyWindow(window);
  }
}

// Nothing is painted here, so this does nothing.
void RefreshNow(WindowId) {}

// Only a top-level menu of the form is shown; any other id does nothing.
void PopupMenu(WindowId window, int menu) {
  Body& body = TheBody();
  WindowState* w = FindWindow(window);
  if (!w) return;
  // Only a top-level menu of the bar has a drop-down to show.
  const MenuSpec* design = nullptr;
  for (const MenuSpec& top : w->form.menus) {
    if (top.id == menu) design = &top;
  }
  if (!design) return;
  // For each item, whether it showed disabled (separators count as enabled), for a test to check.
  body.lastPopup = menu;
  body.lastPopupStates.clear();
  for (const MenuSpec& item : design->items) {
    body.lastPopupStates.push_back(item.caption != "-" && MenuItem(window, item.id).Disabled());
  }
  // An empty queue or a 0 answer chooses nothing. A choice is only queued: its Chosen event runs
  // in RunPending, after a check that the item is still enabled.
  if (body.popupAnswers.empty()) return;
  const int chosen = body.popupAnswers.front();
  body.popupAnswers.pop_front();
  if (chosen == 0) return;
  body.pendingCommands.push_back(chosen);
  body.pendingCommandWindows.push_back(window);
}

// No loop runs: events are raised directly by the calls that cause them, so 0 is returned at once.
int RunEventLoop() { return 0; }
