// Offsets in edit boxes, over arbitrary bytes and arbitrary offsets.
//
// The first byte picks one of two checks:
//  - the byte <-> unit mapping of shown_offsets.h, with a stand-in GBK
//    character set and with UTF-8 and UTF-16's stored form, against the
//    characters written plainly from the rules: the shown form is their
//    units, the conversions round trip onto character starts, a copy never
//    passes its buffer and is the shown form's beginning in whole
//    characters, typing keeps the stored bytes of what the user did not
//    change, and a new text replaces only a middle that leaves the control
//    showing it;
//  - the selection rules of the edit box on the memory body, against a
//    model written from the rules in controls.h, over sequences of content
//    writes, appends, typing and selection writes.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "primitives/driver.h"
#include "primitives/form.h"
#include "primitives/shown_offsets.h"
#include "fuzz_input.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

using Input = FuzzInput;

// A character set shaped like GBK: leads 0x81..0xFE, trails 0x40..0xFE
// without 0x7F; every other pair is no character. Each pair has its own
// unit, and typed text converts exactly back to the pairs' bytes.
class StandIn final : public ShownCharset {
 public:
  static constexpr wchar_t kFirst = 0x4E00;
  static constexpr int kTrails = 190;

  StandIn() : ShownCharset(Charset::Gbk) {}
  wchar_t PairUnit(unsigned char lead, unsigned char trail) const override {
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F) return kShownReplacement;
    return static_cast<wchar_t>(kFirst + (lead - 0x81) * kTrails + (trail - 0x40 - (trail > 0x7F ? 1 : 0)));
  }
  bool ToBytes(const std::wstring& wide, Text* bytes) const override {
    bytes->clear();
    for (const wchar_t unit : wide) {
      if (unit >= 0 && unit < 0x80) {
        bytes->push_back(static_cast<char>(unit));
        continue;
      }
      const int index = static_cast<int>(unit) - kFirst;
      if (index < 0 || index >= 126 * kTrails) return false;
      const int trail = 0x40 + index % kTrails;
      bytes->push_back(static_cast<char>(0x81 + index / kTrails));
      bytes->push_back(static_cast<char>(trail + (trail >= 0x7F ? 1 : 0)));
    }
    return true;
  }
};

// A character of a stored text as the rules say it is, written plainly:
// where it begins and the units it shows as.
struct Character {
  int start;
  std::wstring units;
};

// GBK: a byte of 0x80 or above takes the next byte with it, a lone last
// byte stands alone.
std::vector<Character> GbkCharacters(const Text& bytes, const ShownCharset& charset) {
  std::vector<Character> out;
  const int n = static_cast<int>(bytes.size());
  for (int i = 0; i < n;) {
    const auto lead = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if (lead < 0x80) {
      out.push_back({i, std::wstring(1, static_cast<wchar_t>(lead))});
      ++i;
    } else if (i + 1 < n) {
      out.push_back({i, std::wstring(1, charset.PairUnit(lead, static_cast<unsigned char>(bytes[static_cast<std::size_t>(i) + 1])))});
      i += 2;
    } else {
      out.push_back({i, std::wstring(1, kShownReplacement)});
      ++i;
    }
  }
  return out;
}

// The length of the well-formed UTF-8 sequence at `i` (surrogates'
// three bytes too when `surrogates`: UTF-16's stored form), 0 when there
// is none: the table of well-formed sequences, byte by byte.
int WellFormed(const Text& b, int i, char32_t* code, bool surrogates) {
  const int n = static_cast<int>(b.size());
  const auto at = [&](int k) { return static_cast<unsigned char>(b[static_cast<std::size_t>(i + k)]); };
  const unsigned char first = at(0);
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (first < 0x80) { *code = first; return 1; }
  if (first >= 0xC2 && first <= 0xDF) length = 2;
  else if (first == 0xE0) { length = 3; low = 0xA0; }
  else if (first == 0xED && !surrogates) { length = 3; high = 0x9F; }
  else if (first >= 0xE1 && first <= 0xEF) length = 3;
  else if (first == 0xF0) { length = 4; low = 0x90; }
  else if (first >= 0xF1 && first <= 0xF3) length = 4;
  else if (first == 0xF4) { length = 4; high = 0x8F; }
  else return 0;
  if (i + length > n) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (int k = 2; k < length; ++k) if (at(k) < 0x80 || at(k) > 0xBF) return 0;
  char32_t c = first & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (int k = 1; k < length; ++k) c = (c << 6) | (at(k) & 0x3F);
  *code = c;
  return length;
}

