// Acting as the user, for tests: one interface on both bodies. On the
// memory body it raises the events the real controls would raise, in the
// same order; on Win32 it sends real window messages and answers the real
// message boxes and file dialogs as they appear.
//
// Message boxes and file dialogs take scripted answers queued beforehand; a
// box or dialog that appears with no answer queued is reported through the
// function given to OnUnexpected (the tests make it a failure; without one
// the program aborts), then answered with Cancel (No for a Yes/No box, OK
// where there is neither) and recorded as unexpected.
//
// Nothing the driver does waits without end. Each action has a deadline
// (SetDeadline): a box, dialog or menu still up, a press the control still
// tracks, or messages still coming when it has passed are reported through
// OnUnexpected, the report starting with kWaitedTooLong and naming what the
// driver waited for, and then cancelled, so that the test fails instead of
// hanging.
#pragma once

#include <string>
#include <vector>

#include "primitives/controls.h"

namespace driver {

// How a report of a wait that ran past its deadline begins.
inline constexpr char kWaitedTooLong[] = "waited too long";
// How long an action may take before it counts as hanging (60 s unless
// set; a benchmark of a million lines needs longer).
void SetDeadline(int seconds);

// Mouse actions on a list row; row -1 means the empty area below the rows.
// Press raises mouse-down (then the list selects the row under the
// pointer); Release raises mouse-up; Click is press, the list's clicked
// notification, then release.
void PressRow(ListView list, int row);
void ReleaseRow(ListView list, int row);
void ClickRow(ListView list, int row);
void DoubleClickRow(ListView list, int row);
// A right click on the row whose in-place edit is open lands on the edit
// field, which lies over the row's text: the field shows its own context
// menu (Undo, Cut, Copy...), which the driver dismisses, and the list sees
// nothing of it.
void RightClickRow(ListView list, int row);
// Toggles a row's check box as a click on it does.
void ClickRowCheckBox(ListView list, int row);

// Clicks a tree item (selection changed with the mouse as cause).
void ClickTreeItem(TreeBox tree, int item);
// Moves the tree selection with the keyboard (cause 0).
void KeyTreeItem(TreeBox tree, int item);
// How a tree item is shown: its image, its parent's index (-1 at top
// level) and whether its children are shown. All -1/false for no item.
struct TreeItemLook {
  int image = -1;
  int parent = -1;
  bool expanded = false;
};
TreeItemLook LookAtTreeItem(TreeBox tree, int item);

// What a view shows, read back from the control as UTF-16: a tree item's
// text, a list cell, an edit box's whole text (once it has all of it).
// Empty when there is no such item or cell.
std::u16string ShownTreeItemText(TreeBox tree, int item);
std::u16string ShownCellText(ListView list, int row, int column);
std::u16string ShownEditText(EditBox box);

// Types `text` into the in-place edit that is under way (EditRowLabel, or
// a start by the user), replacing what its field holds, without ending it.
// A Text is the characters its GBK bytes show as (a pair that is no
// character as U+FFFD); a u16string gives any UTF-16 units.
void TypeInLabelEdit(ListView list, const Text& text);
void TypeInLabelEdit(ListView list, const std::u16string& text);
// Ends the in-place edit that is under way by typing `text` and Enter, or
// by cancelling it.
void ConfirmLabelEdit(ListView list, const Text& text);
void ConfirmLabelEdit(ListView list, const std::u16string& text);
void CancelLabelEdit(ListView list);
// True while an in-place edit is under way.
bool LabelEditActive(ListView list);
// The row the in-place edit under way belongs to, -1 when none.
int LabelEditRow(ListView list);
// What the field of the in-place edit under way holds; empty when none.
std::u16string LabelEditText(ListView list);

// Chooses a menu item from the menu bar; false (nothing runs) when the
// item is disabled.
bool ChooseMenu(MenuItem item);
// Ctrl + key in the window.
void PressShortcut(WindowId window, char key);
// The answer to the next pop-up menu (PopupMenu): the item to choose, or 0
// to dismiss it. A pop-up with no answer queued is dismissed. Choosing a
// disabled item does nothing. A control's own context menu (an edit
// field's) takes no answer: it is always dismissed, and the answer waits
// for the program's next pop-up.
void AnswerNextPopup(int menuItem);
// The pop-up menu shown last (0 none, kControlsOwnMenu for a control's
// own) and the disabled states its items had when it was shown, in order
// of its items (separators included, false; none for a control's own).
inline constexpr int kControlsOwnMenu = -1;
int LastPopupMenu();
std::vector<bool> LastPopupDisabledStates();

// Clicks a toolbar position; a disabled button or a separator raises
// nothing.
void ClickToolButton(ToolBar bar, int position);
// Clicks a push button, an option button or a web link.
void ClickButton(Control button);
// Selects a log line as a click does.
void ClickListItem(ListBox box, int index);
// Clicks a tab page's tab.
void ClickTab(Tab tab, int page);
// The user types into an edit box (replacing its text); the text as for
// TypeInLabelEdit.
void TypeText(EditBox box, const Text& text);
void TypeText(EditBox box, const std::u16string& text);
// What a person types for a GBK text: the characters its bytes show as.
std::u16string TypedForm(const Text& gbk);
// Characters an edit box shows once it has all its text (a two-byte
// character or a lone byte is one).
int ShownLength(EditBox box);
// True when an edit box, once it has all its text, shows exactly the
// characters of its stored bytes (the memory body shows no copy of them).
bool ShowsContent(EditBox box);
// A plain Esc key press in a control (or the window with Control id 0).
void PressEscape(Control control);

// Keys a person moves through a window with, pressed where the window's
// keyboard focus is.
enum class Key {
  Tab,
  ShiftTab,
  Up,
  Down,
  Left,
  Right,
  Space,
  Enter,
  ContextMenu,  // the menu key, or Shift+F10: the focused control's
                // context menu (an edit box's own is dismissed)
};
void PressKey(WindowId window, Key key);
// The control of the window that has the keyboard focus (the list also
// while its in-place edit field has it); 0 when none of its controls has.
int FocusedControl(WindowId window);
// Mouse moved over / left button pressed in a control.
void MoveMouse(Control control);
void PressMouse(Control control);

// True when a person can reach the window: it is open, no modal window
// is over it, and it is not minimised.
bool WindowTakesInput(WindowId window);

// The window's close box.
void ClickCloseBox(WindowId window);
// Maximise, restore, minimise.
void Maximize(WindowId window);
void Restore(WindowId window);
void Minimize(WindowId window);

// The scale (dots per inch, 96 is 100 %) of the screen the windows made
// from now on are shown on. The memory body takes any (Reset goes back to
// 96); the real one has the system's, so there it is true only when `dpi`
// is that scale already.
bool UseScreenDpi(int dpi);
// The window is moved to a screen at `dpi`: the system tells it so
// (WM_DPICHANGED) with the rectangle it suggests, the window's outer size
// scaled from its old scale to the new one at the same place.
void ChangeDpi(WindowId window, int dpi);

// Lets the body handle what is pending (closes requested, repaints).
void Settle();
// Lets the windows go on as in the program's own message loop until the
// body has nothing left to do between messages (a long text handed to a
// control in parts): *handOver is the time handing over what the last
// command left took, *longestMessage the longest any one message kept the
// window busy afterwards, in seconds. Both 0 on the memory body.
void RunUntilDone(double* handOver, double* longestMessage);
// Keeps handling the windows' messages for that long, so that they can be
// looked at; returns at once on the memory body.
void KeepShowing(int milliseconds);

// Where unexpected boxes and dialogs are reported.
void OnUnexpected(void (*report)(const Text& what));

// Scripted answers.
void AnswerNextMessage(int button);
void AnswerNextDialog(const Text& path);
void CancelNextDialog();
// Forgets the answers queued and not used (messages, dialogs, pop-ups).
void ForgetAnswers();

struct ShownMessage {
  Text text;
  int style = 0;
  Text title;
  bool unexpected = false;
};
struct ShownDialog {
  int type = 0;
  Text title;
  Text fileName;
  Text initialFolder;
  Text filter;
  bool unexpected = false;
};
// What was shown since the last call, in order; each call empties its list.
std::vector<ShownMessage> TakeShownMessages();
std::vector<ShownDialog> TakeShownDialogs();
// Command lines RunProgram started, and web addresses opened.
std::vector<Text> TakeStartedPrograms();
std::vector<Text> TakeOpenedAddresses();

// True when the controls are Wine's rather than Windows' own, so that a
// test can skip the one case where Wine is known to differ.
bool UnderWine();

// Forgets every queued answer and record, and destroys every window, so
// that each test starts from nothing.
void Reset();

}  // namespace driver
