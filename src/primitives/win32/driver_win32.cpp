// The test driver on the real controls: each action sends the window
// messages a user's action produces and then lets the program handle what
// is queued. Message boxes and file dialogs are answered as they become
// active, from a hook on the program's own thread, never after a sleep; a
// control's own context menu is dismissed as it comes up. Every action has
// a deadline, watched from inside whatever loop the thread is in.
#include "primitives/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <string>

#include "primitives/win32/body.h"
#include "primitives/win32/wide.h"

using namespace win32_body;

namespace {

// Control ids of the file name box in the common file dialogs.
constexpr int kFileNameCombo = 0x47C;  // cmb13
constexpr int kFileNameEdit = 0x480;   // edt1
constexpr int kMessageText = 0xFFFF;   // the static holding a message box's text

// Something the driver waits for: the action under way (the outermost
// one), or a box or menu that came up while no action was (a test calling
// the program directly), until its window goes.
struct Wait {
  Text what;
  ULONGLONG deadline = 0;
  HWND window = nullptr;  // the box's or menu's; none for an action
  bool reported = false;
};

struct Driver {
  HHOOK hook = nullptr;
  std::deque<int> messageAnswers;
  std::deque<std::pair<bool, Text>> dialogAnswers;
  std::deque<int> popupAnswers;
  std::vector<driver::ShownMessage> shownMessages;
  std::vector<driver::ShownDialog> shownDialogs;
  std::set<HWND> answered;
  void (*report)(const Text& what) = nullptr;
  int acting = 0;  // actions under way, nested
  std::vector<Wait> waits;
  ULONGLONG deadlineMs = 60000;
  UINT_PTR deadlineTimer = 0;
  // A box to answer and a control's menu to dismiss, each from a timer
  // their loop dispatches.
  HWND boxToAnswer = nullptr;
  UINT_PTR answerTimer = 0;
  HWND menuToDismiss = nullptr;
  UINT_PTR dismissTimer = 0;
  std::wstring startFolder;  // the current directory when the driver was first used
};

Driver& D() {
  static Driver driver;
  return driver;
}

void Unexpected(const Text& what) {
  if (D().report) {
    D().report(what);
    return;
  }
  std::fprintf(stderr, "win32 driver: unexpected %s\n", what.c_str());
  std::abort();
}

Text TextOf(HWND hwnd) {
  if (!hwnd) return Text();
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, wide.data(), static_cast<int>(wide.size()))));
  Text text;
  if (!WideToGbk(wide, &text)) text = "(GBK cannot show this text)";
  return text;
}