std::vector<Character> Utf8Characters(const Text& bytes, bool surrogates) {
  std::vector<Character> out;
  const int n = static_cast<int>(bytes.size());
  for (int i = 0; i < n;) {
    char32_t code = 0;
    const int length = WellFormed(bytes, i, &code, surrogates);
    if (length == 0) {
      out.push_back({i, std::wstring(1, kShownReplacement)});
      ++i;
      continue;
    }
    std::wstring units;
    if (code >= 0x10000) {
      units += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      units += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      units += static_cast<wchar_t>(code);
    }
    out.push_back({i, units});
    i += length;
  }
  return out;
}

// The bytes at the end that a well-formed sequence could go on from.
std::size_t Utf8Unfinished(const Text& bytes, bool surrogates) {
  for (std::size_t k = std::min<std::size_t>(3, bytes.size()); k > 0; --k) {
    // Some continuation makes the last k bytes a whole sequence.
    for (int fill = 0x80; fill <= 0xBF; ++fill) {
      for (int more = 1; k + static_cast<std::size_t>(more) <= 4; ++more) {
        Text trial = bytes.substr(bytes.size() - k) + Text(static_cast<std::size_t>(more), static_cast<char>(fill));
        char32_t code = 0;
        if (WellFormed(trial, 0, &code, surrogates) == static_cast<int>(trial.size())) return k;
      }
    }
  }
  return 0;
}

