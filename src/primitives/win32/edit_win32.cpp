// Edit boxes: the text view and the search box. The stored bytes are the
// content; the control shows their characters in the box's character set
// (a UTF-16 unit per character, two for a UTF-8 character beyond U+FFFF),
// so selection offsets map exactly. Appends made while a handler runs reach
// the control in one piece when the outermost handler returns, and so
// does the selection of a multi-line box, however often it was set.
#include <algorithm>
#include <utility>

#include "primitives/win32/body.h"

namespace win32_body {

namespace {

struct Programmatic {
  explicit Programmatic(EditText& e) : edit(e) { ++edit.programmatic; }
  ~Programmatic() { --edit.programmatic; }
  Programmatic(const Programmatic&) = delete;
  Programmatic& operator=(const Programmatic&) = delete;
  EditText& edit;
};

void ForgetPending(const ControlRecord& c) {
  auto& pending = TheBody().pendingEdits;
  pending.erase(std::remove(pending.begin(), pending.end(), std::make_pair(c.window, c.id)), pending.end());
}

void AwaitFlush(const ControlRecord& c) {
  auto& pending = TheBody().pendingEdits;
  const auto key = std::make_pair(c.window, c.id);
  if (std::find(pending.begin(), pending.end(), key) == pending.end()) pending.push_back(key);
}

bool HasAppends(const EditText& e) { return e.pendingFrom < e.content.size() || e.pendingDrop != 0; }

// The content changed from byte `from` on: the places counted to beyond it
// no longer hold.
void ForgetCountedFrom(EditText& e, std::size_t from) {
  if (e.countedBytes > from) e.countedBytes = e.countedUnits = 0;
  if (e.earlierBytes > from) e.earlierBytes = e.earlierUnits = 0;
}

void Selection(HWND hwnd, DWORD* start, DWORD* end) {
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
}

void ShowDeferredSelection(ControlRecord& c);

void ReplaceShown(ControlRecord& c, const std::wstring& shown) {
  ShowDeferredSelection(c);
  DWORD start = 0;
  DWORD end = 0;
  Selection(c.hwnd, &start, &end);
  Programmatic quiet(c.edit);
  SetWindowTextW(c.hwnd, shown.c_str());
  const auto limit = static_cast<DWORD>(shown.size());
  SendMessageW(c.hwnd, EM_SETSEL, std::min(start, limit), static_cast<LPARAM>(std::min(end, limit)));
}

// Units handed to the control at a time. Under Wine the EDIT control takes
// about a million units a second (laying out the lines), so one part keeps
// the window busy for a fraction of a second. Each part also costs the
// control something for the whole text, so a very long text goes in at
// most 16 parts (longer ones) and the total stays linear.
constexpr std::size_t kPartUnits = std::size_t{1} << 17;
constexpr std::size_t kMostParts = 16;

std::string_view ContentFrom(const EditText& e, std::size_t offset) {
  return std::string_view(e.content).substr(offset);
}

std::size_t UnitsOf(const ControlRecord& c, std::string_view bytes) { return ShownUnits(bytes, CharsetOf(c)); }

// The incomplete tail of the content once `appended` went after a content
// whose incomplete tail was `tailBefore` bytes (`content` ends with them).
std::size_t TailAfterAppending(const ControlRecord& c, std::string_view content, std::string_view appended,
                               std::size_t tailBefore) {
  if (appended.empty()) return tailBefore;
  if (c.charset != Charset::Gbk) return IncompleteTail(content, CharsetOf(c));
  // GBK: the first byte appended is the lone lead's trail; the rest begins
  // a character.
  return IncompleteTail(tailBefore > 0 ? appended.substr(1) : appended, CharsetOf(c));
}

// The shown form of about `units` units from the content byte `from` on
// (a character that would be cut in two is left for the next part, unless
// it is the first); *bytes: how many bytes they are.
std::wstring ShownPart(const ControlRecord& c, std::size_t from, std::size_t units, std::size_t* bytes) {
  const std::string_view rest = ContentFrom(c.edit, from);
  *bytes = static_cast<std::size_t>(ShownUnitsToBytes(rest, static_cast<int>(units), CharsetOf(c)));
  if (*bytes == 0 && units > 0 && !rest.empty()) {
    *bytes = static_cast<std::size_t>(ShownUnitsToBytes(rest, static_cast<int>(units) + 1, CharsetOf(c)));
  }
  return ShownText(rest.data(), *bytes, CharsetOf(c));
}

// A new text leaves the caret at its start, whatever was selected.
void DropDeferredSelection(EditText& e) {
  e.selectionDeferred = false;
  e.deferredCarets.clear();
}

// `first` in place of all the control holds, the start of a text of `units`
// units. Replacing a long text, the control would copy it out before
// dropping it, and growing to a long one it would move its buffer once a
// part: a multiline control is handed a buffer of the final size instead,
// and its old one is freed.
void ShowFromStart(ControlRecord& c, const std::wstring& first, std::size_t units) {
  Programmatic quiet(c.edit);
  DropDeferredSelection(c.edit);
  const bool multiLine = (c.design->style & kMultiLine) != 0;
  const auto shown = static_cast<std::size_t>(GetWindowTextLengthW(c.hwnd));
  if (multiLine && std::max(shown, units) > kPartUnits && units >= first.size()) {
    if (HLOCAL fresh = LocalAlloc(LMEM_MOVEABLE, (units + 1) * sizeof(wchar_t))) {
      if (auto* to = static_cast<wchar_t*>(LocalLock(fresh))) {
        std::copy(first.c_str(), first.c_str() + first.size() + 1, to);
        LocalUnlock(fresh);
        const auto old = reinterpret_cast<HLOCAL>(SendMessageW(c.hwnd, EM_GETHANDLE, 0, 0));
        SendMessageW(c.hwnd, EM_SETHANDLE, reinterpret_cast<WPARAM>(fresh), 0);
        if (old) LocalFree(old);
        return;
      }
      LocalFree(fresh);
    }
  }
  SetWindowTextW(c.hwnd, first.c_str());
}

// The next part, in place of whatever the control holds after `fed`.
void HandPart(ControlRecord& c) {
  EditText& e = c.edit;
  const std::size_t n = std::min(std::max(kPartUnits, e.units / kMostParts), e.units - e.fed);
  std::size_t bytes = 0;
  const std::wstring part = ShownPart(c, e.fedBytes, n, &bytes);
  if (e.fed == 0) {
    ShowFromStart(c, part, e.units);
  } else {
    Programmatic quiet(e);
    SendMessageW(c.hwnd, EM_SETSEL, static_cast<WPARAM>(e.fed), -1);
    SendMessageW(c.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(part.c_str()));
  }
  e.fed += part.size();
  e.fedBytes += bytes;
}

// Lines the control shows whole: it scrolls a caret into view by them.
// Its lines are as high as its font.
int VisibleLines(const ControlRecord& c) {
  RECT format{};
  SendMessageW(c.hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  TEXTMETRICW metrics{};
  if (HDC dc = GetDC(c.hwnd)) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(c.hwnd, WM_GETFONT, 0, 0));
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    GetTextMetricsW(dc, &metrics);
    if (old) SelectObject(dc, old);
    ReleaseDC(c.hwnd, dc);
  }
  if (metrics.tmHeight <= 0) return 1;
  return std::max(1, static_cast<int>((format.bottom - format.top) / metrics.tmHeight));
}

// The first visible line once each of `carets`, in turn, was scrolled into
// view from `top`: a caret above the view brings its line to the top, one
// below it to the bottom, one in view moves nothing. (A multi-line box
// wraps its lines, so it never scrolls sideways.)
int TopAfterCarets(const ControlRecord& c, int top, const std::vector<DWORD>& carets) {
  if (carets.empty()) return top;
  const int visible = VisibleLines(c);
  const auto lastLine = static_cast<int>(SendMessageW(c.hwnd, EM_GETLINECOUNT, 0, 0)) - 1;
  for (const DWORD caret : carets) {
    // The line of the text's start and end need no search through the lines.
    int line = 0;
    if (caret >= c.edit.units) {
      line = lastLine;
    } else if (caret > 0) {
      line = static_cast<int>(SendMessageW(c.hwnd, EM_LINEFROMCHAR, caret, 0));
    }
    top = std::min(std::max(top, line - visible + 1), line);
  }
  return top;
}

// Under Wine every lookup of a position makes the control walk its lines
// from the first, and a selection written, a caret scrolled into view and
// a jump of the view that makes it draw every line each cost such walks;
// a click in a long document wrote the selection five times, jumping to
// the start and to the end on the way. The selection set while a handler
// runs is therefore written once, and the view moves once, straight to
// where the writes would have left it.
void ShowDeferredSelection(ControlRecord& c) {
  EditText& e = c.edit;
  if (!e.selectionDeferred) return;
  e.selectionDeferred = false;
  const std::vector<DWORD> carets = std::move(e.deferredCarets);
  e.deferredCarets.clear();
  const auto top = static_cast<int>(SendMessageW(c.hwnd, EM_GETFIRSTVISIBLELINE, 0, 0));
  const int wanted = TopAfterCarets(c, top, carets);
  if (wanted != top) SendMessageW(c.hwnd, EM_LINESCROLL, 0, wanted - top);
  SendMessageW(c.hwnd, EM_SETSEL, e.deferredStart, static_cast<LPARAM>(e.deferredEnd));
}

// Carets kept for one deferred selection; a handler that moves the caret
// more often than this has the selection shown at once now and then.
constexpr std::size_t kMostDeferredCarets = 64;

// Selects units [from, to) and scrolls them into view; while the control
// is still being handed its text, they are selected once it is all there,
// and while a handler runs, a multi-line control gets them when it returns.
void SelectShown(ControlRecord& c, DWORD from, DWORD to) {
  EditText& e = c.edit;
  if (e.feeding) {
    e.feedStart = from;
    e.feedEnd = to;
    return;
  }
  if ((c.design->style & kMultiLine) != 0 && TheBody().handlerDepth > 0) {
    if (e.deferredCarets.size() >= kMostDeferredCarets) ShowDeferredSelection(c);
    // A caret at the start leaves the view at the top, whatever came before.
    if (to == 0) e.deferredCarets.clear();
    if (e.deferredCarets.empty() || e.deferredCarets.back() != to) e.deferredCarets.push_back(to);
    e.selectionDeferred = true;
    e.deferredStart = from;
    e.deferredEnd = to;
    AwaitFlush(c);
    return;
  }
  SendMessageW(c.hwnd, EM_SETSEL, from, static_cast<LPARAM>(to));
  SendMessageW(c.hwnd, EM_SCROLLCARET, 0, 0);
}

void EndFeed(ControlRecord& c) {
  EditText& e = c.edit;
  KillTimer(c.hwnd, kFeedTimer);
  if (!e.feeding) return;
  e.feeding = false;
  Programmatic quiet(e);
  SendMessageW(c.hwnd, EM_SETREADONLY, (c.design->style & kReadOnlyEdit) != 0, 0);
  SelectShown(c, e.feedStart, e.feedEnd);
}

// The control holds the first `fed` units; the rest follow a part per tick,
// and [start, end) is selected once all are in.
void StartFeed(ControlRecord& c, DWORD start, DWORD end) {
  EditText& e = c.edit;
  e.feedStart = start;
  e.feedEnd = end;
  if (e.fed >= e.units) {
    e.feeding = true;
    EndFeed(c);
    return;
  }
  if (!e.feeding) {
    e.feeding = true;
    // Typing into a text that is not all there could not be told from
    // deleting its end.
    Programmatic quiet(e);
    SendMessageW(c.hwnd, EM_SETREADONLY, TRUE, 0);
  }
  SetTimer(c.hwnd, kFeedTimer, USER_TIMER_MINIMUM, nullptr);
}

}  // namespace

