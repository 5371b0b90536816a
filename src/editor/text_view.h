// The text view and the rows: the document as Save writes it, built from
// the rows, and the texts the commands put into the view.
#pragma once

#include "primitives/text.h"

// Every row's column-0 text followed by CR LF: the document as Save would
// write it after a re-render.
Text RenderedRows();
// Byte offset of row `row`'s line in RenderedRows().
int LineOffsetOfRow(int row);

// Replaces the text view's content by `text` with the caret at its end, as
// emptying it and appending line by line would leave it; the view gets the
// text in one piece. The view then holds a text built from the document,
// so it is no longer behind the rows.
void ShowInTextView(Text text);
// The same for a text the user reads from the top: a bare caret after the
// first byte, the view scrolled back to the start. Nothing is selected: a
// highlight of whatever bytes followed the first would mean nothing, and
// would make the next downward search skip them.
void ShowFromTop(Text text);

// Selects the text of `row` in the text view. When the view holds the
// rows' texts in order (`viewHoldsRows`) that is the row's own line;
// otherwise the first place the text occurs.
void SelectRowText(int row, bool viewHoldsRows);

// The text view from all rows.
void RenderTextView();
// What a release of the mouse over the list of a modified document does:
// the text view from all rows, with the text of the row edited last
// selected. Save does it first when the rows changed since the view was
// last built.
void CatchUpTextView();