std::size_t CommonPrefix(const std::wstring& a, const std::wstring& b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

std::size_t CommonSuffix(const std::wstring& a, const std::wstring& b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

bool StartsWith(const Text& text, const Text& head) { return text.compare(0, head.size(), head) == 0; }

// A control that shows `before` and has the middle FindShownChange names
// replaced shows `after`; the edges it keeps are bytes both texts share.
void CheckChange(const Text& before, const Text& after, const ShownCharset& charset) {
  const ShownChange c = FindShownChange(before, after, charset);
  if (c.headBytes + c.tailBytes > std::min(before.size(), after.size())) Fail("the shared edges overlap");
  if (before.compare(0, c.headBytes, after, 0, c.headBytes) != 0) Fail("the shared beginning");
  if (before.compare(before.size() - c.tailBytes, c.tailBytes, after, after.size() - c.tailBytes, c.tailBytes) != 0) {
    Fail("the shared end");
  }
  const std::wstring shownBefore = ShownText(before.data(), before.size(), charset);
  const std::wstring shownAfter = ShownText(after.data(), after.size(), charset);
  if (c.headUnits + c.tailUnits > std::min(shownBefore.size(), shownAfter.size())) Fail("the edges' units");
  const std::wstring middle =
      ShownText(after.data() + c.headBytes, after.size() - c.headBytes - c.tailBytes, charset);
  if (shownBefore.substr(0, c.headUnits) + middle + shownBefore.substr(shownBefore.size() - c.tailUnits) !=
      shownAfter) {
    Fail("the middle replaced shows the new text");
  }
  if (before == after && c.headBytes != before.size()) Fail("the same text keeps all of it");
}

void CheckMapping(Input& in) {
  static const StandIn standIn;
  const int which = in.Byte() % 3;
  const ShownCharset& charset = which == 0 ? static_cast<const ShownCharset&>(standIn)
                                           : ShownCharsetOf(which == 1 ? Charset::Utf8 : Charset::Utf16);
  const bool gbk = which == 0;
  const int a = in.Int16();
  const int b = in.Int16();
  const Text typedBytes = in.Bytes(static_cast<std::size_t>(in.Byte() % 8));
  const Text stored = in.Bytes(in.size);
  const bool surrogates = which == 2;
  const std::vector<Character> chars = gbk ? GbkCharacters(stored, charset) : Utf8Characters(stored, surrogates);
  const int size = static_cast<int>(stored.size());
  const int characters = static_cast<int>(chars.size());
  // Where each character begins and the units before it, and the end.
  std::vector<int> starts;
  std::vector<int> unitsBefore;
  std::wstring expected;
  for (const Character& c : chars) {
    starts.push_back(c.start);
    unitsBefore.push_back(static_cast<int>(expected.size()));
    expected += c.units;
  }
  starts.push_back(size);
  unitsBefore.push_back(static_cast<int>(expected.size()));
  const int totalUnits = static_cast<int>(expected.size());
  const std::size_t unfinished = gbk ? (characters > 0 && starts[characters] - starts[characters - 1] == 1 &&
                                        static_cast<unsigned char>(stored.back()) >= 0x80)
                                     : Utf8Unfinished(stored, surrogates);

  std::size_t incomplete = 99;
  const std::wstring shown = ShownText(stored.data(), stored.size(), charset, &incomplete);
  if (shown != expected) Fail("the units of the characters");
  if (incomplete != unfinished) Fail("the unfinished character at the end");
  if (ShownUnits(stored, charset) != shown.size()) Fail("the units of the whole text");
  if (IncompleteTail(stored, charset) != unfinished) Fail("the unfinished character at the end, counted");

  // Offsets: the two given, the edges and just past them, and every one of
  // a short text.
  std::vector<int> offsets = {a, b, -1, 0, 1, size - 1, size, size + 1, totalUnits, totalUnits + 1, INT_MIN, INT_MAX};
  if (size <= 64) {
    for (int i = 0; i <= size + 1; ++i) offsets.push_back(i);
  }
  for (const int bytes : offsets) {
    // The characters lying wholly within the bytes.
    const int clamped = std::clamp(bytes, 0, size);
    const int k = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), clamped) - starts.begin()) - 1;
    if (BytesToShownUnits(stored, bytes, charset) != unitsBefore[static_cast<std::size_t>(k)]) Fail("bytes to units");
    if (ShownUnitsToBytes(stored, unitsBefore[static_cast<std::size_t>(k)], charset) != starts[static_cast<std::size_t>(k)]) {
      Fail("bytes to units and back: the character start at or before");
    }
  }
  for (const int units : offsets) {
    const int clamped = std::clamp(units, 0, totalUnits);
    const int k = static_cast<int>(std::upper_bound(unitsBefore.begin(), unitsBefore.end(), clamped) - unitsBefore.begin()) - 1;
    const int bytes = ShownUnitsToBytes(stored, units, charset);
    if (bytes != starts[static_cast<std::size_t>(k)]) Fail("units to bytes: the characters wholly within");
    if (BytesToShownUnits(stored, bytes, charset) != unitsBefore[static_cast<std::size_t>(k)]) Fail("units to bytes and back");
  }

  // Copies into buffers of exactly their capacity: AddressSanitizer sees a
  // write past it.
  for (const int capacity : {a % 80, b % 80, 0, 1, 2, totalUnits, totalUnits + 1, totalUnits + 2}) {
    const std::size_t room = static_cast<std::size_t>(std::max(capacity, 1));
    const auto buffer = std::make_unique<wchar_t[]>(room);
    std::fill_n(buffer.get(), room, L'#');
    CopyShownText(stored, buffer.get(), capacity, charset);
    if (capacity <= 0) {
      if (buffer[0] != L'#') Fail("no room, nothing written");
      continue;
    }
    const int k = static_cast<int>(std::upper_bound(unitsBefore.begin(), unitsBefore.end(), capacity - 1) - unitsBefore.begin()) - 1;
    const auto n = static_cast<std::size_t>(unitsBefore[static_cast<std::size_t>(k)]);
    if (buffer[n] != L'\0' || shown.compare(0, n, buffer.get(), n) != 0) Fail("the copy is the shown beginning, whole characters");
  }

  // A new text for a control that shows this one: bytes [p, q) replaced by
  // others, at any offsets, and back; and the same text again.
  {
    const std::size_t from = static_cast<std::size_t>(std::abs(a)) % (stored.size() + 1);
    const std::size_t to = std::max(from, static_cast<std::size_t>(std::abs(b)) % (stored.size() + 1));
    const Text changed = stored.substr(0, from) + typedBytes + stored.substr(to);
    CheckChange(stored, changed, charset);
    CheckChange(changed, stored, charset);
    CheckChange(stored, stored, charset);
  }

  // Typing. Nothing changed: the stored bytes, invalid ones included.
  Text result = "untouched";
  if (!ApplyTyping(stored, shown, shown, charset, &result) || result != stored) Fail("an unchanged text keeps its bytes");

  // The characters from p to q replaced by what was typed.
  std::size_t p = static_cast<std::size_t>(std::abs(a)) % (chars.size() + 1);
  std::size_t q = static_cast<std::size_t>(std::abs(b)) % (chars.size() + 1);
  if (p > q) std::swap(p, q);
  const std::wstring typed = ShownText(typedBytes.data(), typedBytes.size(), charset);
  const auto up = static_cast<std::size_t>(unitsBefore[p]);
  const auto uq = static_cast<std::size_t>(unitsBefore[q]);
  const std::wstring after = shown.substr(0, up) + typed + shown.substr(uq);
  Text typedAsBytes;
  const bool converts = charset.ToBytes(typed, &typedAsBytes);
  result = "untouched";
  const bool applied = ApplyTyping(stored, shown, after, charset, &result);
  if (!applied) {
    if (converts) Fail("typing that converts is refused");
    if (result != "untouched") Fail("a refused typing wrote its result");
    return;
  }
  const Text head = stored.substr(0, static_cast<std::size_t>(starts[p]));
  const Text tail = stored.substr(static_cast<std::size_t>(starts[q]));
  if (!StartsWith(result, head)) Fail("the unchanged beginning keeps its bytes");
  // Where the texts before and after differ only around the edit, that is
  // the whole story. Elsewhere the difference cannot tell which of equal
  // units were kept: valid characters give the same bytes either way.
  const bool located = CommonPrefix(shown, after) == up && CommonSuffix(shown, after) == shown.size() - uq;
  if ((located || shown.find(kShownReplacement) == std::wstring::npos) && converts &&
      result != head + typedAsBytes + tail) {
    Fail("the unchanged end keeps its bytes, the typed middle is converted");
  }
  // The stored text shows as typed, unless an unfinished character of the
  // kept beginning now goes on with the bytes after it: a GBK lone last
  // lead byte with what was typed; in UTF-8, where the units' difference
  // converts nothing between the kept beginning and end (equal units of
  // invalid bytes can place it elsewhere than the edit), with the end's.
  bool joins = gbk && unfinished > 0 && result.size() > stored.size() && StartsWith(result, stored);
  if (!gbk) {
    const std::size_t same = CommonPrefix(shown, after);
    const std::size_t sameEnd = std::min(CommonSuffix(shown, after), std::min(shown.size(), after.size()) - same);
    if (same + sameEnd == after.size()) {
      const int k = static_cast<int>(std::upper_bound(unitsBefore.begin(), unitsBefore.end(), static_cast<int>(same)) -
                                     unitsBefore.begin()) - 1;
      joins = Utf8Unfinished(stored.substr(0, static_cast<std::size_t>(starts[static_cast<std::size_t>(k)])), surrogates) > 0;
    }
  }
  if (!joins && ShownText(result.data(), result.size(), charset) != after) Fail("the result shows as typed");
}