// The text a message box shows: Windows keeps it in the static 0xFFFF;
// other implementations number it differently, so any text static will do.
Text MessageTextOf(HWND box) {
  if (HWND text = GetDlgItem(box, kMessageText); text && GetWindowTextLengthW(text) > 0) return TextOf(text);
  HWND found = nullptr;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        const LONG_PTR kind = GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
        if (std::wstring(name) == L"Static" && kind != SS_ICON && GetWindowTextLengthW(child) > 0) {
          *reinterpret_cast<HWND*>(data) = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return TextOf(found);
}

void Press(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int ButtonOf(int answer) {
  switch (answer) {
    case kIdCancel: return IDCANCEL;
    case kIdAbort: return IDABORT;
    case kIdRetry: return IDRETRY;
    case kIdIgnore: return IDIGNORE;
    case kIdYes: return IDYES;
    case kIdNo: return IDNO;
    default: return IDOK;
  }
}

// What nobody expected gets the most harmless button the box has.
int HarmlessButton(HWND dialog) {
  for (int id : {IDCANCEL, IDNO, IDOK, IDABORT}) {
    if (GetDlgItem(dialog, id)) return id;
  }
  return IDCANCEL;
}

void AnswerFileDialog(HWND dialog) {
  TestHooks& test = TheBody().test;
  driver::ShownDialog shown{test.dialogType, test.dialogTitle, test.dialogFileName, test.dialogInitialFolder,
                            test.dialogFilter, false};
  Driver& d = D();
  if (d.dialogAnswers.empty()) {
    shown.unexpected = true;
    d.shownDialogs.push_back(shown);
    Unexpected("file dialog \"" + shown.title + "\"");
    Press(dialog, IDCANCEL);
    return;
  }
  d.shownDialogs.push_back(shown);
  const auto [confirm, path] = d.dialogAnswers.front();
  d.dialogAnswers.pop_front();
  if (!confirm) {
    Press(dialog, IDCANCEL);
    return;
  }
  HWND box = GetDlgItem(dialog, kFileNameCombo);
  if (!box) box = GetDlgItem(dialog, kFileNameEdit);
  std::wstring wide;
  if (!GbkToWide(path, &wide)) wide = Shown(path);
  if (box) SetWindowTextW(box, wide.c_str());
  Press(dialog, IDOK);
}

void AnswerMessageBox(HWND box) {
  TestHooks& test = TheBody().test;
  Driver& d = D();
  const bool expected = test.messagePending;
  test.messagePending = false;
  driver::ShownMessage shown{MessageTextOf(box), expected ? test.messageStyle : 0, TextOf(box), false};
  int button = 0;
  if (expected && !d.messageAnswers.empty()) {
    button = ButtonOf(d.messageAnswers.front());
    d.messageAnswers.pop_front();
    if (!GetDlgItem(box, button) && button != IDCANCEL) button = HarmlessButton(box);
    d.shownMessages.push_back(shown);
  } else {
    shown.unexpected = true;
    d.shownMessages.push_back(shown);
    Unexpected("message box \"" + shown.text + "\"");
    button = HarmlessButton(box);
  }
  Press(box, button);
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[32] = {};
  if (hwnd) GetClassNameW(hwnd, name, 32);
  return name;
}

bool IsDialogWindow(HWND hwnd) { return ClassOf(hwnd) == L"#32770"; }

// The window of a drop-down or pop-up menu.
bool IsMenuWindow(HWND hwnd) { return ClassOf(hwnd) == L"#32768"; }

Text Seconds(ULONGLONG ms) { return ToText(static_cast<int>(ms / 1000)); }

// ---- deadlines ----
//
// A thread timer set for the earliest deadline checks the waits; every
// loop the thread can be held in dispatches it (a menu's, a box's or
// dialog's, a list tracking a press). Past its deadline a wait is reported
// and what holds the thread is ended: menus closed, boxes and dialogs
// given their most harmless button, the mouse capture released; again
// each second while the wait lasts. A watchdog thread ends the process
// when even that does not free the thread (a loop that dispatches
// nothing), saying what it waited for.

constexpr ULONGLONG kRetryMs = 1000;
constexpr ULONGLONG kWatchdogGraceMs = 30000;

struct Watchdog {
  CRITICAL_SECTION lock;
  HANDLE changed = nullptr;
  ULONGLONG endAt = 0;  // 0: nothing to watch
  std::string what;
};

Watchdog& TheWatchdog() {
  static Watchdog* watchdog = [] {
    auto* w = new Watchdog;
    InitializeCriticalSection(&w->lock);
    w->changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    return w;
  }();
  return *watchdog;
}

DWORD WINAPI WatchOverThread(void*) {
  Watchdog& w = TheWatchdog();
  for (;;) {
    EnterCriticalSection(&w.lock);
    const ULONGLONG endAt = w.endAt;
    const std::string what = w.what;
    LeaveCriticalSection(&w.lock);
    const ULONGLONG now = GetTickCount64();
    if (endAt != 0 && now >= endAt) {
      std::fprintf(stderr, "win32 driver: %s %s; the thread then handled no message for %d s more: ending the run\n",
                   driver::kWaitedTooLong, what.c_str(), static_cast<int>(kWatchdogGraceMs / 1000));
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    const ULONGLONG left = endAt == 0 ? 60000 : std::min<ULONGLONG>(endAt - now, 60000);
    WaitForSingleObject(w.changed, static_cast<DWORD>(left));
  }
}

void CheckDeadlines();

void CALLBACK DeadlineTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (D().deadlineTimer == timer) D().deadlineTimer = 0;
  CheckDeadlines();
}

// The timer goes off at the earliest deadline (each second once one has
// passed); the watchdog a grace period later.
void ArmDeadlines() {
  Driver& d = D();
  if (d.deadlineTimer) KillTimer(nullptr, d.deadlineTimer);
  d.deadlineTimer = 0;
  const ULONGLONG now = GetTickCount64();
  ULONGLONG next = 0;
  const Wait* first = nullptr;
  for (const Wait& w : d.waits) {
    const ULONGLONG at = w.reported ? now + kRetryMs : w.deadline;
    if (!first || at < next) next = at;
    if (!first || w.deadline < first->deadline) first = &w;
  }
  static const bool watching = [] {
    if (HANDLE thread = CreateThread(nullptr, 0, WatchOverThread, nullptr, 0, nullptr)) CloseHandle(thread);
    return true;
  }();
  (void)watching;
  Watchdog& watchdog = TheWatchdog();
  EnterCriticalSection(&watchdog.lock);
  watchdog.endAt = first ? std::max(first->deadline, now) + kWatchdogGraceMs : 0;
  watchdog.what = first ? "(" + Seconds(d.deadlineMs) + " s) for " + first->what : std::string();
  LeaveCriticalSection(&watchdog.lock);
  SetEvent(watchdog.changed);
  if (first) d.deadlineTimer = SetTimer(nullptr, 0, static_cast<UINT>(std::max<ULONGLONG>(next - now, 1)), DeadlineTimer);
}

void StartWait(Text what, HWND window) {
  D().waits.push_back(Wait{std::move(what), GetTickCount64() + D().deadlineMs, window, false});
  ArmDeadlines();
}

void EndWait(HWND window) {
  auto& waits = D().waits;
  const auto it = std::find_if(waits.begin(), waits.end(), [&](const Wait& w) { return w.window == window; });
  if (it == waits.end()) return;
  waits.erase(it);
  ArmDeadlines();
}

// What is holding the thread: menus, boxes and dialogs up, a captured mouse.
Text WhatIsOpen() {
  Text open;
  const auto add = [&](const Text& thing) { open += (open.empty() ? "" : ", ") + thing; };
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  if (GetGUIThreadInfo(GetCurrentThreadId(), &gui)) {
    if (gui.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) add("a menu up");
    if (gui.hwndCapture) {
      Text name;
      WideToGbk(ClassOf(gui.hwndCapture), &name);
      add("the mouse captured by a " + name);
    }
  }
  std::vector<HWND> boxes;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        if (IsDialogWindow(hwnd) && IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  for (HWND box : boxes) add("the box or dialog \"" + TextOf(box) + "\" (\"" + MessageTextOf(box) + "\") up");
  return open.empty() ? Text("no box, dialog or menu: a handler still running, or messages still coming") : open;
}

// Ends what holds the thread, each thing as a person would cancel it.
void Unblock() {
  EndMenu();
  if (GetCapture()) ReleaseCapture();
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM) -> BOOL {
        if (IsDialogWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) Press(hwnd, HarmlessButton(hwnd));
        return TRUE;
      },
      0);
}

// Reports each wait past its deadline once, and frees the thread; also
// called by the driver's own loops, which stop once their action is late.
void CheckDeadlines() {
  Driver& d = D();
  const ULONGLONG now = GetTickCount64();
  bool late = false;
  std::vector<Text> reports;
  for (Wait& w : d.waits) {
    if (now < w.deadline) continue;
    late = true;
    if (w.reported) continue;
    w.reported = true;
    reports.push_back(Text(driver::kWaitedTooLong) + " (" + Seconds(d.deadlineMs) + " s) for " + w.what +
                      "; in the way: " + WhatIsOpen());
  }
  if (!late) return;
  for (const Text& report : reports) Unexpected(report);
  Unblock();
  ArmDeadlines();
}

// True once the action under way has run past its deadline: the driver's
// own loops stop then.
bool ActionLate() {
  CheckDeadlines();
  for (const Wait& w : D().waits) {
    if (!w.window && w.reported) return true;
  }
  return false;
}

// Every action of the driver, while it runs: one deadline for the
// outermost, with what it is for the report.
class Acting {
 public:
  explicit Acting(const Text& what);
  ~Acting() {
    if (--D().acting == 0) EndWait(nullptr);
  }
  Acting(const Acting&) = delete;
  Acting& operator=(const Acting&) = delete;
};

// A control's own context menu (an edit box's) is dismissed as soon as its
// loop runs: a timer that loop dispatches ends it, if it is still up.
void CALLBACK DismissMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  D().dismissTimer = 0;
  const HWND menu = std::exchange(D().menuToDismiss, nullptr);
  if (menu && IsWindow(menu)) EndMenu();
}

