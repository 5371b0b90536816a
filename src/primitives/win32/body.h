// What the Win32 body keeps about its windows and controls, shared by the
// control wrappers, the window procedure and the test driver. The platform
// controls only display; the exact GBK bytes of every text live here.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "primitives/form.h"
#include "primitives/shown_offsets.h"
#include "primitives/preorder_forest.h"
#include "primitives/scale.h"
#include "primitives/text_column.h"

namespace win32_body {

// Private messages of the program's windows.
inline constexpr UINT kMsgDestroyPending = WM_APP + 1;  // a CloseWindow that waited for its handler
inline constexpr UINT kMsgAnswerPopup = WM_APP + 2;     // the driver chooses in a pop-up menu
inline constexpr UINT kMsgEditRefused = WM_APP + 3;     // a list says its in-place edit's text was refused

// A tree item that is in the platform tree, which holds its address.
struct TreeItemData {
  HTREEITEM handle = nullptr;
  HTREEITEM lastChild = nullptr;  // so appending never walks the siblings
  int index = 0;  // pre-order position, kept in step with the forest
  // The children are in the platform tree. They are put there when the
  // item is first expanded, so that a long file's collapsed sections cost
  // one platform item each, not one per line.
  bool childrenShown = false;
};

// A tree item; `shown` once it is in the platform tree.
struct TreeNode {
  TreeItemData* shown = nullptr;
  int image = 0;
};

// An edit box's text: the stored bytes, and how far the control has them.
// The control shows the bytes' characters in its character set; that form
// is made from the bytes a part at a time as the control takes it, never
// kept whole.
struct EditText {
  Text content;
  // Units the control holds once all its parts are in, the pending
  // appends not counted.
  std::size_t units = 0;
  // Appended bytes not yet handed to the control: content from here on.
  // They replace the last `pendingDrop` units the control holds (a lone
  // lead byte that found its trail, a UTF-8 sequence that found its end).
  std::size_t pendingFrom = 0;
  std::size_t pendingDrop = 0;
  // The bytes at the content's end that begin a character more bytes would
  // complete; each shows as one unit meanwhile.
  std::size_t incompleteTail = 0;
  // A place in the content where a character ends, and the characters
  // before it: the places the commands select lie close together, and
  // their units are counted on from here rather than from the start. The
  // place counted to before it is kept too: a selection's start and end
  // take turns.
  std::size_t countedBytes = 0;
  std::size_t countedUnits = 0;
  std::size_t earlierBytes = 0;
  std::size_t earlierUnits = 0;
  int rememberedStart = 0;
  int rememberedLength = 0;
  int programmatic = 0;  // > 0 while the body itself writes the control
  // A long text reaches the control in parts, a timer tick apart, so that
  // the window answers the user in between: the control holds the first
  // `fed` units. Meanwhile it is read-only, and the selection the program
  // sets and reads is kept here and given to the control with the last
  // part.
  bool feeding = false;
  std::size_t fed = 0;
  std::size_t fedBytes = 0;  // the content bytes of the `fed` units
  DWORD feedStart = 0;
  DWORD feedEnd = 0;
  // While a handler runs, a multi-line control gets the selection the
  // commands set only once, when the outermost handler returns: units
  // [deferredStart, deferredEnd), after scrolling to where scrolling each
  // caret written in between into view, in turn, would have left it.
  bool selectionDeferred = false;
  DWORD deferredStart = 0;
  DWORD deferredEnd = 0;
  std::vector<DWORD> deferredCarets;
};

struct ControlRecord {
  WindowId window = kNoWindow;
  int id = 0;
  ControlType type = ControlType::Label;
  const ControlSpec* design = nullptr;  // in the window record's own copy of the form
  HWND hwnd = nullptr;                // none for a CommonDlg
  Text caption;
  Geometry written;  // last geometry written, so negative sizes read back as written
  bool disabled = false;  // CommonDlg only: it has no window
  HFONT font = nullptr;   // owned: a font of the control's own, at its window's scale
  HIMAGELIST images = nullptr;  // owned
  HICON picture = nullptr;      // owned: a picture box's icon
  std::vector<HICON> partIcons;  // owned: a status bar's icons, made from its images
  WNDPROC original = nullptr;   // the control's own window procedure
  // The character set of a view's stored texts (tree, list, edit box):
  // what they show as and what typed text becomes.
  Charset charset = Charset::Gbk;