// ---- the edit box selection rules ----

constexpr WindowId kWindow = 1;
constexpr int kEditable = 1;
constexpr int kReadOnly = 2;
int changes[3] = {};
void EditableChanged() { ++changes[kEditable]; }
void ReadOnlyChanged() { ++changes[kReadOnly]; }

Form EditForm() {
  Form form;
  form.window = kWindow;
  form.caption = "edit";
  form.geometry = {0, 0, 400, 300};
  form.controls = {
      {.type = ControlType::EditBox, .id = kEditable, .geometry = {0, 0, 200, 20}},
      {.type = ControlType::EditBox, .id = kReadOnly, .geometry = {0, 30, 200, 200},
       .style = kMultiLine | kReadOnlyEdit},
  };
  form.bindings = {{kEditable, Event::ContentChanged, &EditableChanged},
                   {kReadOnly, Event::ContentChanged, &ReadOnlyChanged}};
  return form;
}

// Where GBK characters begin, and the end.
std::vector<int> GbkStarts(const Text& bytes) {
  std::vector<int> starts;
  int i = 0;
  const int n = static_cast<int>(bytes.size());
  while (i < n) {
    starts.push_back(i);
    i += static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]) >= 0x80 && i + 1 < n ? 2 : 1;
  }
  starts.push_back(n);
  return starts;
}

// The last character start at or before `offset`, which is within the text.
int FloorToCharacter(const std::vector<int>& starts, int offset) {
  return *(std::upper_bound(starts.begin(), starts.end(), offset) - 1);
}

// The box as the rules describe it: a remembered start and length, and
// what they select in whole characters (the real control selects units).
struct Model {
  Text content;
  int start = 0;
  int length = 0;
  int selectionStart = 0;
  int selectionLength = 0;