// File dialogs are answered as they become active. A message box is read
// a moment later, from a thread timer that the box's own loop dispatches:
// Wine activates the box before it has set the box's text. (A hook on
// every message would see the end of WM_INITDIALOG, but would slow down
// every message the program sends.)
void CALLBACK AnswerLater(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  D().answerTimer = 0;
  const HWND box = std::exchange(D().boxToAnswer, nullptr);
  if (box && IsWindow(box)) AnswerMessageBox(box);
}

void KillDriverTimer(UINT_PTR* timer) {
  if (*timer) KillTimer(nullptr, *timer);
  *timer = 0;
}

LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
  const auto hwnd = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE) {
    if (IsDialogWindow(hwnd) && D().answered.insert(hwnd).second) {
      if (D().acting == 0) StartWait("the box or dialog \"" + TextOf(hwnd) + "\" to be answered", hwnd);
      if (TheBody().test.dialogPending) {
        TheBody().test.dialogPending = false;
        AnswerFileDialog(hwnd);
      } else {
        D().boxToAnswer = hwnd;
        KillDriverTimer(&D().answerTimer);
        D().answerTimer = SetTimer(nullptr, 0, 0, AnswerLater);
      }
    }
  } else if (code == HCBT_CREATEWND && IsMenuWindow(hwnd)) {
    TestHooks& test = TheBody().test;
    if (D().acting == 0) StartWait("a pop-up menu to be answered", hwnd);
    if (!test.programPopup) {
      test.lastPopup = driver::kControlsOwnMenu;
      test.lastPopupStates.clear();
      D().menuToDismiss = hwnd;
      KillDriverTimer(&D().dismissTimer);
      D().dismissTimer = SetTimer(nullptr, 0, 0, DismissMenu);
    }
  } else if (code == HCBT_DESTROYWND) {
    EndWait(hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int NextPopupAnswer() {
  Driver& d = D();
  if (d.popupAnswers.empty()) return 0;
  const int item = d.popupAnswers.front();
  d.popupAnswers.pop_front();
  return item;
}

// Every action starts here: from now on the program only pretends to start
// programs and browsers, and its boxes are answered.
void Use() {
  Driver& d = D();
  TestHooks& test = TheBody().test;
  test.active = true;
  test.answerPopup = NextPopupAnswer;
  if (!d.hook) {
    d.hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
    d.startFolder.resize(GetCurrentDirectoryW(0, nullptr));
    d.startFolder.resize(GetCurrentDirectoryW(static_cast<DWORD>(d.startFolder.size()), d.startFolder.data()));
  }
  // A user acts only once the program is back in its message loop, where
  // held appends and redraws have been handed to the controls; a test
  // reads the controls once they hold all of their texts.
  FlushAllEdits();
  FinishFeeds();
}

Acting::Acting(const Text& what) {
  if (D().acting++ == 0) StartWait(what, nullptr);
  Use();
}

// Handles what is queued and whatever its handling queues in turn, until
// nothing is left or the action is late (something keeps posting).
void PumpQueued() {
  MSG msg;
  while (!ActionLate() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_QUIT) PumpOne(msg);
  }
}

// Input reaches a control only while it and its window take input.
// A window a person can reach: not under a modal one, and not minimised
// (its controls are not on the screen, nor is its menu bar, and keys go
// to the window itself).
bool TakesInput(HWND root) { return root && IsWindowEnabled(root) && !IsIconic(root); }

HWND Accepting(WindowId window, int id, ControlType type) {
  Use();
  ControlRecord* c = ControlOf(window, id, type);
  if (!c || !c->hwnd) return nullptr;
  if (!IsWindowVisible(c->hwnd) || !IsWindowEnabled(c->hwnd) || !TakesInput(GetAncestor(c->hwnd, GA_ROOT))) {
    return nullptr;
  }
  return c->hwnd;
}

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

LPARAM KeyData(UINT key) { return static_cast<LPARAM>(1 | (MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16)); }

// A press, with `release` delivered once the press's handlers have run and
// before the control handles the press (it may wait for the release).
void Press(HWND hwnd, UINT down, WPARAM keys, POINT p, UINT release, LPARAM releaseData) {
  TheBody().test.afterPress.push_back(TestHooks::Input{hwnd, release, 0, releaseData});
  SendMessageW(hwnd, down, keys, At(p));
  DeliverAfterPress();
  driver::Settle();
}

void Click(HWND hwnd, POINT p) { Press(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, p, WM_LBUTTONUP, At(p)); }

// A press that is not released where it began: the control stops tracking
// it, and the button is still down while the press is handled.
void PressOnly(HWND hwnd, POINT p) {
  BYTE keys[256]{};
  GetKeyboardState(keys);
  const BYTE was = keys[VK_LBUTTON];
  keys[VK_LBUTTON] |= 0x80;
  SetKeyboardState(keys);
  Press(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, p, WM_CANCELMODE, 0);
  GetKeyboardState(keys);
  keys[VK_LBUTTON] = was;
  SetKeyboardState(keys);
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A point of the client area where no item is: the bottom right corner.
POINT Empty(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return POINT{std::max(0L, r.right - 3), std::max(0L, r.bottom - 3)};
}

// A tree item a test acts on or looks at, in the platform tree and drawn:
// putting it there may have added items under a held redraw.
HTREEITEM TreeItemToActOn(ControlRecord& c, int item) {
  const HTREEITEM handle = ShownTreeItem(c, item);
  FlushAllEdits();
  return handle;
}

POINT RowPoint(HWND list, int row) {
  const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  if (row >= 0 && row < count) {
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return Centre(r);
  }
  // Below the last row.
  RECT client{};
  GetClientRect(list, &client);
  int y = client.bottom - 3;
  if (count > 0) {
    RECT last{};
    last.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
    if (last.bottom + 5 < client.bottom) y = last.bottom + 5;
  }
  return POINT{10, y};
}

HWND WindowHandle(WindowId window) {
  WindowRecord* w = FindWindowRecord(window);
  return w ? w->hwnd : nullptr;
}

HWND ControlHandle(Control control) {
  if (control.id() == 0) return WindowHandle(control.window());
  ControlRecord* c = FindControlRecord(control.window(), control.id());
  return c ? c->hwnd : nullptr;
}

Text RowName(int row) { return row < 0 ? Text("the empty area") : "row " + ToText(row); }

// The list's in-place edit field while it is open.
HWND EditOf(ListView list) {
  ControlRecord* c = ControlOf(list.window(), list.id(), ControlType::ListView);
  return c ? reinterpret_cast<HWND>(SendMessageW(c->hwnd, LVM_GETEDITCONTROL, 0, 0)) : nullptr;
}

void SystemCommand(WindowId window, WPARAM command) {
  const HWND hwnd = WindowHandle(window);
  if (!hwnd || !IsWindowEnabled(hwnd)) return;
  SendMessageW(hwnd, WM_SYSCOMMAND, command, 0);
  driver::Settle();
}

}  // namespace

namespace driver {

void PressRow(ListView list, int row) {
  const Acting acting("a press on " + RowName(row) + " of the list");
  if (HWND hwnd = Accepting(list.window(), list.id(), ControlType::ListView)) PressOnly(hwnd, RowPoint(hwnd, row));
}

void ReleaseRow(ListView list, int row) {
  const Acting acting("a release over " + RowName(row) + " of the list");
  HWND hwnd = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!hwnd) return;
  PostMessageW(hwnd, WM_LBUTTONUP, 0, At(RowPoint(hwnd, row)));
  Settle();
}

void ClickRow(ListView list, int row) {
  const Acting acting("a click on " + RowName(row) + " of the list");
  if (HWND hwnd = Accepting(list.window(), list.id(), ControlType::ListView)) Click(hwnd, RowPoint(hwnd, row));
}

void DoubleClickRow(ListView list, int row) {
  const Acting acting("a double click on " + RowName(row) + " of the list");
  HWND hwnd = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!hwnd) return;
  const POINT p = RowPoint(hwnd, row);
  Click(hwnd, p);
  if ((hwnd = Accepting(list.window(), list.id(), ControlType::ListView))) {
    Press(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, p, WM_LBUTTONUP, At(p));
  }
}