void FeedEdit(ControlRecord& c) {
  if (!c.edit.feeding) {
    KillTimer(c.hwnd, kFeedTimer);
    return;
  }
  HandPart(c);
  if (c.edit.fed >= c.edit.units) EndFeed(c);
}

void FinishFeeds() {
  for (auto& [id, w] : TheBody().windows) {
    for (auto& [control, c] : w->controls) {
      while (c->type == ControlType::EditBox && c->edit.feeding) FeedEdit(*c);
    }
  }
}

bool AnyFeeding() {
  for (auto& [id, w] : TheBody().windows) {
    for (auto& [control, c] : w->controls) {
      if (c->type == ControlType::EditBox && c->edit.feeding) return true;
    }
  }
  return false;
}

namespace {

// Hands the control the appends it does not have yet.
void HandOverAppends(ControlRecord& c) {
  EditText& e = c.edit;
  if (!HasAppends(e)) return;
  // The selection set before them was the control's first.
  ShowDeferredSelection(c);
  const std::size_t units = e.units;
  const std::size_t drop = e.pendingDrop;
  // The units before the pending bytes, which stay as they are.
  const std::size_t kept = units - drop;
  const std::size_t added = UnitsOf(c, ContentFrom(e, e.pendingFrom));
  const bool many = added > kPartUnits;
  if (!e.feeding && !many) {
    std::size_t bytes = 0;
    const std::wstring shown = ShownPart(c, e.pendingFrom, added, &bytes);
    Programmatic quiet(e);
    SendMessageW(c.hwnd, EM_SETSEL, kept, static_cast<LPARAM>(units));
    SendMessageW(c.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
    SendMessageW(c.hwnd, EM_SCROLLCARET, 0, 0);
  } else if (!e.feeding || e.fed > kept) {
    // The part the control holds keeps only what did not change.
    e.fed = kept;
    e.fedBytes = e.pendingFrom;
  }
  e.units = kept + added;
  e.pendingFrom = e.content.size();
  e.pendingDrop = 0;
  if (e.feeding || many) {
    // An append ends with the caret at the end, scrolled into view.
    const auto end = static_cast<DWORD>(e.units);
    if (!e.feeding) HandPart(c);
    StartFeed(c, end, end);
  }
}

}  // namespace

void FlushEdit(ControlRecord& c) {
  ForgetPending(c);
  HandOverAppends(c);
  ShowDeferredSelection(c);
}

bool RedrawHeld(const ControlRecord& c) {
  const auto& held = TheBody().heldRedraws;
  return std::find(held.begin(), held.end(), std::make_pair(c.window, c.id)) != held.end();
}

void HoldRedraw(ControlRecord& c) {
  if (RedrawHeld(c)) return;
  SendMessageW(c.hwnd, WM_SETREDRAW, FALSE, 0);
  TheBody().heldRedraws.emplace_back(c.window, c.id);
}

void FlushAllEdits() {
  ++TheBody().flushes;
  auto& pending = TheBody().pendingEdits;
  while (!pending.empty()) {
    const auto [window, id] = pending.back();
    pending.pop_back();
    if (ControlRecord* c = ControlOf(window, id, ControlType::EditBox)) FlushEdit(*c);
  }
  auto& held = TheBody().heldRedraws;
  while (!held.empty()) {
    const auto [window, id] = held.back();
    held.pop_back();
    if (ControlRecord* c = FindControlRecord(window, id); c && c->hwnd) {
      if (c->type == ControlType::ListView) SyncRowCount(*c);
      SendMessageW(c->hwnd, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(c->hwnd, nullptr, TRUE);
      if (c->type == ControlType::ListView) ResumeParkedEdit(*c);
    }
  }
}

// The user changed the text (typing, pasting, cutting).
void EditChanged(ControlRecord& c) {
  EditText& e = c.edit;
  // Read-only while it is handed a long text; the control holds only part of it.
  if (e.programmatic > 0 || e.feeding) return;
  std::wstring now(static_cast<std::size_t>(GetWindowTextLengthW(c.hwnd)) + 1, L'\0');
  now.resize(static_cast<std::size_t>(GetWindowTextW(c.hwnd, now.data(), static_cast<int>(now.size()))));
  const std::wstring before = ShownIn(c, e.content);
  Text bytes;
  if (!ApplyTyping(e.content, before, now, CharsetOf(c), &bytes)) {
    // Never stored approximated: the typing is undone.
    ReplaceShown(c, before);
    MessageBeep(MB_ICONWARNING);
    return;
  }
  std::size_t tail = 0;
  std::wstring shown = ShownText(bytes.data(), bytes.size(), CharsetOf(c), &tail);
  // A lead byte left alone in the stored text may pair with what was typed.
  if (shown != now) ReplaceShown(c, shown);
  e.content = std::move(bytes);
  ForgetCountedFrom(e, 0);
  e.units = shown.size();
  e.pendingFrom = e.content.size();
  e.pendingDrop = 0;
  e.incompleteTail = tail;
  Raise(c.window, c.id, Event::ContentChanged);
}

}  // namespace win32_body

using namespace win32_body;

namespace {

ControlRecord* Edit(WindowId window, int id) { return ControlOf(window, id, ControlType::EditBox); }

// The units of the characters wholly within the content's first `bytes`
// bytes (appends handed over). A long text is not counted from its start
// each time: the count goes on from the place counted to last, which then
// moves to the last character end before `bytes` (after a byte below 0x80,
// a character of its own or the trail of a pair).
int UnitsBefore(const ControlRecord& c, EditText& e, int bytes) {
  const std::string_view text = e.content;
  const auto limit = static_cast<std::size_t>(std::clamp(bytes, 0, TextLength(e.content)));
  if (limit == text.size() && !HasAppends(e)) return static_cast<int>(e.units);
  if (limit < e.countedBytes) {
    // Back to the place counted to before, when it lies before `limit`.
    std::swap(e.countedBytes, e.earlierBytes);
    std::swap(e.countedUnits, e.earlierUnits);
    if (limit < e.countedBytes) e.countedBytes = e.countedUnits = 0;
  }
  std::size_t end = limit;
  while (end > e.countedBytes && static_cast<unsigned char>(text[end - 1]) >= 0x80) --end;
  if (end > e.countedBytes) {
    e.earlierBytes = e.countedBytes;
    e.earlierUnits = e.countedUnits;
  }
  e.countedUnits += static_cast<std::size_t>(
      BytesToShownUnits(text.substr(e.countedBytes), static_cast<int>(end - e.countedBytes), CharsetOf(c)));
  e.countedBytes = end;
  return static_cast<int>(e.countedUnits) +
         BytesToShownUnits(text.substr(end), static_cast<int>(limit - end), CharsetOf(c));
}

void ApplySelection(ControlRecord& c) {
  HandOverAppends(c);
  EditText& e = c.edit;
  const int length = TextLength(e.content);
  const int start = std::clamp(e.rememberedStart, 0, length);
  const int count = std::clamp(e.rememberedLength, 0, length - start);
  const int from = UnitsBefore(c, e, start);
  const int to = count == 0 ? from : UnitsBefore(c, e, start + count);
  SelectShown(c, static_cast<DWORD>(from), static_cast<DWORD>(to));
}

}  // namespace

Text EditBox::Content() const {
  ControlRecord* c = Edit(window(), id());
  return c ? c->edit.content : Text();
}

namespace {

// A new text for a control that holds all of the old one (no part still to
// come, no append waiting): only the characters that differ are replaced,
// so that the control lays out only those lines, and it ends as after
// WM_SETTEXT (the caret at the start, scrolled to it). False, and nothing
// done, when more than a part's worth differs on either side: a long new
// middle goes in parts, and a long old one is dropped with its buffer
// instead of being copied out and its lines freed one by one.
bool ReplaceWhatDiffers(ControlRecord& c, Text& text) {
  EditText& e = c.edit;
  if (e.feeding || HasAppends(e)) return false;
  // The same text again is only compared: its characters are known.
  const ShownChange change = text == e.content
                                 ? ShownChange{text.size(), 0, e.units, 0}
                                 : FindShownChange(e.content, text, CharsetOf(c), e.countedBytes, e.countedUnits);
  const std::string_view middle =
      std::string_view(text).substr(change.headBytes, text.size() - change.headBytes - change.tailBytes);
  const std::size_t middleUnits = UnitsOf(c, middle);
  const std::size_t oldEnd = e.units - change.tailUnits;
  if (middleUnits > kPartUnits || oldEnd - change.headUnits > kPartUnits) return false;
  Programmatic quiet(e);
  DropDeferredSelection(e);
  if (!middle.empty() || oldEnd > change.headUnits) {
    const std::wstring shown = ShownText(middle.data(), middle.size(), CharsetOf(c));
    SendMessageW(c.hwnd, EM_SETSEL, change.headUnits, static_cast<LPARAM>(oldEnd));
    SendMessageW(c.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  SelectShown(c, 0, 0);
  // A shared end shows alike in both texts, an incomplete tail too, and so
  // does the same text; otherwise the middle ends the text (it begins a
  // character).
  const bool same = change.headBytes == text.size() && text.size() == e.content.size();
  if (change.tailBytes == 0 && !same) {
    e.incompleteTail = IncompleteTail(c.charset == Charset::Gbk ? middle : std::string_view(text), CharsetOf(c));
  }
  e.units = change.headUnits + middleUnits + change.tailUnits;
  e.content = std::move(text);
  // The bytes before the change are the same.
  ForgetCountedFrom(e, change.headBytes);
  e.pendingFrom = e.content.size();
  return true;
}

}  // namespace

namespace {

// `text` in place of all the control holds, from its start.
void ShowWhole(ControlRecord& c, Text text) {
  EditText& e = c.edit;
  ForgetPending(c);
  e.content = std::move(text);
  ForgetCountedFrom(e, 0);
  e.units = UnitsOf(c, e.content);
  e.pendingFrom = e.content.size();
  e.pendingDrop = 0;
  e.incompleteTail = IncompleteTail(e.content, CharsetOf(c));
  std::size_t bytes = 0;
  const std::wstring first = ShownPart(c, 0, std::min(e.units, kPartUnits), &bytes);
  if (e.units <= kPartUnits) EndFeed(c);
  ShowFromStart(c, first, e.units);
  if (e.units > first.size()) {
    e.fed = first.size();
    e.fedBytes = bytes;
    DWORD start = 0;
    DWORD end = 0;
    Selection(c.hwnd, &start, &end);
    StartFeed(c, start, end);
  }
}

}  // namespace

void EditBox::SetContent(Text text) const {
  ControlRecord* c = Edit(window(), id());
  if (!c) return;
  if (!ReplaceWhatDiffers(*c, text)) ShowWhole(*c, std::move(text));
  Raise(window(), id(), Event::ContentChanged);
}

void EditBox::SetCharset(Charset charset) const {
  ControlRecord* c = Edit(window(), id());
  if (!c || c->charset == charset) return;
  // The same bytes are other characters now: shown again, from the start.
  Text content = c->edit.content;
  c->charset = charset;
  ShowWhole(*c, std::move(content));
}

void EditBox::AppendText(const Text& text) const {
  ControlRecord* c = Edit(window(), id());
  if (!c) return;
  EditText& e = c->edit;
  if (!text.empty()) {
    if (e.incompleteTail > 0 && e.pendingFrom > e.content.size() - e.incompleteTail) {
      // The incomplete character and the bytes appended may be one
      // character now: the units its bytes showed as (one each) are shown
      // again.
      const std::size_t from = e.content.size() - e.incompleteTail;
      e.pendingDrop += std::min(e.pendingFrom, e.content.size()) - from;
      e.pendingFrom = from;
    }
    e.content += text;
    e.incompleteTail = TailAfterAppending(*c, e.content, text, e.incompleteTail);
  }
  if (!HasAppends(e)) {
    // Nothing to add; the caret still goes to the end.
    const auto end = static_cast<DWORD>(e.units);
    SelectShown(*c, end, end);
  } else {
    AwaitFlush(*c);
    if (TheBody().handlerDepth == 0) FlushEdit(*c);
  }
  Raise(window(), id(), Event::ContentChanged);
}

namespace {

// The control's selection as byte offsets of the content: {start, end}.
std::pair<int, int> SelectedBytes(ControlRecord& c) {
  HandOverAppends(c);
  const EditText& e = c.edit;
  DWORD start = e.selectionDeferred ? e.deferredStart : e.feedStart;
  DWORD end = e.selectionDeferred ? e.deferredEnd : e.feedEnd;
  if (!e.feeding && !e.selectionDeferred) Selection(c.hwnd, &start, &end);
  return {ShownUnitsToBytes(c.edit.content, static_cast<int>(std::min(start, end)), CharsetOf(c)),
          ShownUnitsToBytes(c.edit.content, static_cast<int>(std::max(start, end)), CharsetOf(c))};
}

}  // namespace

int EditBox::SelectionStart() const {
  ControlRecord* c = Edit(window(), id());
  return c ? SelectedBytes(*c).first : 0;
}

int EditBox::SelectionLength() const {
  ControlRecord* c = Edit(window(), id());
  if (!c) return 0;
  const auto [start, end] = SelectedBytes(*c);
  return end - start;
}

void EditBox::SetSelectionStart(int value) const {
  ControlRecord* c = Edit(window(), id());
  if (!c) return;
  EditText& e = c->edit;
  if (value >= 0) {
    e.rememberedStart = value;
  } else if (value == -1) {
    e.rememberedStart = TextLength(e.content);
    e.rememberedLength = 0;
  } else {
    e.rememberedStart = 0;
  }
  ApplySelection(*c);
}

void EditBox::SetSelectionLength(int value) const {
  ControlRecord* c = Edit(window(), id());
  if (!c) return;
  EditText& e = c->edit;
  if (value >= 0) {
    e.rememberedLength = value;
  } else if (value == -1) {
    e.rememberedStart = 0;
    e.rememberedLength = TextLength(e.content);
  } else {
    e.rememberedLength = 0;
  }
  ApplySelection(*c);
}