  // TreeBox
  // The items in pre-order, their texts by the same index, and the records
  // of the items in the platform tree, which stay in place (it holds their
  // addresses) and go only all at once.
  PreorderForest<TreeNode> tree;
  TextColumn treeTexts;
  std::deque<TreeItemData> treeItems;
  HTREEITEM lastTopItem = nullptr;

  // ListView: the cells column by column, and one check mark per row, in
  // the list's order. The platform list holds no rows of its own (owner
  // data): it asks for texts and check marks as it draws, and keeps only
  // the selection and focus.
  TextTable cells;
  std::vector<bool> checks;
  int listCount = 0;  // rows the platform list has been told of; never more than checks.size()
  // The row last seen selected, -1 when none: a hint checked against the
  // platform list before use, because asking the list for its selected row
  // makes it look at every row above it.
  int selectedHint = -1;
  // Rows drawn again one by one since the last flush (see FlushAllEdits).
  int rowsRedrawn = 0;
  unsigned rowsRedrawnSince = 0;
  std::vector<int> columnWidths;  // as written
  bool owesMouseUp = false;       // a press whose release the handlers have not seen yet
  // The press of a click on a check box, which raised its own click: its
  // release is no second one (the list would take it for the release of
  // a press it held from before).
  bool checkBoxPressed = false;
  bool releasingCheckBox = false;
  // The row the open in-place edit belongs to, -1 when none. The platform
  // list knows an edit by index only, so the body keeps its row and moves
  // it with the rows. While rows come and go above it the platform's edit
  // is closed and the field's text and selection kept here ("parked");
  // it opens again over the row once the list is drawn again.
  int editingRow = -1;
  bool editParked = false;
  // The edit ended where the user moved the focus or pressed Enter, and
  // its text was refused: it stays parked until the list has said so,
  // once the input that ended it is done.
  bool refusalPending = false;
  // The user pressed Esc in the open edit's field.
  bool editEscaped = false;
  std::wstring parkedText;
  DWORD parkedStart = 0;
  DWORD parkedEnd = 0;

  EditText edit;  // EditBox

  std::vector<Text> items;  // ListBox

  // StatusBar
  std::vector<int> partWidths;
  std::vector<Text> partTexts;
  std::vector<std::wstring> partTips;

  std::vector<std::wstring> tips;  // ToolBar, per position

  // CommonDlg
  int dialogType = 0;
  Text title;
  Text fileName;
  Text initialFolder;
  Text filter;

  ControlRecord() = default;
  ControlRecord(const ControlRecord&) = delete;
  ControlRecord& operator=(const ControlRecord&) = delete;
  ~ControlRecord() {
    if (font) DeleteObject(font);
    if (images) ImageList_Destroy(images);
    if (picture) DestroyIcon(picture);
    for (HICON icon : partIcons) DestroyIcon(icon);
  }
};

struct MenuEntry {
  HMENU parent = nullptr;  // the bar for a top-level menu
  UINT position = 0;
  bool topLevel = false;
  bool separator = false;
  bool disabled = false;
};

struct WindowRecord {
  Form form;
  HWND hwnd = nullptr;
  HMENU menuBar = nullptr;
  HACCEL accelerators = nullptr;
  std::map<int, std::unique_ptr<ControlRecord>> controls;
  std::map<HWND, ControlRecord*> byHandle;
  std::map<int, MenuEntry> menus;
  Text caption;
  Geometry written;
  int dpi = kDesignDpi;  // the scale of its screen, at which the form's figures are made
  bool rescaling = false;  // moving to another scale: the size events wait until it is done
  HICON bigIcon = nullptr;    // owned
  HICON smallIcon = nullptr;  // owned
  bool created = false;  // Created has been raised; size events count from then on
  bool closePending = false;
  bool modal = false;
  int lastFocus = 0;  // the control that had the focus last; it gets it again when the window does
  std::vector<HWND> disabledByMe;