void RightClickRow(ListView list, int row) {
  const Acting acting("a right click on " + RowName(row) + " of the list");
  HWND hwnd = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!hwnd) return;
  // The open edit field lies over its row's text, where the pointer goes:
  // the press and the release are the field's, and its release asks for
  // the field's own menu.
  if (const HWND edit = EditOf(list); edit && row >= 0 && row == LabelEditRow(list)) {
    RECT r{};
    GetClientRect(edit, &r);
    const POINT p = Centre(r);
    SendMessageW(edit, WM_RBUTTONDOWN, MK_RBUTTON, At(p));
    PostMessageW(edit, WM_RBUTTONUP, 0, At(p));
    Settle();
    return;
  }
  const POINT p = RowPoint(hwnd, row);
  Press(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, p, WM_RBUTTONUP, At(p));
}

void ClickRowCheckBox(ListView list, int row) {
  const Acting acting("a click on the check box of " + RowName(row) + " of the list");
  HWND hwnd = Accepting(list.window(), list.id(), ControlType::ListView);
  if (!hwnd || row < 0 || row >= static_cast<int>(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0))) return;
  SendMessageW(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
  // The check box is the row's state image, left of its text.
  for (LONG x = bounds.left; x < bounds.left + 48; ++x) {
    LVHITTESTINFO hit{};
    hit.pt = POINT{x, (bounds.top + bounds.bottom) / 2};
    SendMessageW(hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON)) {
      Click(hwnd, hit.pt);
      return;
    }
  }
}

