// What the commands share about the one document that no control holds.
// The rows, the tree and the target text live in the main window's views.
#pragma once

#include "primitives/encoding.h"
#include "primitives/text.h"
#include "primitives/text_column.h"

// How the document's file is read and written: its encoding, mark
// included, and what of its bytes no line holds.
struct DocumentEncoding {
  Encoding encoding = Encoding::Gbk;
  // A UTF-16 file's odd last byte, no character: written back after the
  // text. -1 when there is none.
  int oddLastByte = -1;
  Charset charset() const { return CharsetOf(encoding); }
};

struct EditorState {
  Text filePath;          // empty before the first New or Open
  int modified = 0;       // 1 after an editing command, until New, Open or a save
  TextColumn loadedLines;  // the lines the last Open read, for RestoreInitial
  int logCounter = 0;     // log entries written in this run
  int lastEditedRow = 0;  // the row whose in-place edit ended last
  Text searchText;        // what the find window searched for last
  // The rows changed (a line inserted, edited, deleted or restored) since
  // the text view was last built from the document (Open, New, a
  // re-render, an extraction, restore to initial). Save then writes the
  // rows, not the stale view.
  bool rowsAheadOfTextView = false;
  // GBK after New and at start; what the last Open found.
  DocumentEncoding encoding;
  // The document's file was read only up to a NUL or 0x1A byte: saving
  // over it loses what followed, which the user is asked about first.
  bool readInPart = false;
};

// A document's text among the program's own GBK texts (a log entry, a
// message): a character GBK has no code for shows as "?".
Text AsProgramText(const Text& documentText);
// One of the program's own texts put into the document (the new row's
// placeholder): the same characters in the document's encoding.
Text AsDocumentText(const Text& programText);

// An editing command changed the rows: the document is modified and the
// text view is behind the rows.
void RowsChanged();

// The program's one editing state: created before the main window is
// loaded and released after it is gone.
void CreateEditorState();
void ReleaseEditorState();
EditorState& Editor();
