// The entry list: a report list view whose cells ask for their text; the
// bytes of every cell live in `cells`, kept in step with the list's rows.
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "primitives/win32/body.h"

namespace win32_body {

namespace {

int RowCountOf(const ControlRecord& c) { return static_cast<int>(c.checks.size()); }

bool HasRow(const ControlRecord& c, int row) { return row >= 0 && row < RowCountOf(c); }

bool HasCheckBoxes(const ControlRecord& c) { return (c.design->style & kCheckBoxes) != 0; }

UINT CheckImage(bool checked) { return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1); }

void SetState(HWND list, int row, UINT state, UINT mask) {
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int NextItem(HWND list, UINT flags) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), flags));
}

bool IsSelected(HWND list, int row) {
  return (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// The selected row, -1 when none. A single-selection list has at most one,
// so the hint is the answer whenever the list says that row is selected;
// only otherwise is the list asked to look for it.
int SelectedOf(ControlRecord& c) {
  if (c.selectedHint >= 0 && IsSelected(c.hwnd, c.selectedHint)) return c.selectedHint;
  if (SendMessageW(c.hwnd, LVM_GETSELECTEDCOUNT, 0, 0) == 0) return c.selectedHint = -1;
  return c.selectedHint = NextItem(c.hwnd, LVNI_SELECTED);
}

// Selecting a row makes a single-selection list clear the selection of
// every row, and Wine's owner-data list does that by visiting each row of
// the list whenever one is selected. So the row that is selected is
// cleared first, alone, whenever the list is about to select another (or,
// for an in-place edit, the same one again): the list then finds nothing
// to clear. The selection ends as it would have.
void ClearSelectedRow(ControlRecord& c, int selected) {
  if (selected >= 0) SetState(c.hwnd, selected, 0, LVIS_SELECTED);
}

// Selects and focuses `row`; a row already selected only gets the focus
// (setting its selection again would clear it first, and every row with it).
void SelectAndFocus(ControlRecord& c, int row) {
  const int selected = SelectedOf(c);
  if (selected != row) ClearSelectedRow(c, selected);
  SetState(c.hwnd, row, LVIS_SELECTED | LVIS_FOCUSED, selected == row ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED);
  c.selectedHint = row;
}

void ToggleCheck(ControlRecord& c, int row) {
  if (!HasRow(c, row)) return;
  const auto at = static_cast<std::size_t>(row);
  c.checks[at] = !c.checks[at];
  SendMessageW(c.hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

// The row under the point of a mouse message that a press there would
// select, or -1.
int RowUnder(const ControlRecord& c, LPARAM lParam) {
  LVHITTESTINFO hit{};
  hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const auto row = static_cast<int>(SendMessageW(c.hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return HasRow(c, row) ? row : -1;
}

// The row whose check box is under the point of a mouse message, or -1.
int CheckBoxUnder(const ControlRecord& c, LPARAM lParam) {
  if (!HasCheckBoxes(c)) return -1;
  LVHITTESTINFO hit{};
  hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  SendMessageW(c.hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  return (hit.flags & LVHT_ONITEMSTATEICON) && HasRow(c, hit.iItem) ? hit.iItem : -1;
}

// The row Space acts on: the focused one, else the selected one.
int KeyboardRow(ControlRecord& c) {
  const int focused = NextItem(c.hwnd, LVNI_FOCUSED);
  return HasRow(c, focused) ? focused : SelectedOf(c);
}

// Type-ahead: the first row from `start` on (wrapping when asked) whose
// first column begins with the typed text, ignoring case.
int FindRow(const ControlRecord& c, const LVFINDINFOW& find, int start) {
  if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz) return -1;
  const int count = RowCountOf(c);
  if (count == 0) return -1;
  const int typed = lstrlenW(find.psz);
  const bool partial = (find.flags & LVFI_PARTIAL) != 0;
  if (start < 0 || start >= count) start = 0;
  const int span = (find.flags & LVFI_WRAP) ? count : count - start;
  for (int k = 0; k < span; ++k) {
    const int row = (start + k) % count;
    const std::wstring shown = ShownIn(c, c.cells.View(row, 0));
    const int compared = partial ? std::min(typed, static_cast<int>(shown.size())) : static_cast<int>(shown.size());
    if (partial && compared < typed) continue;
    if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, shown.c_str(), compared, find.psz, typed) == CSTR_EQUAL) {
      return row;
    }
  }
  return -1;
}

HWND PlatformEdit(const ControlRecord& c) {
  return reinterpret_cast<HWND>(SendMessageW(c.hwnd, LVM_GETEDITCONTROL, 0, 0));
}

// The list's own procedure of its edit fields (one for all of them).
WNDPROC fieldOriginal = nullptr;

// The list hands no text over for an edit it finds unchanged, as for one
// cancelled with Esc, and it compares by the locale's collation, which
// passes over characters without a weight (U+FFFD, a soft hyphen, the
// zero-width ones): such a character typed on its own would be lost.
// Esc is noted here, so that any other end takes the field's text.
LRESULT CALLBACK LabelFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    if (auto* c = reinterpret_cast<ControlRecord*>(GetWindowLongPtrW(GetParent(field), GWLP_USERDATA))) {
      c->editEscaped = true;
    }
  }
  return CallWindowProcW(fieldOriginal, field, message, wParam, lParam);
}

void BeginLabelEdit(ControlRecord& c, const NMLVDISPINFOW& info) {
  c.editingRow = info.item.iItem;
  c.editParked = false;
  c.editEscaped = false;
  const HWND edit = PlatformEdit(c);
  if (!edit || !c.cells.HasCell(info.item.iItem, 0)) return;
  const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  if (proc != &LabelFieldProc) {
    fieldOriginal = proc;
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelFieldProc));
  }
  // The list would cut the text to its display buffer; a line of any
  // length is edited whole.
  SendMessageW(edit, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  SetWindowTextW(edit, ShownIn(c, c.cells.View(info.item.iItem, 0)).c_str());
}

void ShowRefusal(const ControlRecord& c) {
  ShowMessage(c.charset == Charset::Gbk ? kTypedGbkCannotHold : kTypedUtf8CannotHold, kMbIconInformation,
              kFailureTitle);
}

// The end of an edit of `row` with the field's text `typed` (none: the
// edit was cancelled). Column 0 keeps the old text while the handler runs.
// A text the list's character set cannot hold is refused before anything
// else: no event, and the edit stays open with what was typed, its field
// parked until the list is drawn again. False then. Where the platform
// ended the edit (the focus moved on, Enter), the list says so once the
// input that ended it is done (`later`): a box shown inside a change of
// the focus, or inside the press that made it, would take input meant for
// the control the user went to.
bool CompleteLabelEdit(WindowId window, int id, int row, const std::wstring* typed, bool later = false) {
  if (typed) {
    ControlRecord* c = ControlOf(window, id, ControlType::ListView);
    if (c && c->cells.HasCell(row, 0)) {
      const Text old(c->cells.View(row, 0));
      Text bytes;
      if (!ApplyTyping(old, ShownIn(*c, old), *typed, CharsetOf(*c), &bytes)) {
        if (later) {
          c->refusalPending = true;
          PostMessageW(c->hwnd, kMsgEditRefused, 0, 0);
        } else {
          ShowRefusal(*c);
        }
        if ((c = ControlOf(window, id, ControlType::ListView)) && c->cells.HasCell(row, 0) && c->editingRow < 0) {
          c->editingRow = row;
          c->editParked = true;
          c->parkedText = *typed;
          c->parkedStart = c->parkedEnd = static_cast<DWORD>(typed->size());
          HoldRedraw(*c);
        }
        return false;
      }
    }
  }
  const bool accepted = Raise(window, id, Event::LabelEditEnded, row);
  if (!typed || !accepted) return true;
  ControlRecord* now = ControlOf(window, id, ControlType::ListView);
  if (!now || !now->cells.HasCell(row, 0)) return true;
  const Text old(now->cells.View(row, 0));
  Text bytes;
  if (ApplyTyping(old, ShownIn(*now, old), *typed, CharsetOf(*now), &bytes)) ListView(window, id).SetCellText(row, 0, bytes);
  return true;
}

void EndLabelEdit(ControlRecord& c, const NMLVDISPINFOW& info) {
  // The row is the body's, not the notification's: the platform knows the
  // edit by the index it had when it began. An edit the body dropped or
  // parked ends without an event.
  if (c.editingRow < 0 || c.editParked) return;
  const int row = c.editingRow;
  c.editingRow = -1;
  std::wstring typed;
  if (info.item.pszText) {
    typed = info.item.pszText;
  } else if (const HWND field = PlatformEdit(c); field && !c.editEscaped) {
    // Not cancelled: the list found the text unchanged (see LabelFieldProc).
    typed.resize(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1);
    typed.resize(static_cast<std::size_t>(GetWindowTextW(field, typed.data(), static_cast<int>(typed.size()))));
  } else {
    CompleteLabelEdit(c.window, c.id, row, nullptr);
    return;
  }
  CompleteLabelEdit(c.window, c.id, row, &typed, true);
}

// Closes the platform's edit field without an event: the body says what
// becomes of the edit.
void ClosePlatformEdit(ControlRecord& c) {
  const int row = std::exchange(c.editingRow, -1);
  if (PlatformEdit(c)) SendMessageW(c.hwnd, LVM_CANCELEDITLABEL, 0, 0);
  c.editingRow = row;
}

// Forgets the open edit: its row is gone.
void DropLabelEdit(ControlRecord& c) {
  if (c.editingRow < 0) return;
  ClosePlatformEdit(c);
  c.editingRow = -1;
  c.editParked = false;
  c.refusalPending = false;  // ended otherwise (or refused again, and said so then)
  c.parkedText.clear();
}

// Keeps the open edit's field aside while the rows change under it.
void ParkLabelEdit(ControlRecord& c) {
  if (c.editingRow < 0 || c.editParked) return;
  if (const HWND edit = PlatformEdit(c)) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    c.parkedText = std::move(text);
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&c.parkedStart), reinterpret_cast<LPARAM>(&c.parkedEnd));
  } else {
    c.parkedText = ShownIn(c, c.cells.View(c.editingRow, 0));
    c.parkedStart = c.parkedEnd = static_cast<DWORD>(c.parkedText.size());
  }
  ClosePlatformEdit(c);
  c.editParked = true;
}

