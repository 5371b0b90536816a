// The in-memory stand-in for the platform's controls: plain objects with
// the same observable behaviour, so the commands can be tested natively,
// quickly and deterministically. Shared by the controls and the driver.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "primitives/driver.h"
#include "primitives/form.h"
#include "primitives/preorder_forest.h"
#include "primitives/scale.h"
#include "primitives/shown_offsets.h"
#include "primitives/text_column.h"

namespace memory_body {

struct TreeItem {
  int image = 0;
  bool expanded = false;
};

struct StatusPart {
  int width = -1;
  Text text;
};

struct ControlState {
  ControlType type = ControlType::Label;
  int id = 0;
  int parent = 0;
  int page = -1;
  unsigned style = 0;
  Geometry geometry;
  bool disabled = false;
  bool visible = true;
  Text caption;
  // The character set of a view's texts: what they show as and what typed
  // text becomes.
  Charset charset = Charset::Gbk;

  PreorderForest<TreeItem> tree;
  TextColumn treeTexts;  // by the items' indexes
  int selectedItem = -1;

  TextTable cells;              // a list's texts
  std::vector<int> rowChecked;  // one per row
  std::vector<int> columnWidths;
  int selectedRow = -1;
  int focusedRow = -1;
  int editingRow = -1;  // the row the open in-place edit belongs to
  // A left press the list took and saw no release of: the next release
  // over the list ends it as a click.
  bool pressHeld = false;
  std::wstring editShown;  // what its field shows (UTF-16 units)
  // A refused edit stays open; its field takes the focus back once the
  // event that ended it is done.
  bool editRefocus = false;
  // It ended where the user moved the focus or pressed Enter: the list
  // says it was refused once that input is done, its field closed till then.
  bool refusalPending = false;

  Text content;
  int rememberedStart = 0;
  int rememberedLength = 0;
  int selectionStart = 0;  // what is selected now (the user may change it)
  int selectionLength = 0;

  std::vector<Text> items;
  int currentItem = -1;

  std::vector<StatusPart> parts;
  std::vector<bool> buttonEnabled;
  std::vector<bool> separator;
  int currentPage = 0;
  bool checked = false;

  int dialogType = 0;
  Text title;
  Text fileName;
  Text initialFolder;
  Text filter;
};

struct WindowState {
  Form form;
  Geometry geometry;
  Geometry restored;  // the geometry before maximising or minimising
  Text caption;
  bool disabled = false;   // by a modal window
  bool minimized = false;
  bool maximized = false;
  bool modal = false;
  bool closePending = false;
  int focused = 0;  // the control with the keyboard focus, 0 none
  int dpi = kDesignDpi;  // the scale of its screen; the form's figures are made at it
  std::map<int, ControlState> controls;
  std::map<int, bool> menuDisabled;
  std::vector<WindowId> disabledByMe;
};

// Everything the body holds; one per process.
struct Body {
  std::map<WindowId, std::unique_ptr<WindowState>> windows;
  // The control found last: commands address the same control many times
  // in a row. Forgotten whenever a window comes or goes.
  struct {
    WindowId window = kNoWindow;
    int id = 0;
    ControlState* control = nullptr;
  } lastFound;
  int dispatchDepth = 0;
  std::vector<int> pendingCommands;  // menu items chosen from a pop-up, per window
  std::vector<WindowId> pendingCommandWindows;

  std::deque<int> messageAnswers;
  std::deque<std::pair<bool, Text>> dialogAnswers;  // confirmed?, path
  std::deque<int> popupAnswers;
  std::vector<driver::ShownMessage> shownMessages;
  std::vector<driver::ShownDialog> shownDialogs;
  std::vector<Text> startedPrograms;
  std::vector<Text> openedAddresses;
  void (*reportUnexpected)(const Text& what) = nullptr;
  Text currentDirectory;  // as the file dialog leaves it
  int screenDpi = kDesignDpi;  // the scale windows are made at (a test may set another)
  int lastPopup = 0;
  std::vector<bool> lastPopupStates;
};

Body& TheBody();

WindowState* FindWindow(WindowId window);
ControlState* FindControl(WindowId window, int id);

// Runs the handler bound to (control, event) of the window, if any, and then,
// when this was the outermost event, what waits for its end (closes and
// commands chosen from a pop-up menu). The answer is true unless a handler
// said false.
bool Raise(WindowId window, int control, Event event, int argument = 0);

// What waits for the outermost event to end: commands chosen from a pop-up
// menu, and windows whose closing was asked for.
void RunPending();

// Ends the list's open in-place edit: the edit-ended event with its row,
// then, when `confirmed` and the handler agreed, the field's text stored.
// A confirmed text the list's character set cannot hold is refused with a
// message and no event: the edit stays open with what was typed. True when
// no edit is left open. Where the user ended it (the focus moved on,
// Enter: `later`), the message comes once the current input is done.
bool EndLabelEdit(WindowId window, int list, bool confirmed, bool later = false);

// The keyboard focus leaves whatever in-place edit is open (another
// control, a message box, a dialog or a window takes it), which confirms
// the edit.
void FocusLeavesEdits();

// The shown form of a control's stored text, in its character set.
const ShownCharset& CharsetOf(const ControlState& c);
// The control takes the keyboard focus of its window (a click on it, or
// Tab): an open in-place edit loses it.
void TakeFocus(WindowId window, int id);
// The control can take the focus: shown (on the page shown), enabled, in a
// window that takes input.
bool CanFocus(WindowId window, int id);
// The window's focused control has just got the focus (a click, Tab, or
// the window active again): a tree without a selection selects its first
// item then, as the real one does.
void Focused(WindowId window);
// A box, dialog or modal window is gone: the window that takes input now
// gives its control the focus again.
void FocusComesBack();

// A close request (close box, Esc): asks MayClose, then destroys.
void RequestClose(WindowId window);
void DestroyWindow(WindowId window);

// The screen the stand-in windows live on.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

// Makes the window and its controls from the form's figures at that scale:
// the outer size is the frame at that scale around the form's client area
// scaled, the controls' places, sizes, column widths and part widths are
// scaled. A centred window is centred again.
void MakeAtDpi(WindowState& w, int dpi);
// The window is moved to a screen at another scale, as the system tells it
// with the rectangle it suggests (its outer size scaled, at the same
// place): made again at the new scale, then resized, which raises its
// size-changed event.
void MoveToDpi(WindowId window, int dpi);

// The frame around the client area of a window of this form, at its scale.
int FrameWidth(const WindowState& w);
int FrameHeight(const WindowState& w);
void ResizeWindow(WindowId window, int width, int height);
// Back from maximised or minimised to the size it had before.
void RestoreWindow(WindowId window);

// The control of that type, or nullptr.
ControlState* Get(WindowId window, int id, ControlType type);
// Shows the controls of one page of a tab and hides the other pages'.
void ShowPage(WindowState& w, int tab, int page);

// A menu item (or top-level menu) of the window's form; nullptr when none.
const MenuSpec* FindMenu(const WindowState& w, int id);
// True when the item can be chosen: it and its top-level menu are enabled.
bool MenuItemEnabled(const WindowState& w, int id);

}  // namespace memory_body