  int Size() const { return static_cast<int>(content.size()); }
  void Select() {
    const std::vector<int> starts = GbkStarts(content);
    const std::int64_t from = std::clamp<std::int64_t>(start, 0, Size());
    const std::int64_t to = std::clamp<std::int64_t>(from + std::max(length, 0), 0, Size());
    selectionStart = FloorToCharacter(starts, static_cast<int>(from));
    selectionLength = FloorToCharacter(starts, static_cast<int>(to)) - selectionStart;
  }
  void CaretAtEnd() {
    selectionStart = Size();
    selectionLength = 0;
  }
};

Text EditText(Input& in) {
  // Lead and trail bytes, line ends and the odd arbitrary byte.
  static const char kAlphabet[] = {'a', 'b', '\xD6', '\xD0', '\x81', '\x40', '\xFF', '\r', '\n', ' '};
  Text text;
  for (int n = in.Byte() % 9; n > 0; --n) {
    const int pick = in.Byte();
    if (pick < 200) {
      text += kAlphabet[pick % sizeof kAlphabet];
    } else if (const int raw = in.Byte(); raw != 0) {
      text += static_cast<char>(raw);
    }
  }
  return text;
}

int SelectionValue(Input& in, const Model& m) {
  const int pick = in.Byte();
  switch (pick % 12) {
    case 0: return INT_MIN;
    case 1: return -2;
    case 2: return -1;
    case 3: return 0;
    case 4: return 1;
    case 5: return m.Size() - 1;
    case 6: return m.Size();
    case 7: return m.Size() + 1;
    case 8: return INT_MAX;
    case 9: return in.Int16();
    default: return pick / 12;
  }
}

void CheckEditBox(Input& in) {
  driver::Reset();
  LoadWindow(EditForm());
  changes[kEditable] = changes[kReadOnly] = 0;
  Model models[3];
  int expectedChanges[3] = {};
  for (int steps = 0; in.size > 0 && steps < 64; ++steps) {
    const int op = in.Byte();
    const int id = op & 1 ? kReadOnly : kEditable;
    const EditBox box{kWindow, id};
    Model& m = models[id];
    switch ((op >> 1) % 5) {
      case 0: {
        const Text text = EditText(in);
        box.SetContent(text);
        m.content = text;
        m.selectionStart = m.selectionLength = 0;
        ++expectedChanges[id];
        break;
      }
      case 1: {
        const Text text = EditText(in);
        box.AppendText(text);
        m.content += text;
        m.CaretAtEnd();
        ++expectedChanges[id];
        break;
      }
      case 2: {
        const int v = SelectionValue(in, m);
        box.SetSelectionStart(v);
        if (v >= 0) {
          m.start = v;
        } else if (v == -1) {
          m.start = m.Size();
          m.length = 0;
        } else {
          m.start = 0;
        }
        m.Select();
        break;
      }
      case 3: {
        const int v = SelectionValue(in, m);
        box.SetSelectionLength(v);
        if (v >= 0) {
          m.length = v;
        } else if (v == -1) {
          m.start = 0;
          m.length = m.Size();
        } else {
          m.length = 0;
        }
        m.Select();
        break;
      }
      case 4: {
        const Text text = EditText(in);
        driver::TypeText(box, text);
        // The other refuses the user's typing; typing GBK cannot hold is
        // undone (typing itself is checked above, with the mapping).
        const std::wstring shown = ShownText(text, GbkShownCharset());
        Text bytes;
        if (id == kEditable &&
            ApplyTyping(m.content, ShownText(m.content, GbkShownCharset()), shown, GbkShownCharset(), &bytes)) {
          m.content = bytes;
          m.CaretAtEnd();
          ++expectedChanges[id];
        }
        break;
      }
    }
    for (const int each : {kEditable, kReadOnly}) {
      const EditBox b{kWindow, each};
      const Model& e = models[each];
      if (b.Content() != e.content) Fail("content");
      if (b.SelectionStart() != e.selectionStart) Fail("selection start");
      if (b.SelectionLength() != e.selectionLength) Fail("selection length");
      if (changes[each] != expectedChanges[each]) Fail("one content-changed per write");
    }
  }
  driver::Reset();
}

void Ignore(const Text&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  driver::OnUnexpected(&Ignore);
  if (in.Byte() % 2 == 0) {
    CheckMapping(in);
  } else {
    CheckEditBox(in);
  }
  return 0;
}