// Opens the platform's edit field over `row`; the selection stays where
// it was (LVM_EDITLABEL also selects the row it edits, but the selection
// belongs to the commands: after an insert above it is on the row below
// the new one).
void OpenPlatformEdit(ControlRecord& c, int row) {
  FlushAllEdits();
  const int selected = SelectedOf(c);
  SetFocus(c.hwnd);
  ClearSelectedRow(c, selected);
  SendMessageW(c.hwnd, LVM_EDITLABELW, static_cast<WPARAM>(row), 0);
  Muted quiet;
  if (selected != row) {
    SetState(c.hwnd, row, 0, LVIS_SELECTED);
    if (selected >= 0) SetState(c.hwnd, selected, LVIS_SELECTED, LVIS_SELECTED);
  } else if (!IsSelected(c.hwnd, row)) {
    // The list refused the edit before selecting the row.
    SetState(c.hwnd, row, LVIS_SELECTED, LVIS_SELECTED);
  }
  c.selectedHint = selected;
}

// Rows were inserted (delta 1) or deleted (-1) at `at`: the open edit
// moves with its row, or is dropped with it.
void MoveLabelEdit(ControlRecord& c, int at, int delta) {
  if (c.editingRow < at) return;
  if (delta < 0 && c.editingRow == at) {
    DropLabelEdit(c);
    return;
  }
  ParkLabelEdit(c);
  c.editingRow += delta;
}