void ClickTreeItem(TreeBox tree, int item) {
  const Acting acting("a click on tree item " + ToText(item));
  HWND hwnd = Accepting(tree.window(), tree.id(), ControlType::TreeBox);
  if (!hwnd) return;
  ControlRecord* c = ControlOf(tree.window(), tree.id(), ControlType::TreeBox);
  if (!c->tree.Contains(item)) {
    Click(hwnd, Empty(hwnd));
    return;
  }
  HTREEITEM handle = TreeItemToActOn(*c, item);
  SendMessageW(hwnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(handle));
  // TVM_GETITEMRECT takes the item in the rectangle it fills.
  RECT r{};
  std::memcpy(&r, &handle, sizeof handle);
  if (!SendMessageW(hwnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) return;
  // On the item's text, where the tree takes a click on it; the rectangle
  // is wider than the text, and an item without text has only its picture.
  const auto hits = [&](LONG x) {
    TVHITTESTINFO hit{};
    hit.pt = POINT{x, (r.top + r.bottom) / 2};
    SendMessageW(hwnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.hItem == handle && (hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON));
  };
  // Out from the middle, one pixel left and right at a time.
  POINT at = Centre(r);
  for (LONG x = at.x, step = 0; step < 96; ++step, x += step % 2 ? -step : step) {
    if (hits(x)) {
      at.x = x;
      break;
    }
  }
  Click(hwnd, at);
}

void KeyTreeItem(TreeBox tree, int item) {
  const Acting acting("the keys to tree item " + ToText(item));
  HWND hwnd = Accepting(tree.window(), tree.id(), ControlType::TreeBox);
  if (!hwnd) return;
  ControlRecord* c = ControlOf(tree.window(), tree.id(), ControlType::TreeBox);
  if (!c->tree.Contains(item)) return;
  // The keyboard reaches a tree that has the focus (taking it, a tree
  // without a selection selects its first item).
  SetFocus(hwnd);
  Settle();
  if (!(c = ControlOf(tree.window(), tree.id(), ControlType::TreeBox)) || !c->tree.Contains(item)) return;
  const auto target = TreeItemToActOn(*c, item);
  auto caret = [&] { return reinterpret_cast<HTREEITEM>(SendMessageW(hwnd, TVM_GETNEXTITEM, TVGN_CARET, 0)); };
  if (caret() == target) return;
  // The keyboard moves between neighbours: start from one (quietly, as if
  // the user had got there before) and press the key that reaches the item.
  UINT key = VK_HOME;
  {
    Muted quiet;
    SetFocus(hwnd);
    SendMessageW(hwnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(target));
    const auto before = reinterpret_cast<HTREEITEM>(
        SendMessageW(hwnd, TVM_GETNEXTITEM, TVGN_PREVIOUSVISIBLE, reinterpret_cast<LPARAM>(target)));
    const auto after = reinterpret_cast<HTREEITEM>(
        SendMessageW(hwnd, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(target)));
    if (before) {
      SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(before));
      key = VK_DOWN;
    } else if (after) {
      SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(after));
      key = VK_UP;
    }
  }
  if (caret() == target) return;
  PostMessageW(hwnd, WM_KEYDOWN, key, KeyData(key));
  Settle();
}

std::u16string TypedForm(const Text& gbk) {
  const std::wstring shown = Shown(gbk);
  return std::u16string(shown.begin(), shown.end());
}

void TypeInLabelEdit(ListView list, const Text& text) { TypeInLabelEdit(list, TypedForm(text)); }

void TypeInLabelEdit(ListView list, const std::u16string& text) {
  const Acting acting("typing into the in-place edit");
  const HWND edit = EditOf(list);
  if (!edit) return;
  const std::wstring wide(text.begin(), text.end());
  SetWindowTextW(edit, wide.c_str());
  SendMessageW(edit, EM_SETSEL, wide.size(), static_cast<LPARAM>(wide.size()));
}

void ConfirmLabelEdit(ListView list, const Text& text) { ConfirmLabelEdit(list, TypedForm(text)); }

void ConfirmLabelEdit(ListView list, const std::u16string& text) {
  const Acting acting("a text and Enter in the in-place edit");
  const HWND edit = EditOf(list);
  if (!edit) return;
  TypeInLabelEdit(list, text);
  PostMessageW(edit, WM_KEYDOWN, VK_RETURN, KeyData(VK_RETURN));
  Settle();
}

void CancelLabelEdit(ListView list) {
  const Acting acting("Esc in the in-place edit");
  const HWND edit = EditOf(list);
  if (!edit) return;
  // The edit box's own cancel. Sent, not queued: in a window that closes on
  // Esc the key never reaches the edit box through the loop.
  SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE));
  Settle();
}

bool LabelEditActive(ListView list) { return LabelEditRow(list) >= 0; }

