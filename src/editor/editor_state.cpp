/*
 * Keeps the program's one EditorState behind a function-local static pointer that is created and
 * released explicitly; Editor() stops the program when called outside that span. It also converts
 * texts between the document's character set and GBK, the program's own, returning GBK input
 * unchanged.
 */
#include "editor/editor_state.h"

#include <memory>

#include "primitives/shown_offsets.h"

namespace {
std::unique_ptr<EditorState>& Instance() {
  static std::unique_ptr<EditorState> state;
  return state;
}
}  // namespace

void CreateEditorState() { Instance() = std::make_unique<EditorState>(); }
void ReleaseEditorState() { Instance().reset(); }

EditorState& Editor() {
  if (!Instance()) StopProgram("编辑状态尚未建立");
  return *Instance();
}

void RowsChanged() {
  EditorState& state = Editor();
  state.modified = 1;
  state.rowsAheadOfTextView = true;
}

Text AsProgramText(const Text& documentText) {
  const Charset charset = Editor().encoding.charset();
  if (charset == Charset::Gbk) return documentText;
  const std::wstring shown = ShownText(documentText, ShownCharsetOf(charset));
  const ShownCharset& gbk = GbkShownCharset();
  Text out;
  if (gbk.ToBytes(shown, &out)) return out;
  // The whole text did not convert, so it starts over from empty and goes one character at a time,
  // writing '?' for each character GBK lacks.
  out.clear();
  Text one;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // A surrogate pair is one character (GBK has none beyond U+FFFF).
    const bool pair = shown[i] >= 0xD800 && shown[i] <= 0xDBFF && i + 1 < shown.size() && shown[i + 1] >= 0xDC00 &&
                      shown[i + 1] <= 0xDFFF;
    if (!pair && gbk.ToBytes(shown.substr(i, 1), &one)) {
      out += one;
    } else {
      out += '?';
    }
    // Skips the low surrogate, so a pair yields a single '?': a pair at offset 3 gives one '?' and
    // the loop resumes at 5.
    if (pair) ++i;
  }
  return out;
}

Text AsDocumentText(const Text& programText) {
  const Charset charset = Editor().encoding.charset();
  if (charset == Charset::Gbk) return programText;
  // Every GBK character has a UTF-8 form.
  Text out;
  ShownCharsetOf(charset).ToBytes(ShownText(programText, GbkShownCharset()), &out);
  return out;
}