  WindowRecord() = default;
  WindowRecord(const WindowRecord&) = delete;
  WindowRecord& operator=(const WindowRecord&) = delete;
  ~WindowRecord() {
    if (accelerators) DestroyAcceleratorTable(accelerators);
    if (bigIcon) DestroyIcon(bigIcon);
    if (smallIcon) DestroyIcon(smallIcon);
  }
};

// What the Win32 body shows to a test driver and what the driver sets.
struct TestHooks {
  bool active = false;  // a driver is in use: record programs and addresses only
  std::vector<Text> startedPrograms;
  std::vector<Text> openedAddresses;

  // Set just before the body shows a message box or a file dialog, so the
  // driver's watcher can tell the expected one from any other.
  bool messagePending = false;
  int messageStyle = 0;
  bool dialogPending = false;
  int dialogType = 0;
  Text dialogTitle;
  Text dialogFileName;
  Text dialogInitialFolder;
  Text dialogFilter;

  // The pop-up menu shown last, and the states its items had.
  int lastPopup = 0;
  std::vector<bool> lastPopupStates;
  // The driver's answer to a pop-up: a menu item id, or 0 to dismiss it.
  int (*answerPopup)() = nullptr;
  // True while the program's own pop-up is up: any other menu that comes
  // up is a control's own (an edit box's), which the driver dismisses.
  bool programPopup = false;