int LabelEditRow(ListView list) {
  const Acting acting("a look at the in-place edit");
  ControlRecord* c = ControlOf(list.window(), list.id(), ControlType::ListView);
  return c && EditOf(list) ? c->editingRow : -1;
}

std::u16string LabelEditText(ListView list) {
  Use();
  const HWND edit = EditOf(list);
  if (!edit) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

bool ChooseMenu(MenuItem item) {
  const Acting acting("choosing menu item " + ToText(item.id()));
  WindowRecord* w = FindWindowRecord(item.window());
  if (!w || !TakesInput(w->hwnd) || !MenuItemEnabled(*w, item.id())) return false;
  PostMessageW(w->hwnd, WM_COMMAND, MAKEWPARAM(item.id(), 0), 0);
  Settle();
  return true;
}

void PressShortcut(WindowId window, char key) {
  const Acting acting("Ctrl+" + Text(1, key) + " in window " + ToText(window));
  WindowRecord* w = FindWindowRecord(window);
  if (!w || !TakesInput(w->hwnd)) return;
  HWND target = GetFocus();
  if (!target || GetAncestor(target, GA_ROOT) != w->hwnd) target = w->hwnd;
  const UINT vk = static_cast<UINT>((key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key);
  // The accelerator reads the key state: Ctrl is held while the key arrives.
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  BYTE held[256];
  std::copy(std::begin(saved), std::end(saved), std::begin(held));
  held[VK_CONTROL] |= 0x80;
  held[VK_LCONTROL] |= 0x80;
  SetKeyboardState(held);
  PostMessageW(target, WM_KEYDOWN, vk, KeyData(vk));
  MSG msg;
  if (PeekMessageW(&msg, target, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) PumpOne(msg);
  SetKeyboardState(saved);
  Settle();
}

void AnswerNextPopup(int menuItem) {
  Use();
  D().popupAnswers.push_back(menuItem);
}

int LastPopupMenu() { return TheBody().test.lastPopup; }
std::vector<bool> LastPopupDisabledStates() { return TheBody().test.lastPopupStates; }

void ClickToolButton(ToolBar bar, int position) {
  const Acting acting("a click on toolbar position " + ToText(position));
  HWND hwnd = Accepting(bar.window(), bar.id(), ControlType::ToolBar);
  if (!hwnd) return;
  RECT r{};
  if (!SendMessageW(hwnd, TB_GETITEMRECT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&r))) return;
  Click(hwnd, Centre(r));
}

void ClickButton(Control button) {
  const Acting acting("a click on button " + ToText(button.id()));
  ControlRecord* c = FindControlRecord(button.window(), button.id());
  if (!c || (c->type != ControlType::Button && c->type != ControlType::RadioBox &&
             c->type != ControlType::HyperLinker)) {
    return;
  }
  HWND hwnd = Accepting(button.window(), button.id(), c->type);
  if (!hwnd) return;
  RECT r{};
  GetClientRect(hwnd, &r);
  Click(hwnd, Centre(r));
}

void ClickListItem(ListBox box, int index) {
  const Acting acting("a click on list box line " + ToText(index));
  HWND hwnd = Accepting(box.window(), box.id(), ControlType::ListBox);
  if (!hwnd || index < 0 || index >= static_cast<int>(SendMessageW(hwnd, LB_GETCOUNT, 0, 0))) return;
  RECT r{};
  RECT client{};
  GetClientRect(hwnd, &client);
  SendMessageW(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  if (r.top < client.top || r.bottom > client.bottom) {
    SendMessageW(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    SendMessageW(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  }
  Click(hwnd, Centre(r));
}

void ClickTab(Tab tab, int page) {
  const Acting acting("a click on tab " + ToText(page));
  HWND hwnd = Accepting(tab.window(), tab.id(), ControlType::Tab);
  if (!hwnd) return;
  RECT r{};
  if (SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&r))) {
    Click(hwnd, Centre(r));
    return;
  }
  // No such tab: the strip beside the last one.
  const auto count = static_cast<int>(SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0));
  if (count > 0 && SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&r))) {
    Click(hwnd, POINT{r.right + 5, (r.top + r.bottom) / 2});
  }
}

void TypeText(EditBox box, const Text& text) { TypeText(box, TypedForm(text)); }

void TypeText(EditBox box, const std::u16string& text) {
  const Acting acting("typing into edit box " + ToText(box.id()));
  HWND hwnd = Accepting(box.window(), box.id(), ControlType::EditBox);
  if (!hwnd || (GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_READONLY)) return;
  const std::wstring wide(text.begin(), text.end());
  SetFocus(hwnd);
  // As a paste over the whole text: one change.
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
  Settle();
}

int ShownLength(EditBox box) {
  const Acting acting("edit box " + ToText(box.id()) + " to hold all its text");
  Settle();
  FinishFeeds();
  const HWND hwnd = ControlHandle(box);
  return hwnd ? GetWindowTextLengthW(hwnd) : 0;
}

bool ShowsContent(EditBox box) {
  const Acting acting("edit box " + ToText(box.id()) + " to hold all its text");
  Settle();
  FinishFeeds();
  const ControlRecord* c = ControlOf(box.window(), box.id(), ControlType::EditBox);
  if (!c || !c->hwnd) return false;
  std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(c->hwnd)) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(GetWindowTextW(c->hwnd, shown.data(), static_cast<int>(shown.size()))));
  return shown == ShownIn(*c, c->edit.content);
}

