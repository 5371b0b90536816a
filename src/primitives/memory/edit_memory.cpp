// Edit boxes: the text view and the search box, with their remembered
// selection.
#include <algorithm>

#include "primitives/memory/body.h"

using namespace memory_body;

namespace {

bool IsLow(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// The start of the character that `offset` lies in (the offset itself
// between characters). GBK characters are counted from a known boundary:
// a byte below 0x80 after another one is a character of its own, so the
// count starts after the last such pair before the offset (a line break
// is one), not at the beginning of a long text. A UTF-8 character begins
// at most three bytes before, on a byte that is no continuation byte.
int CharacterStart(const Text& text, int offset, Charset charset) {
  auto from = static_cast<std::size_t>(std::clamp(offset, 0, TextLength(text)));
  const std::size_t target = from;
  if (charset != Charset::Gbk) {
    if (target >= text.size()) return static_cast<int>(target);
    for (std::size_t back = 0; back <= 3 && back <= target; ++back) {
      const std::size_t at = target - back;
      if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
      return static_cast<int>(at + CharacterLength(text, at, charset) > target ? at : target);
    }
    return static_cast<int>(target);
  }
  while (from > 0 && !(IsLow(text[from - 1]) && (from == 1 || IsLow(text[from - 2])))) --from;
  for (std::size_t step; from < target; from += step) {
    step = !IsLow(text[from]) && from + 1 < text.size() ? 2 : 1;
    if (from + step > target) break;
  }
  return static_cast<int>(from);
}

// The edit box selects [start, start + length) of its content, clamped, in
// whole characters: the real control selects units of whole characters, so
// an end inside a character moves back to that character's start.
void ApplySelection(ControlState& e) {
  const int length = TextLength(e.content);
  const int start = std::clamp(e.rememberedStart, 0, length);
  const int end = start + std::clamp(e.rememberedLength, 0, length - start);
  e.selectionStart = CharacterStart(e.content, start, e.charset);
  e.selectionLength = CharacterStart(e.content, end, e.charset) - e.selectionStart;
}

}  // namespace

Text EditBox::Content() const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  return c ? c->content : Text();
}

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

void EditBox::AppendText(const Text& text) const {
  ControlState* c = Get(window(), id(), ControlType::EditBox);
  if (!c) return;
  c->content += text;
  c->selectionStart = TextLength(c->content);
  c->selectionLength = 0;
  Raise(window(), id(), Event::ContentChanged);
}

void EditBox::SetCharset(Charset charset) const {
  if (ControlState* c = Get(window(), id(), ControlType::EditBox)) c->charset = charset;
}