bool ReleaseQueued(HWND hwnd) {
  MSG msg;
  return PeekMessageW(&msg, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD) != 0;
}

}  // namespace

bool ListNotify(ControlRecord& c, NMHDR* header, LRESULT* result) {
  *result = 0;
  switch (header->code) {
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
      const int row = info->item.iItem;
      if (info->item.mask & LVIF_TEXT) {
        if (c.cells.HasCell(row, info->item.iSubItem)) {
          CopyShownText(c.cells.View(row, info->item.iSubItem), info->item.pszText, info->item.cchTextMax,
                        CharsetOf(c));
        } else if (info->item.pszText && info->item.cchTextMax > 0) {
          info->item.pszText[0] = L'\0';
        }
      }
      if (info->item.mask & LVIF_IMAGE) info->item.iImage = I_IMAGENONE;
      if ((info->item.mask & LVIF_STATE) && HasRow(c, row) && HasCheckBoxes(c)) {
        info->item.state = (info->item.state & ~LVIS_STATEIMAGEMASK) | CheckImage(c.checks[static_cast<std::size_t>(row)]);
        info->item.stateMask |= LVIS_STATEIMAGEMASK;
      }
      return true;
    }
    case LVN_ODFINDITEMW: {
      const auto* find = reinterpret_cast<NMLVFINDITEMW*>(header);
      *result = FindRow(c, find->lvfi, find->iStart);
      return true;
    }
    case LVN_BEGINLABELEDITW:
      BeginLabelEdit(c, *reinterpret_cast<NMLVDISPINFOW*>(header));
      *result = FALSE;
      return true;
    case LVN_ENDLABELEDITW:
      // FALSE: the list does not store the text; the body does, after the handler.
      EndLabelEdit(c, *reinterpret_cast<NMLVDISPINFOW*>(header));
      *result = FALSE;
      return true;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      if (change->iItem >= 0 && (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED)) {
        c.selectedHint = change->iItem;
      }
      return false;
    }
    case NM_CLICK:
      if (!c.releasingCheckBox) Raise(c.window, c.id, Event::Clicked);
      return true;
    default: return false;
  }
}