void PressEscape(Control control) {
  const Acting acting("Esc in control " + ToText(control.id()));
  HWND hwnd = ControlHandle(control);
  if (!hwnd || !TakesInput(GetAncestor(hwnd, GA_ROOT))) return;
  // The key goes where the keyboard focus is, if that is inside the control
  // (the list's in-place edit box is).
  HWND focus = GetFocus();
  if (focus && (focus == hwnd || IsChild(hwnd, focus))) hwnd = focus;
  PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE));
  Settle();
}

namespace {

// A key pressed and released where the focus is, through the program's own
// message filter, with Shift held when asked.
void Stroke(HWND target, UINT key, bool shift) {
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  BYTE held[256];
  std::copy(std::begin(saved), std::end(saved), std::begin(held));
  if (shift) {
    held[VK_SHIFT] |= 0x80;
    held[VK_LSHIFT] |= 0x80;
  }
  SetKeyboardState(held);
  PostMessageW(target, WM_KEYDOWN, key, KeyData(key));
  PumpQueued();
  PostMessageW(target, WM_KEYUP, key, KeyData(key) | static_cast<LPARAM>(0xC0000000u));
  PumpQueued();
  SetKeyboardState(saved);
  driver::Settle();
}

}  // namespace

void PressKey(WindowId window, Key key) {
  const Acting acting("key " + ToText(static_cast<int>(key)) + " in window " + ToText(window));
  const HWND root = WindowHandle(window);
  if (!TakesInput(root)) return;
  HWND target = GetFocus();
  if (!target || GetAncestor(target, GA_ROOT) != root) target = root;
  switch (key) {
    case Key::Tab: Stroke(target, VK_TAB, false); break;
    case Key::ShiftTab: Stroke(target, VK_TAB, true); break;
    case Key::Up: Stroke(target, VK_UP, false); break;
    case Key::Down: Stroke(target, VK_DOWN, false); break;
    case Key::Left: Stroke(target, VK_LEFT, false); break;
    case Key::Right: Stroke(target, VK_RIGHT, false); break;
    case Key::Space: Stroke(target, VK_SPACE, false); break;
    case Key::Enter: Stroke(target, VK_RETURN, false); break;
    case Key::ContextMenu:
      // What the menu key and Shift+F10 send to the focused control: a
      // context menu without a point. The list shows the program's menu;
      // an edit box (the list's edit field too) shows its own, which the
      // driver dismisses.
      if (target != root) {
        SendMessageW(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), -1);
        Settle();
      }
      break;
  }
}

int FocusedControl(WindowId window) {
  Use();
  WindowRecord* w = FindWindowRecord(window);
  // Minimised, the window's controls have no focus (Windows takes it away;
  // Wine leaves it where it was).
  return w && !IsIconic(w->hwnd) ? ControlWithFocus(*w) : 0;
}

void MoveMouse(Control control) {
  const Acting acting("the mouse moved over control " + ToText(control.id()));
  HWND hwnd = ControlHandle(control);
  if (!hwnd || !IsWindowVisible(hwnd) || !TakesInput(GetAncestor(hwnd, GA_ROOT))) return;
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(Empty(hwnd)));
  Settle();
}

void PressMouse(Control control) {
  const Acting acting("a press in control " + ToText(control.id()));
  HWND hwnd = ControlHandle(control);
  if (!hwnd || !IsWindowVisible(hwnd) || !TakesInput(GetAncestor(hwnd, GA_ROOT))) return;
  PressOnly(hwnd, Empty(hwnd));
}

void ClickCloseBox(WindowId window) {
  const Acting acting("a click on the close box of window " + ToText(window));
  // A click on the caption activates the window first.
  const HWND hwnd = WindowHandle(window);
  if (hwnd && TakesInput(hwnd) && GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
  SystemCommand(window, SC_CLOSE);
}

void Maximize(WindowId window) {
  const Acting acting("window " + ToText(window) + " to be maximised");
  const HWND hwnd = WindowHandle(window);
  if (hwnd && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX) && !IsZoomed(hwnd)) {
    SystemCommand(window, SC_MAXIMIZE);
  }
}

void Restore(WindowId window) {
  const Acting acting("window " + ToText(window) + " to be restored");
  const HWND hwnd = WindowHandle(window);
  if (hwnd && (IsZoomed(hwnd) || IsIconic(hwnd))) SystemCommand(window, SC_RESTORE);
}

void Minimize(WindowId window) {
  const Acting acting("window " + ToText(window) + " to be minimised");
  const HWND hwnd = WindowHandle(window);
  if (hwnd && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MINIMIZEBOX) && !IsIconic(hwnd)) {
    SystemCommand(window, SC_MINIMIZE);
  }
}

void Settle() {
  const Acting acting("the queued messages to be handled");
  PumpQueued();
  FlushAllEdits();
}

void RunUntilDone(double* handOver, double* longestMessage) {
  const Acting acting("the text view to be handed all of its text");
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  const auto now = [&] {
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
  };
  const double start = now();
  FlushAllEdits();
  *handOver = now() - start;
  *longestMessage = 0;
  MSG msg;
  while (AnyFeeding() && !ActionLate()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    while (!ActionLate() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      const double before = now();
      PumpOne(msg);
      *longestMessage = std::max(*longestMessage, now() - before);
    }
  }
}

void KeepShowing(int milliseconds) {
  Use();
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(milliseconds, 0));
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    PumpQueued();
  }
}

void OnUnexpected(void (*report)(const Text& what)) { D().report = report; }

void SetDeadline(int seconds) { D().deadlineMs = static_cast<ULONGLONG>(std::max(seconds, 1)) * 1000; }

