#include "editor/text_view.h"

#include <utility>

#include "editor/editor_state.h"
#include "editor/window_ids.h"

using namespace MainWindow;

Text RenderedRows() { return 超级列表框1.JoinedColumn(0, "\r\n"); }

int LineOffsetOfRow(int row) {
  int offset = 0;
  // Read where they lie: a copy of every row above would cost more than
  // the whole rest of a click in a long document.
  for (int r = 0; r < row; ++r) offset += static_cast<int>(超级列表框1.CellView(r, 0).size()) + 2;
  return offset;
}

void ShowInTextView(Text text) {
  编辑框1.SetContent(std::move(text));
  编辑框1.SetSelectionStart(-1);  // the caret at the end, as after appending
  Editor().rowsAheadOfTextView = false;
}

void ShowFromTop(Text text) {
  ShowInTextView(std::move(text));
  // The length was just set to 0 (the caret at the end): a bare caret.
  编辑框1.SetSelectionStart(1);
}

void SelectRowText(int row, bool viewHoldsRows) {
  const Text text = 超级列表框1.GetCellText(row, 0);
  // A key such as enabled=1 that several sections repeat is found where
  // this row has it, when the view holds the rows in order.
  if (viewHoldsRows && row >= 0 && row < 超级列表框1.RowCount()) {
    编辑框1.SetSelectionStart(LineOffsetOfRow(row));
  } else {
    编辑框1.SetSelectionStart(FindText(编辑框1.Content(), text, 1, Editor().encoding.charset()) - 1);
  }
  编辑框1.SetSelectionLength(TextLength(text));
}

void RenderTextView() { ShowInTextView(RenderedRows()); }

void CatchUpTextView() {
  RenderTextView();
  SelectRowText(Editor().lastEditedRow, true);
}
