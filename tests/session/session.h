// What a person does with Varnel, as random sessions for both control
// bodies: a source of choices (a seed's generator, or a fuzzer's bytes)
// turned into steps taken through the test driver only, and a record of
// what the user and the commands can see after each step, one line of
// stable text. The replay test compares the bodies' records seed by seed;
// the command fuzz target runs the same steps and checks invariants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "primitives/text.h"

namespace session {

// Where a session's choices come from.
class Choices {
 public:
  virtual ~Choices() = default;
  virtual int Byte() = 0;  // 0..255
  // True once a fuzzer's bytes are used up (a seed never runs out).
  virtual bool Exhausted() const { return false; }
  int Below(int n) { return n > 1 ? Byte() % n : 0; }
};

// A seed's choices: the same seed gives the same session on every body.
class SeededChoices : public Choices {
 public:
  explicit SeededChoices(std::uint64_t seed) : state_(seed) {}
  int Byte() override;

 private:
  std::uint64_t state_;
};

// A fuzzer's bytes, zeros once they are used up.
class ByteChoices : public Choices {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int Byte() override;
  bool Exhausted() const override { return size_ == 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// The steps a person takes. Each is one entry of the table the generator
// draws from; the fuzz target looks at the kind to know what to expect.
enum class Kind {
  OpenFile,       // a new generated file through 打开, from the menu, Ctrl+O or the toolbar
  Menu,           // a menu item, in whatever state it is
  Shortcut,       // Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+F
  Toolbar,        // a toolbar position, separators included
  AnswerMessage,  // the answer the next message box gets
  AnswerDialog,   // a path or a cancel for the next file dialog
  AnswerPopup,    // the choice the next pop-up menu gets
  ClickRow,       // a row, or the empty area below the rows
  PressRow,
  ReleaseRow,
  DoubleClickRow,
  RightClickRow,
  ClickCheckBox,
  ClickTreeItem,
  KeyTreeItem,
  TypeInEdit,     // typing into the open in-place edit
  ConfirmEdit,    // a text and Enter
  CancelEdit,
  FindType,       // typing into the find window's box
  FindButton,     // 查找下一个, 向上, 向下, 取消
  Key,            // Tab, Shift+Tab, arrows, Space, Enter, the menu key in the active window
  Escape,         // in the active window
  CloseBox,
  Mouse,          // the mouse moved over or pressed in a view (the hints)
  ClickTab,
  ClickLogLine,
  WindowSize,     // maximise, minimise, restore
  Link,
};

struct Done {
  Kind kind;
  Text what;        // "click row 2", for the record and for a failure
  int command = 0;  // the menu item a menu, shortcut, toolbar or pop-up step chose
  int row = -2;     // the row a step on the list acted on, -1 the empty area
  Text typed;       // what a step typed into the in-place edit
};

// The folder a session's files lie in, and how the platform joins names.
struct Place {
  Text folder;  // absolute, without a trailing separator
  Text separator;
  int made = 0;  // files made so far
  Text Path(const Text& name) const { return folder + separator + name; }
};

// A fresh editing state and main window, every answer and record forgotten.
void Begin();
void End();
// One step the choices pick.
Done Step(Place& place, Choices& choices);
// What the user and the commands can see now, one line. Paths under the
// place's folder read "<dir>/name".
Text Record(const Place& place);
// The main window is open (Exit, Esc or the close box may end a session).
bool Running();
// What the driver waited for past its deadline since the last call (each
// a fault: the step hung until the driver cancelled what held it). A box
// nobody answered is no fault here: it is part of the record.
std::vector<Text> TakeWaitsTooLong();

}  // namespace session
