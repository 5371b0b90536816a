// Random sessions of what a person does, on the memory body: the same
// steps the replay test takes on both bodies, chosen by the fuzzer's bytes.
// After every step the editor's invariants are checked:
// - the tree holds the lines as loaded, the log is numbered 1, 2, 3, ...
//   without gaps, and the selection is a row or none;
// - a step that is not a command (a click, a key, typing, the find window)
//   changes no row's texts but the one whose in-place edit it ended, and
//   touches `modified` only by ending that edit;
// - confirming an in-place edit changes only the row it belongs to;
// - a mouse-up over the list of a modified document leaves the text view
//   equal to the rows;
// - Save and Save As write the text view, caught up with the rows first
//   when they changed since it was built.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "editor/editor_state.h"
#include "editor/text_view.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"
#include "session/session.h"

namespace {

using namespace MainWindow;
using session::Kind;

[[noreturn]] void Fail(const char* what, const session::Done& done) {
  std::fprintf(stderr, "invariant broken after \"%s\": %s\n", done.what.c_str(), what);
  std::abort();
}

struct Row {
  Text now;
  Text before;
  bool operator==(const Row&) const = default;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (int r = 0; r < 超级列表框1.RowCount(); ++r) {
    rows.push_back({超级列表框1.GetCellText(r, 0), 超级列表框1.GetCellText(r, 1)});
  }
  return rows;
}

// The rows are the same but for `except`'s text after editing.
bool SameRowsBut(const std::vector<Row>& a, const std::vector<Row>& b, int except) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r) {
    if (a[r].before != b[r].before) return false;
    if (static_cast<int>(r) != except && a[r].now != b[r].now) return false;
  }
  return true;
}

// What the editor looked like before a step.
struct Before {
  std::vector<Row> rows;
  int modified;
  int editing;
  bool rowsAhead;
  Text textView;
  Text filePath;
  Text fileBytes;
  bool fileExists;
};

Text FileBytes(const Text& path, bool* exists) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  *exists = static_cast<bool>(in);
  return *exists ? Text(std::istreambuf_iterator<char>(in), {}) : Text();
}

bool IsCommand(Kind kind) {
  switch (kind) {
    case Kind::OpenFile:
    case Kind::Menu:
    case Kind::Shortcut:
    case Kind::Toolbar:
    case Kind::RightClickRow:  // its pop-up chooses a command
    case Kind::Key:            // Enter, Space and the menu key reach commands too
    case Kind::Escape:
    case Kind::CloseBox:
    case Kind::ConfirmEdit:
      return true;
    default:
      return false;
  }
}

void CheckInvariants(const Before& was, const session::Done& done) {
  if (!session::Running()) return;  // Exit, Esc or the close box ended the session
  const EditorState& state = Editor();
  if (树型框1.TreeItemCount() != state.loadedLines.Count()) Fail("tree and loaded lines differ in count", done);
  for (int i = 0; i < 树型框1.TreeItemCount(); ++i) {
    if (树型框1.GetTreeItemText(i) != state.loadedLines.View(i)) Fail("the tree changed", done);
  }
  if (列表框2.ListItemCount() != state.logCounter) Fail("log entries and counter differ", done);
  for (int i = 0; i < 列表框2.ListItemCount(); ++i) {
    if (列表框2.GetListItemText(i).rfind(ToText(i + 1) + ":", 0) != 0) Fail("log numbering", done);
  }
  const int selected = 超级列表框1.SelectedRow();
  if (selected < -1 || selected >= 超级列表框1.RowCount()) Fail("selection out of range", done);

  const bool editOpen = driver::LabelEditActive(超级列表框1);
  const bool editEnded = was.editing >= 0 && !editOpen;
  if (!IsCommand(done.kind)) {
    if (!SameRowsBut(was.rows, Rows(), editEnded ? was.editing : -1)) Fail("a step that is no command changed a row", done);
    if (state.modified != was.modified && !(editEnded && state.modified == 1)) {
      Fail("a step that edits nothing changed the modified flag", done);
    }
  }
  if (done.kind == Kind::ConfirmEdit && !SameRowsBut(was.rows, Rows(), was.editing)) {
    Fail("a confirmed edit changed another row than its own", done);
  }
  // (A modal window over the main one takes the clicks.)
  const bool listTakesClicks = !SearchWindow::window.IsOpen() && !AboutWindow::window.IsOpen();
  if ((done.kind == Kind::ClickRow || done.kind == Kind::ReleaseRow) && listTakesClicks && state.modified == 1 &&
      !editOpen && 编辑框1.Content() != RenderedRows()) {
    Fail("after a mouse-up the text view is not the rows", done);
  }
  if (done.command == k保存 || done.command == k另存为) {
    bool exists = false;
    const Text written = FileBytes(state.filePath, &exists);
    const bool wrote = exists && (state.filePath != was.filePath || !was.fileExists || written != was.fileBytes);
    if (wrote) {
      if (written != 编辑框1.Content()) Fail("a save wrote something else than the text view", done);
      const bool caughtUp = was.rowsAhead || editEnded;
      if (caughtUp && written != RenderedRows()) Fail("a save left out a change of the rows", done);
      if (!caughtUp && written != was.textView) Fail("a save rebuilt a text view that was not behind", done);
    }
  }
}

Before Look() {
  const EditorState& state = Editor();
  Before was{Rows(), state.modified, driver::LabelEditRow(超级列表框1), state.rowsAheadOfTextView, 编辑框1.Content(),
             state.filePath, Text(), false};
  if (!was.filePath.empty()) was.fileBytes = FileBytes(was.filePath, &was.fileExists);
  return was;
}

session::Place& Folder() {
  static session::Place place{"/tmp/varnel_fuzz_" + ToText(static_cast<int>(getpid())), "/"};
  return place;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Folder();  // made first, so that it is destroyed after the removal below
  std::atexit([] { std::filesystem::remove_all(std::filesystem::path(Folder().folder)); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  session::Place& place = Folder();
  std::filesystem::remove_all(std::filesystem::path(place.folder));
  std::filesystem::create_directories(std::filesystem::path(place.folder));
  place.made = 0;
  session::ByteChoices choices(data, size);
  session::Begin();
  for (int steps = 0; !choices.Exhausted() && steps < 64 && session::Running(); ++steps) {
    const Before was = Look();
    const session::Done done = session::Step(place, choices);
    // To read what a finding did: VARNEL_FUZZ_PRINT=1 fuzz_commands <finding>
    if (std::getenv("VARNEL_FUZZ_PRINT")) std::printf("%s | %s\n", done.what.c_str(), session::Record(place).c_str());
    CheckInvariants(was, done);
  }
  session::End();
  return 0;
}