// The list tracks a press itself and, on Windows, takes the release from
// the queue before it returns; the handlers still see press, the list's
// click, then release, in that order. A press on a check box and the Space
// key turn the mark over here: an owner-data list keeps no marks itself.
bool ListInput(ControlRecord& c, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const HWND hwnd = c.hwnd;
  const WNDPROC original = c.original;
  const WindowId window = c.window;
  const int id = c.id;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const Event press = message == WM_LBUTTONDOWN ? Event::MouseDown : Event::DoubleClick;
      if (const int row = CheckBoxUnder(c, lParam); row >= 0) {
        c.checkBoxPressed = true;
        Raise(window, id, press);
        DeliverAfterPress();
        SetFocus(hwnd);
        if (ControlRecord* now = ControlOf(window, id, ControlType::ListView)) ToggleCheck(*now, row);
        if (message == WM_LBUTTONDOWN) Raise(window, id, Event::Clicked);
        // The release comes as its own message: the list did not track this press.
        *result = 0;
        return true;
      }
      c.checkBoxPressed = false;
      Raise(window, id, press);
      DeliverAfterPress();
      if (message == WM_LBUTTONDOWN) {
        // The list selects the row pressed unless it is the selected one.
        const int selected = SelectedOf(c);
        const int pressed = RowUnder(c, lParam);
        if (pressed >= 0 && pressed != selected) ClearSelectedRow(c, selected);
      }
      c.owesMouseUp = true;
      *result = CallWindowProcW(original, hwnd, message, wParam, lParam);
      ControlRecord* now = ControlOf(window, id, ControlType::ListView);
      if (now && now->owesMouseUp && GetKeyState(VK_LBUTTON) >= 0 && !ReleaseQueued(hwnd)) {
        now->owesMouseUp = false;
        Raise(window, id, Event::MouseUp);
      }
      return true;
    }
    case WM_LBUTTONUP: {
      // A release the list did not take: after the list, which may send its
      // click notification from here, ending a press it held.
      c.releasingCheckBox = std::exchange(c.checkBoxPressed, false);
      *result = CallWindowProcW(original, hwnd, message, wParam, lParam);
      if (ControlRecord* now = ControlOf(window, id, ControlType::ListView)) {
        now->owesMouseUp = false;
        now->releasingCheckBox = false;
      }
      Raise(window, id, Event::MouseUp);
      return true;
    }
    case WM_RBUTTONDOWN:
      Raise(window, id, Event::RightButtonDown);
      DeliverAfterPress();
      return false;
    case WM_MOUSEMOVE:
      Raise(window, id, Event::MouseMove);
      return false;
    case kMsgEditRefused:
      if (c.refusalPending) {
        c.refusalPending = false;
        ShowRefusal(c);
        if (ControlRecord* now = ControlOf(window, id, ControlType::ListView)) HoldRedraw(*now);
      }
      *result = 0;
      return true;
    case WM_CONTEXTMENU: {
      // The menu key or Shift+F10 (no point given): the right button's
      // menu, at the selected row (else at the list's corner).
      if (lParam != -1) return false;
      RECT r{};
      r.left = LVIR_LABEL;
      const int row = SelectedOf(c);
      if (row < 0 || !SendMessageW(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) {
        r = RECT{};
      }
      POINT at{r.left, r.bottom};
      ClientToScreen(hwnd, &at);
      TheBody().popupAtPoint = true;
      TheBody().popupPoint = at;
      Raise(window, id, Event::RightButtonDown);
      TheBody().popupAtPoint = false;
      *result = 0;
      return true;
    }
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_HOME ||
          wParam == VK_END) {
        // A row reached with the keyboard is what a row clicked is to the
        // handlers: the list's click notification comes only from the mouse.
        const int before = SelectedOf(c);
        *result = CallWindowProcW(original, hwnd, message, wParam, lParam);
        ControlRecord* now = ControlOf(window, id, ControlType::ListView);
        const int after = now ? SelectedOf(*now) : -1;
        if (after >= 0 && after != before) Raise(window, id, Event::Clicked);
        return true;
      }
      if (wParam != VK_SPACE || !HasCheckBoxes(c)) return false;
      if (const int row = KeyboardRow(c); row >= 0) ToggleCheck(c, row);
      *result = 0;
      return true;
    case WM_CHAR:
      // The space turned a mark over; it is not the start of a type-ahead search.
      if (wParam != L' ' || !HasCheckBoxes(c)) return false;
      *result = 0;
      return true;
    default: return false;
  }
}