void AnswerNextMessage(int button) {
  Use();
  D().messageAnswers.push_back(button);
}

void AnswerNextDialog(const Text& path) {
  Use();
  D().dialogAnswers.emplace_back(true, path);
}

void CancelNextDialog() {
  Use();
  D().dialogAnswers.emplace_back(false, Text());
}

void ForgetAnswers() {
  Driver& d = D();
  d.messageAnswers.clear();
  d.dialogAnswers.clear();
  d.popupAnswers.clear();
}

std::vector<ShownMessage> TakeShownMessages() { return std::exchange(D().shownMessages, {}); }
std::vector<ShownDialog> TakeShownDialogs() { return std::exchange(D().shownDialogs, {}); }
std::vector<Text> TakeStartedPrograms() { return std::exchange(TheBody().test.startedPrograms, {}); }
std::vector<Text> TakeOpenedAddresses() { return std::exchange(TheBody().test.openedAddresses, {}); }

TreeItemLook LookAtTreeItem(TreeBox tree, int item) {
  ControlRecord* c = ControlOf(tree.window(), tree.id(), ControlType::TreeBox);
  if (!c || !c->tree.Contains(item)) return {};
  // Read back from the control, not from the body's own records.
  TVITEMW data{};
  data.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_STATE;
  data.hItem = TreeItemToActOn(*c, item);
  data.stateMask = TVIS_EXPANDED;
  SendMessageW(c->hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  const auto parent = reinterpret_cast<HTREEITEM>(
      SendMessageW(c->hwnd, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(data.hItem)));
  TreeItemLook look{data.iImage, -1, (data.state & TVIS_EXPANDED) != 0};
  for (int i = 0; parent && i < c->tree.Count(); ++i) {
    if (c->tree[i].shown && c->tree[i].shown->handle == parent) look.parent = i;
  }
  return look;
}

std::u16string ShownTreeItemText(TreeBox tree, int item) {
  Use();
  ControlRecord* c = ControlOf(tree.window(), tree.id(), ControlType::TreeBox);
  if (!c || !c->tree.Contains(item)) return {};
  // The tree asks the program for the text of the item it is asked for.
  std::vector<wchar_t> buffer(1 << 16);
  TVITEMW data{};
  data.mask = TVIF_HANDLE | TVIF_TEXT;
  data.hItem = TreeItemToActOn(*c, item);
  data.pszText = buffer.data();
  data.cchTextMax = static_cast<int>(buffer.size());
  if (!SendMessageW(c->hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return {};
  const std::wstring shown(data.pszText);
  return std::u16string(shown.begin(), shown.end());
}

std::u16string ShownCellText(ListView list, int row, int column) {
  Use();
  ControlRecord* c = ControlOf(list.window(), list.id(), ControlType::ListView);
  if (!c || !c->cells.HasCell(row, column)) return {};
  std::vector<wchar_t> buffer(1 << 16);
  LVITEMW data{};
  data.iSubItem = column;
  data.pszText = buffer.data();
  data.cchTextMax = static_cast<int>(buffer.size());
  SendMessageW(c->hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&data));
  const std::wstring shown(buffer.data());
  return std::u16string(shown.begin(), shown.end());
}

std::u16string ShownEditText(EditBox box) {
  Settle();
  FinishFeeds();
  const HWND hwnd = ControlHandle(box);
  if (!hwnd) return {};
  std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, shown.data(), static_cast<int>(shown.size()))));
  return std::u16string(shown.begin(), shown.end());
}

bool WindowTakesInput(WindowId window) {
  Use();
  return TakesInput(WindowHandle(window));
}

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

void Reset() {
  const Acting acting("every window to close");
  // Nothing a test leaves behind reaches the next: no menu up, no mouse
  // captured, no key or button held, no timer of the driver's pending,
  // the current directory the one the tests started in, and the pointer
  // resting outside the windows (a window appearing or going under it
  // would get mouse moves).
  EndMenu();
  if (GetCapture()) ReleaseCapture();
  // Wine moves the display's pointer only when the place it knows changes,
  // and it starts out knowing (0, 0) while the pointer is in the middle of
  // the screen, over the main window: the first test of a process got the
  // mouse moves of windows appearing there, the others none. A step away
  // first makes the move to (0, 0) a real one.
  SetCursorPos(1, 1);
  SetCursorPos(0, 0);
  std::vector<WindowId> open;
  for (auto& [id, w] : TheBody().windows) open.push_back(id);
  for (WindowId id : open) DestroyNow(id);
  Settle();
  Driver& d = D();
  KillDriverTimer(&d.answerTimer);
  KillDriverTimer(&d.dismissTimer);
  d.boxToAnswer = nullptr;
  d.menuToDismiss = nullptr;
  BYTE keys[256] = {};
  SetKeyboardState(keys);
  if (!d.startFolder.empty()) SetCurrentDirectoryW(d.startFolder.c_str());
  d.messageAnswers.clear();
  d.dialogAnswers.clear();
  d.popupAnswers.clear();
  d.shownMessages.clear();
  d.shownDialogs.clear();
  d.answered.clear();
  TestHooks& test = TheBody().test;
  test.startedPrograms.clear();
  test.openedAddresses.clear();
  test.lastPopup = 0;
  test.lastPopupStates.clear();
  test.afterPress.clear();
  test.messagePending = false;
  test.dialogPending = false;
  test.programPopup = false;
  TheBody().popupAtPoint = false;
}

}  // namespace driver