  // Input the driver wants delivered once the handlers of a press have run
  // and before the control handles the press itself (the release of a click).
  struct Input {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Input> afterPress;
};

struct Body {
  std::map<WindowId, std::unique_ptr<WindowRecord>> windows;
  std::vector<std::unique_ptr<WindowRecord>> destroyed;  // freed once no handler runs
  int handlerDepth = 0;
  int muted = 0;  // > 0: events are not raised (the body's own changes)
  std::vector<std::pair<WindowId, int>> pendingEdits;  // edit boxes with appends or a selection to hand over
  std::vector<std::pair<WindowId, int>> heldRedraws;   // lists and trees not drawn until the flush
  unsigned flushes = 0;  // how often FlushAllEdits ran
  std::map<int, HFONT> guiFonts;  // the program's font, by scale
  // Where the next pop-up menu opens when the keyboard asked for it (the
  // menu key, Shift+F10) rather than the mouse; screen coordinates.
  bool popupAtPoint = false;
  POINT popupPoint{};
  TestHooks test;
};

Body& TheBody();
HINSTANCE Instance();
// The program's font (the system's message font) at a scale.
HFONT GuiFont(int dpi);

WindowRecord* FindWindowRecord(WindowId window);
WindowRecord* WindowOfHandle(HWND hwnd);  // the record of a top-level window of ours
ControlRecord* FindControlRecord(WindowId window, int id);
ControlRecord* ControlOf(WindowId window, int id, ControlType type);

// Runs the handler bound to (control, event); true unless it answered false.
// When the outermost handler returns, appends waiting for the edit controls
// are handed over.
bool Raise(WindowId window, int control, Event event, int argument = 0);

struct Muted {
  Muted() { ++TheBody().muted; }
  ~Muted() { --TheBody().muted; }
  Muted(const Muted&) = delete;
  Muted& operator=(const Muted&) = delete;
};

// The keyboard focus (focus_win32.cpp): the control that has it (the list
// also while its in-place edit field has it), 0 when none; the window
// activated again gives it back to the control that had it, or to its
// first tab stop; Tab, Shift+Tab and the arrow keys between option
// buttons move it. MoveFocusByKey is true when it used the key.
int ControlWithFocus(const WindowRecord& w);
void RestoreFocus(WindowRecord& w);
bool MoveFocusByKey(WindowRecord& w, const MSG& msg);

// The filter every message loop of the program applies before dispatching:
// Esc closes, shortcuts choose their menu items. True when it used the message.
bool PreTranslate(MSG& msg);
// Pumps what is queued, through PreTranslate; false on WM_QUIT.
bool PumpOne(MSG& msg);

// Delivers the driver's pending releases (see TestHooks::afterPress).
void DeliverAfterPress();

// True when the menu item can be chosen: it and its top-level menu are enabled.
bool MenuItemEnabled(const WindowRecord& w, int id);

// Window life.
void DestroyNow(WindowId window);
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Creating a form's controls (controls_win32.cpp).
void CreateControls(WindowRecord& w);
// Makes every control's figures again from the form at the window's
// (new) scale: places and sizes, fonts, images, column and part widths.
void ScaleControls(WindowRecord& w);

// Scales (dpi_win32.cpp). The platform's per-screen calls are looked up
// when the program runs, so that it starts on systems without them
// (Windows 7 and 8.1), where every window has the system's scale.
template <typename Function>
Function User32Call(const char* name) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
  Function call = nullptr;
  static_assert(sizeof call == sizeof found);
  std::memcpy(&call, &found, sizeof call);
  return call;
}
// The window's scale; without a window, the system's.
int WindowDpi(HWND hwnd);
int SystemMetricForDpi(int index, int dpi);
// The window's outer size and place for its form at w.dpi: the form's
// client area (its outer size less the frame at 96 DPI) scaled, inside the
// frame at that scale; centred on the screen when the form says so.
Geometry WindowPlaceAtDpi(const WindowRecord& w, DWORD style, DWORD exStyle);
// The window's icons at the sizes the system asks for at w.dpi.
void SetWindowIcons(WindowRecord& w);
// WM_DPICHANGED: the window is made again at the new scale and put into
// the rectangle the system suggests; then the form hears of its new size.
void MoveToDpi(WindowRecord& w, int dpi, const RECT& suggested);
// Shows the controls of one tab page and hides the other pages'.
void ShowTabPage(WindowRecord& w, const ControlRecord& tab, int page);

// The subclass every control gets: mouse events before the control sees
// them, and messages a container passes on to the window.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Notifications and commands, by control type; each returns true when it
// handled the message and set *result.
bool TreeNotify(ControlRecord& c, NMHDR* header, LRESULT* result);
bool ListNotify(ControlRecord& c, NMHDR* header, LRESULT* result);
bool ToolTipNotify(WindowRecord& w, NMHDR* header);
bool TabNotify(WindowRecord& w, ControlRecord& c, NMHDR* header);
void EditChanged(ControlRecord& c);
// The list view's part of the control subclass (mouse, and the Space key
// on check boxes); true when it handled the message.
bool ListInput(ControlRecord& c, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Tells the platform list how many rows there are, when that changed since.
void SyncRowCount(ControlRecord& c);
// Opens a parked in-place edit over its row again (the list is drawn).
void ResumeParkedEdit(ControlRecord& c);
// The platform item of a tree item, putting it (and the children of its
// ancestors) into the platform tree first when it is not there yet.
HTREEITEM ShownTreeItem(ControlRecord& c, int item);
// Puts the children of a tree item that is in the platform tree there too.
void ShowChildren(ControlRecord& c, int item);

// Edit boxes keep appends until the control is next needed, multi-line ones
// the selection set while a handler runs until it returns, and lists and
// trees changed row by row are drawn once, not after every row
// (edit_win32.cpp). FlushAllEdits hands all over: when the outermost
// handler returns, before a box or window is shown, and when a test settles.
void FlushEdit(ControlRecord& c);
void FlushAllEdits();
void HoldRedraw(ControlRecord& c);
bool RedrawHeld(const ControlRecord& c);
// The timer of an edit box that is being handed a long text in parts;
// each tick hands over the next part.
inline constexpr UINT_PTR kFeedTimer = 0x56617266;
void FeedEdit(ControlRecord& c);
// Hands every edit box the rest of its text at once (a test acts).
void FinishFeeds();
// True while some edit box is still being handed its text.
bool AnyFeeding();

// Colours of the controls that ask their parent (WM_CTLCOLOR*); null when
// the default applies.
HBRUSH ControlColours(ControlRecord& c, HDC dc);

// Toolbar and status bar follow their window's size (bars_win32.cpp).
void DockBars(WindowRecord& w);
// Lays the status bar's parts out from their widths and shows their texts.
void ApplyStatusParts(ControlRecord& c);

// Converts the program's own (GBK) texts for display, never failing
// (invalid bytes show as U+FFFD).
std::wstring Shown(std::string_view text);
// The character set of a view's stored texts.
inline const ShownCharset& CharsetOf(const ControlRecord& c) { return ShownCharsetOf(c.charset); }
// A view's stored text shown in its character set.
inline std::wstring ShownIn(const ControlRecord& c, std::string_view text) { return ShownText(text, CharsetOf(c)); }

}  // namespace win32_body