void ResumeParkedEdit(ControlRecord& c) {
  // A refused edit opens again once the list has said why.
  if (!c.editParked || c.editingRow < 0 || c.refusalPending) return;
  const int row = c.editingRow;
  const std::wstring text = std::move(c.parkedText);
  const DWORD start = c.parkedStart;
  const DWORD end = c.parkedEnd;
  c.parkedText.clear();
  c.editParked = false;
  if (!HasRow(c, row)) {
    c.editingRow = -1;
    return;
  }
  OpenPlatformEdit(c, row);
  if (const HWND edit = PlatformEdit(c)) {
    SetWindowTextW(edit, text.c_str());
    SendMessageW(edit, EM_SETSEL, start, end);
  }
}

void SyncRowCount(ControlRecord& c) {
  const int count = RowCountOf(c);
  if (c.listCount == count) return;
  // Whoever changed the rows holds the redraw; the whole list is drawn
  // again when it is handed back.
  SendMessageW(c.hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  c.listCount = count;
}

}  // namespace win32_body

using namespace win32_body;

namespace {

ControlRecord* List(WindowId window, int id) { return ControlOf(window, id, ControlType::ListView); }

// Rows drawn again one by one per handler; a screenful.
constexpr int kRowsRedrawnAlone = 64;

// The list asks for the texts and marks of the rows it draws, so rows whose
// look changed only need drawing again. A few are drawn again on their own;
// past that, the whole list is drawn once, when the handler returns
// (HoldRedraw). Holding the redraw and handing it back costs Wine's list
// several milliseconds and a drawing of every row it shows, more than the
// rows a person changes at a time.
void RedrawRows(ControlRecord& c, int first, int last) {
  if (RedrawHeld(c)) return;
  if (c.rowsRedrawnSince != TheBody().flushes) {
    c.rowsRedrawnSince = TheBody().flushes;
    c.rowsRedrawn = 0;
  }
  c.rowsRedrawn += last - first + 1;
  if (c.rowsRedrawn > kRowsRedrawnAlone) {
    HoldRedraw(c);
    return;
  }
  SendMessageW(c.hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
}

// The rows the list shows from `row` on, after rows came or went there.
void RedrawShownFrom(ControlRecord& c, int row) {
  const auto top = static_cast<int>(SendMessageW(c.hwnd, LVM_GETTOPINDEX, 0, 0));
  // The row cut off at the bottom too.
  const int last = top + static_cast<int>(SendMessageW(c.hwnd, LVM_GETCOUNTPERPAGE, 0, 0));
  if (std::max(row, top) <= last) RedrawRows(c, std::max(row, top), last);
}

bool HasRow(const ControlRecord* c, int row) { return c && win32_body::HasRow(*c, row); }

// An owner-data list keeps its selection and focus by index only. When
// rows come or go above them, they move with their rows, as they do in a
// list that holds its rows; a deleted row takes them with it.
void SyncRowsMovingMarks(ControlRecord& c, int changedAt, int delta) {
  const int selected = SelectedOf(c);
  const int focused = NextItem(c.hwnd, LVNI_FOCUSED);
  const auto moved = [&](int index) {
    if (index < changedAt) return index;
    return delta < 0 && index == changedAt ? -1 : index + delta;
  };
  if (moved(selected) == selected && moved(focused) == focused) {
    SyncRowCount(c);
    return;
  }
  // Cleared where they are: clearing "every row" makes Wine's list visit
  // each one, and there is at most one of each in a single-selection list.
  if (selected >= 0) SetState(c.hwnd, selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (focused >= 0 && focused != selected) SetState(c.hwnd, focused, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SyncRowCount(c);
  if (moved(selected) >= 0) SetState(c.hwnd, moved(selected), LVIS_SELECTED, LVIS_SELECTED);
  if (moved(focused) >= 0) SetState(c.hwnd, moved(focused), LVIS_FOCUSED, LVIS_FOCUSED);
  c.selectedHint = moved(selected);
}

}  // namespace

int ListView::RowCount() const {
  ControlRecord* c = List(window(), id());
  return c ? RowCountOf(*c) : 0;
}

int ListView::InsertRow(int position, std::string_view text) const {
  ControlRecord* c = List(window(), id());
  if (!c) return -1;
  const int count = RowCountOf(*c);
  if (position < 0 || position > count) position = count;
  c->cells.InsertRow(position, text);
  c->checks.insert(c->checks.begin() + position, false);
  // Rows appended beyond what the list knows of move nothing; the list
  // learns the new count once, when the redraw is handed back. Filling a
  // long list sends no message per row. An open edit over a row that moves
  // opens again once the list is drawn again.
  const bool shifted = position < c->listCount;
  MoveLabelEdit(*c, position, 1);
  if (!shifted || c->editParked) HoldRedraw(*c);
  if (shifted) {
    SyncRowsMovingMarks(*c, position, 1);
    RedrawShownFrom(*c, position);
  }
  return position;
}

void ListView::SetCellText(int row, int column, std::string_view text) const {
  ControlRecord* c = List(window(), id());
  if (!c || !c->cells.HasCell(row, column)) return;
  c->cells.Set(row, column, text);
  RedrawRows(*c, row, row);
}

Text ListView::GetCellText(int row, int column) const {
  return Text(CellView(row, column));
}

std::string_view ListView::CellView(int row, int column) const {
  ControlRecord* c = List(window(), id());
  return c && c->cells.HasCell(row, column) ? c->cells.View(row, column) : std::string_view();
}

void ListView::SetRowChecked(int row, int checked) const {
  ControlRecord* c = List(window(), id());
  if (!HasRow(c, row)) return;
  c->checks[static_cast<std::size_t>(row)] = checked != 0;
  RedrawRows(*c, row, row);
}

int ListView::GetRowChecked(int row) const {
  ControlRecord* c = List(window(), id());
  if (!HasRow(c, row)) return -1;
  return c->checks[static_cast<std::size_t>(row)] ? 1 : 0;
}

Text ListView::JoinedColumn(int column, const Text& separator, bool checkedOnly) const {
  ControlRecord* c = List(window(), id());
  if (!c) return Text();
  if (!checkedOnly) return c->cells.Joined(column, separator);
  return c->cells.Joined(column, separator, [&](int row) { return c->checks[static_cast<std::size_t>(row)]; });
}

int ListView::SelectedRow() const {
  ControlRecord* c = List(window(), id());
  return c ? SelectedOf(*c) : -1;
}

void ListView::SelectRow(int row) const {
  ControlRecord* c = List(window(), id());
  if (!HasRow(c, row)) return;
  SyncRowCount(*c);
  SelectAndFocus(*c, row);
  SendMessageW(c->hwnd, LVM_SETSELECTIONMARK, 0, row);
}

bool ListView::DeleteRow(int row) const {
  ControlRecord* c = List(window(), id());
  if (!HasRow(c, row)) return false;
  const bool shifted = row < c->listCount;
  MoveLabelEdit(*c, row, -1);
  c->cells.EraseRow(row);
  c->checks.erase(c->checks.begin() + row);
  if (!shifted || c->editParked) HoldRedraw(*c);
  if (shifted) {
    SyncRowsMovingMarks(*c, row, -1);
    RedrawShownFrom(*c, row);
  }
  return true;
}

void ListView::DeleteAllRows() const {
  ControlRecord* c = List(window(), id());
  if (!c) return;
  DropLabelEdit(*c);
  SendMessageW(c->hwnd, LVM_DELETEALLITEMS, 0, 0);
  c->cells.Clear();
  c->checks.clear();
  c->listCount = 0;
}

void ListView::EnsureRowVisible(int row) const {
  ControlRecord* c = List(window(), id());
  if (!HasRow(c, row)) return;
  SyncRowCount(*c);
  SendMessageW(c->hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void ListView::SetColumnWidth(int column, int width) const {
  ControlRecord* c = List(window(), id());
  if (!c || column < 0 || column >= static_cast<int>(c->columnWidths.size())) return;
  c->columnWidths[static_cast<std::size_t>(column)] = width;
  // Negative widths have meanings of their own to the list (autosize).
  SendMessageW(c->hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(std::max(0, width), 0));
}

int ListView::ColumnWidth(int column) const {
  ControlRecord* c = List(window(), id());
  if (!c || column < 0 || column >= static_cast<int>(c->columnWidths.size())) return 0;
  const int written = c->columnWidths[static_cast<std::size_t>(column)];
  const auto actual = static_cast<int>(SendMessageW(c->hwnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  return actual == std::max(0, written) ? written : actual;
}

void ListView::EditRowLabel(int row) const {
  ControlRecord* c = List(window(), id());
  if (!HasRow(c, row) || !(c->design->style & kEditLabels)) return;
  // The open edit loses the focus to the new one, which confirms it; one
  // whose text is refused stays.
  if (c->editingRow >= 0) {
    if (!FinishLabelEdit()) return;
    c = List(window(), id());
    if (!HasRow(c, row)) return;
  }
  OpenPlatformEdit(*c, row);
}

bool ListView::FinishLabelEdit() const {
  ControlRecord* c = List(window(), id());
  if (!c || c->editingRow < 0) return true;
  const int row = c->editingRow;
  std::wstring typed;
  if (c->editParked) {
    typed = c->parkedText;
  } else if (const HWND edit = PlatformEdit(*c)) {
    typed.resize(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1);
    typed.resize(static_cast<std::size_t>(GetWindowTextW(edit, typed.data(), static_cast<int>(typed.size()))));
  } else {
    typed = ShownIn(*c, c->cells.View(row, 0));
  }
  DropLabelEdit(*c);
  return CompleteLabelEdit(window(), id(), row, &typed);
}

void ListView::SetCharset(Charset charset) const {
  ControlRecord* c = List(window(), id());
  if (!c || c->charset == charset) return;
  c->charset = charset;
  // The rows ask for their texts as they are drawn.
  if (c->hwnd) InvalidateRect(c->hwnd, nullptr, TRUE);
}
