// The entry list: rows of cells, check marks, selection and the in-place edit.
#include <algorithm>

#include "primitives/memory/body.h"

using namespace memory_body;

namespace {

// A null control counts as having no rows, so callers need no null check of their own. Row
// validity is judged by rowChecked, whose size is the row count that RowCount reports.
bool HasRow(const ControlState* c, int row) {
  return c && row >= 0 && row < static_cast<int>(c->rowChecked.size());
}

}  // namespace

int ListView::RowCount() const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  return c ? static_cast<int>(c->rowChecked.size()) : 0;
}

// Returns the index the row actually took, or -1 when the control is not found.
int ListView::InsertRow(int position, std::string_view text) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!c) return -1;
  const int count = static_cast<int>(c->rowChecked.size());
  // A position below zero or past the end appends the row: with 3 rows, position 7 or -2 becomes
  // 3.
  if (position < 0 || position > count) position = count;
  c->cells.InsertRow(position, text);
  // A new row starts unchecked, and cells and rowChecked grow together so they keep the same
  // length.
  c->rowChecked.insert(c->rowChecked.begin() + position, 0);
  // Indices at or after the insert point move down one so they still name the same row; -1 is
  // below every position and stays -1. For example, selectedRow 2 with an insert at 1 becomes 3.
  for (int* index : {&c->selectedRow, &c->focusedRow, &c->editingRow}) {
    if (*index >= position) ++*index;
  }
  return position;
}

void ListView::SetCellText(int row, int column, std::string_view text) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  // A row or column out of range is ignored silently.
  if (c && c->cells.HasCell(row, column)) c->cells.Set(row, column, text);
}

Text ListView::GetCellText(int row, int column) const {
  return Text(CellView(row, column));
}

// Yields an empty view when the control or the cell is missing; GetCellText turns this view into a
// Text.
std::string_view ListView::CellView(int row, int column) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  return c && c->cells.HasCell(row, column) ? c->cells.View(row, column) : std::string_view();
}

Text ListView::JoinedColumn(int column, const Text& separator, bool checkedOnly) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!c) return Text();
  if (!checkedOnly) return c->cells.Joined(column, separator);
  // Only rows whose mark is exactly 1 take part; SetRowChecked stores nothing but 0 or 1.
  return c->cells.Joined(column, separator, [&](int row) { return c->rowChecked[static_cast<std::size_t>(row)] == 1; });
}

void ListView::SetRowChecked(int row, int checked) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  // Any nonzero `checked` is stored as 1.
  if (HasRow(c, row)) c->rowChecked[static_cast<std::size_t>(row)] = checked ? 1 : 0;
}

int ListView::GetRowChecked(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  // Returns -1 for a missing row, so callers can tell it apart from an unchecked 0.
  return HasRow(c, row) ? c->rowChecked[static_cast<std::size_t>(row)] : -1;
}

int ListView::SelectedRow() const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  return c ? c->selectedRow : -1;
}

void ListView::SelectRow(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  // An invalid row leaves the selection unchanged; a valid one moves the selection and the focus
  // together.
  if (!HasRow(c, row)) return;
  c->selectedRow = row;
  c->focusedRow = row;
}

bool ListView::DeleteRow(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!HasRow(c, row)) return false;
  c->cells.EraseRow(row);
  c->rowChecked.erase(c->rowChecked.begin() + row);
  // An index naming the deleted row becomes -1, and later ones move up one: with focusedRow 4,
  // deleting row 2 gives 3.
  for (int* index : {&c->selectedRow, &c->focusedRow, &c->editingRow}) {
    if (*index == row) *index = -1;
    else if (*index > row) --*index;
  }
  // When the edited row was the one removed, its shown edit text goes with it.
  if (c->editingRow < 0) c->editShown.clear();
  return true;
}

void ListView::DeleteAllRows() const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (!c) return;
  c->cells.Clear();
  c->rowChecked.clear();
  // With no rows left, none of the three indices can name a row.
  c->selectedRow = c->focusedRow = c->editingRow = -1;
  c->editShown.clear();
}

// Does nothing in this body.
void ListView::EnsureRowVisible(int) const {}

void ListView::SetColumnWidth(int column, int width) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  // The widths come from the form's column list; a column out of range is ignored.
  if (c && column >= 0 && column < static_cast<int>(c->columnWidths.size())) {
    c->columnWidths[static_cast<std::size_t>(column)] = width;
  }
}

// Returns 0 for a missing control or a column out of range.
int ListView::ColumnWidth(int column) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  if (c && column >= 0 && column < static_cast<int>(c->columnWidths.size())) {
    return c->columnWidths[static_cast<std::size_t>(column)];
  }
  return 0;
}

void ListView::EditRowLabel(int row) const {
  ControlState* c = Get(window(), id(), ControlType::ListView);
  // Only a list styled with kEditLabels opens an edit, and only on an existing row.
  if (!HasRow(c, row) || (c->style & kEditLabels) == 0) return;
  // The open edit loses the focus to the new one, which confirms it; one
  // whose text is refused stays.
  if (c->editingRow >= 0) {
    // If the open edit refuses its text, it stays and the new edit does not start.
    if (!EndLabelEdit(window(), id(), true)) return;
    // After EndLabelEdit the control is looked up again and the row checked again, rather than
    // trusting the earlier pointer and row across that call.
    c = Get(window(), id(), ControlType::ListView);
    if (!HasRow(c, row)) return;
  }
  // The row edited becomes the list's focused row (the one the keys move
  // from); the selection stays where it was.
  c->editingRow = c->focusedRow = row;
  // The edit shows the row's first cell, decoded with the control's charset.
  c->editShown = ShownText(c->cells.View(row, 0), CharsetOf(*c));
  // The edit field, inside the list, has the focus.
  if (WindowState* w = FindWindow(window())) w->focused = id();
}

// Ends any open edit with its text confirmed, and returns whether it was accepted.
bool ListView::FinishLabelEdit() const { return EndLabelEdit(window(), id(), true); }

void ListView::SetCharset(Charset charset) const {
  // Sets the charset that EditRowLabel uses, through CharsetOf, to decode a cell for the edit.
  if (ControlState* c = Get(window(), id(), ControlType::ListView)) c->charset = charset;
}
