// Random sessions of what a person does, on the memory body: the same
// steps the replay test takes on both bodies, chosen by the fuzzer's bytes.
// After every step the editor's invariants are checked:
// - the tree holds the lines as loaded, the log is numbered 1, 2, 3, ...
//   without gaps, and the selection is a row or none;
// - the in-place edit is on the row a step opened it on, moved by the rows
//   inserted and deleted above it, followed here independently of the
//   body;
// - a step that is not a command (a click, a key, typing, the find window)
//   changes no row's texts but the one whose in-place edit it ended, which
//   then holds what was typed, and touches `modified` only by ending that
//   edit;
// - confirming an in-place edit stores its text in its own row only;
// - a mouse-up over the list of a modified document leaves the text view
//   equal to the rows;
// - Save and Save As write the text view, caught up with the rows first
//   when they changed since it was built; a line being typed is ended
//   first, so the file holds every confirmed row and that line.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "editor/editor_state.h"
#include "editor/text_view.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"
#include "primitives/encoding.h"
#include "primitives/shown_offsets.h"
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
  Charset charset;  // the document's, before the step
  std::vector<Row> rows;
  int selected;
  int modified;
  bool rowsAhead;
  bool takesInput;
  Text textView;
  Text filePath;
  Text fileBytes;
  bool fileExists;
};

// The open in-place edit as the steps put it there, followed here rather
// than read from the body: the row it was opened on, moved by the rows
// the steps insert and delete above it, and what its field holds.
struct EditModel {
  int row = -1;
  std::wstring typed;  // UTF-16 units
};

// The units a GBK text typed by a step stands for.
std::wstring TypedUnits(const Text& gbk) { return ShownText(gbk, GbkShownCharset()); }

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

// The selected row when the step's command ran: a right click selects the
// row it lands on (none on the empty area) before its menu's command.
int SelectedForCommand(const Before& was, const session::Done& done) {
  return done.kind == Kind::RightClickRow ? std::max(done.row, -1) : was.selected;
}

// The row an edit the step opened should be on, -1 when the step opens
// none: 编辑选定项 edits the selected row, the inserts their new row, and
// the list's own gesture (a click on the selected row) the row clicked.
int RowOfNewEdit(const Before& was, const session::Done& done) {
  const int selected = SelectedForCommand(was, done);
  const int rows = static_cast<int>(was.rows.size());
  switch (done.command) {
    case k编辑选定项: return rows > 0 ? selected : -1;
    case k向上插入项: return selected;
    case k向下插入项: return rows == 0 ? 0 : selected < 0 ? -1 : selected + 1;
    default: break;
  }
  switch (done.kind) {
    case Kind::ClickRow:
    case Kind::PressRow:
    case Kind::ReleaseRow:
    case Kind::DoubleClickRow: return done.row;
    default: return -1;
  }
}

// Where an edit that stays open across the step's command is now: rows
// inserted or deleted above it move it, and deleting its row ends it.
int MovedByCommand(int row, const Before& was, const session::Done& done) {
  const int selected = SelectedForCommand(was, done);
  switch (done.command) {
    case k向上插入项: return selected >= 0 && row >= selected ? row + 1 : row;
    case k向下插入项: return row >= selected + 1 ? row + 1 : row;
    case k删除选定项: return selected < 0 || row < selected ? row : row == selected ? -1 : row - 1;
    default: return row;
  }
}

// The rows as they are once the edit's typed text is stored in its row,
// in the document's characters (what the user did not change keeps its
// bytes); none when the document cannot hold what was typed: the edit is
// refused and stays open.
std::optional<std::vector<Row>> WithEditStored(std::vector<Row> rows, const EditModel& edit, Charset charset) {
  if (edit.row < 0 || edit.row >= static_cast<int>(rows.size())) return rows;
  Text& now = rows[static_cast<std::size_t>(edit.row)].now;
  const ShownCharset& set = ShownCharsetOf(charset);
  Text stored;
  if (!ApplyTyping(now, ShownText(now, set), edit.typed, set, &stored)) return std::nullopt;
  now = std::move(stored);
  return rows;
}

Text Joined(const std::vector<Row>& rows) {
  Text out;
  for (const Row& r : rows) out += r.now + "\r\n";
  return out;
}

// The rows after a command that ran, when the command says what they are:
// an open edit ends first with what was typed (or, where a command kept
// it open, ends on its row when the command opens the next one: the same
// rows); then the insert or the delete. Empty when the command's rows are
// not predicted here.
std::vector<std::vector<Row>> RowsAfterCommand(const Before& was, const EditModel& edit, const session::Done& done) {
  const std::optional<std::vector<Row>> stored = WithEditStored(was.rows, edit, was.charset);
  // Refused: the edit stays open and the command waits.
  if (!stored) return {was.rows};
  const std::vector<Row>& ended = *stored;
  const int selected = SelectedForCommand(was, done);
  const int count = static_cast<int>(ended.size());
  // The placeholder, a text of the program's, is stored in the document's
  // characters, as its lines; a GBK document takes its bytes as they are.
  Text placeholder = "新项目";
  if (was.charset != Charset::Gbk) ShownCharsetOf(was.charset).ToBytes(TypedUnits("新项目"), &placeholder);
  const Row fresh{placeholder, placeholder};
  std::vector<Row> changed = ended;
  switch (done.command) {
    case k向上插入项:
      if (selected < 0) return {was.rows, ended};
      changed.insert(changed.begin() + selected, fresh);
      return {was.rows, ended, changed};
    case k向下插入项:
      if (count > 0 && selected < 0) return {was.rows, ended};
      changed.insert(changed.begin() + (selected + 1), fresh);
      return {was.rows, ended, changed};
    case k删除选定项:
      if (selected < 0) return {was.rows, ended};
      changed.erase(changed.begin() + selected);
      return {was.rows, ended, changed};
    case k编辑选定项:
    case k保存:
    case k另存为:
    case k用记事本打开:
    case k查找:
    case k提取所有:
    case k提取钩选项:
    case k提取目录树:
    case k关于:
      return {was.rows, ended};
    default:
      return {};
  }
}

// Checks the step against the edit model and brings the model up to date.
void FollowEdit(EditModel& edit, const Before& was, const session::Done& done) {
  const int open = driver::LabelEditRow(超级列表框1);
  const std::vector<Row> rows = Rows();
  const EditModel before = edit;
  const std::optional<std::vector<Row>> ended = WithEditStored(was.rows, before, was.charset);
  bool refused = false;
  if (done.kind == Kind::ConfirmEdit && before.row >= 0) {
    const std::optional<std::vector<Row>> confirmed =
        WithEditStored(was.rows, EditModel{before.row, TypedUnits(done.typed)}, was.charset);
    refused = !confirmed;
    if (rows != (confirmed ? *confirmed : was.rows)) Fail("a confirmed edit did not store its text in its own row", done);
  } else if (done.kind == Kind::CancelEdit && before.row >= 0 && rows != was.rows) {
    Fail("a cancelled edit changed a row", done);
  } else if (!IsCommand(done.kind) && before.row >= 0 && rows != was.rows && (!ended || rows != *ended)) {
    Fail("a step that is no command changed a row otherwise than by ending the edit with its typed text", done);
  }
  const bool mayEnd = done.kind == Kind::CancelEdit || done.kind == Kind::ConfirmEdit;
  if (before.row >= 0 && !ended && !mayEnd && open != before.row) {
    // What the document cannot hold is never stored, and the edit is not
    // given up for it.
    Fail("an edit whose text was refused did not stay open on its row", done);
  } else if (IsCommand(done.kind) && done.command != 0) {
    const auto expected = RowsAfterCommand(was, before, done);
    if (!expected.empty() && std::find(expected.begin(), expected.end(), rows) == expected.end()) {
      Fail("a command left other rows than it makes, with the line being typed in its own row", done);
    }
  }
  if (open < 0) {
    edit = EditModel{};
    return;
  }
  // A command that inserted or deleted a row ran; one that did not may
  // have been disabled.
  const bool rowsCame = rows.size() != was.rows.size();
  const int stayed = before.row >= 0 && rowsCame && IsCommand(done.kind) ? MovedByCommand(before.row, was, done) : before.row;
  const int fresh = RowOfNewEdit(was, done);
  if (open != stayed && open != fresh) {
    Fail("the in-place edit is on a row that no step put it on", done);
  }
  edit.row = open;
  edit.typed = open == stayed ? before.typed : ShownText(超级列表框1.CellView(open, 0), ShownCharsetOf(Editor().encoding.charset()));
  if (done.kind == Kind::TypeInEdit || (done.kind == Kind::ConfirmEdit && refused)) edit.typed = TypedUnits(done.typed);
}

void CheckInvariants(const Before& was, const EditModel& edit, const session::Done& done) {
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
  if (!IsCommand(done.kind) && state.modified != was.modified && !(edit.row >= 0 && state.modified == 1)) {
    Fail("a step that edits nothing changed the modified flag", done);
  }
  // A minimised window, or one under a modal window, takes no clicks.
  if ((done.kind == Kind::ClickRow || done.kind == Kind::ReleaseRow) && was.takesInput && state.modified == 1 &&
      !editOpen && 编辑框1.Content() != RenderedRows()) {
    Fail("after a mouse-up the text view is not the rows", done);
  }
  if (done.command == k保存 || done.command == k另存为) {
    bool exists = false;
    const Text written = FileBytes(state.filePath, &exists);
    const bool wrote = exists && (state.filePath != was.filePath || !was.fileExists || written != was.fileBytes);
    if (wrote) {
      // In the document's encoding, with its mark.
      const auto inFile = [&state](const Text& text) {
        return FileBytesOf(text, state.encoding.encoding, state.encoding.oddLastByte);
      };
      if (written != inFile(编辑框1.Content())) Fail("a save wrote something else than the text view", done);
      // The line being typed is ended first, as Enter would end it: the
      // file holds every confirmed row and that line.
      const std::optional<std::vector<Row>> stored = WithEditStored(was.rows, edit, was.charset);
      if (edit.row >= 0 && (!stored || written != inFile(Joined(*stored)))) {
        Fail("a save left out the line being typed, or saved one the document cannot hold", done);
      }
      const bool caughtUp = was.rowsAhead || edit.row >= 0;
      if (caughtUp && written != inFile(RenderedRows())) Fail("a save left out a change of the rows", done);
      if (!caughtUp && written != inFile(was.textView)) Fail("a save rebuilt a text view that was not behind", done);
    }
  }
}

Before Look() {
  const EditorState& state = Editor();
  Before was{state.encoding.charset(), Rows(), 超级列表框1.SelectedRow(), state.modified, state.rowsAheadOfTextView,
             driver::WindowTakesInput(kMainWindow), 编辑框1.Content(), state.filePath, Text(), false};
  if (!was.filePath.empty()) was.fileBytes = FileBytes(was.filePath, &was.fileExists);
  return was;
}

session::Place& Folder() {
  // One name for every run, so that the paths the commands see (in the
  // title, the log, the files compared) do not make the fuzzer take other
  // paths from one run to the next; a run beside it takes a name of its own.
  static session::Place place{[] {
    const Text fixed = "/tmp/varnel_fuzz_commands";
    const int lock = ::open((fixed + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0) return fixed;  // held until the process ends
    return fixed + "_" + ToText(static_cast<int>(getpid()));
  }(), "/"};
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
  EditModel edit;
  for (int steps = 0; !choices.Exhausted() && steps < 64 && session::Running(); ++steps) {
    const Before was = Look();
    const session::Done done = session::Step(place, choices);
    // To read what a finding did: VARNEL_FUZZ_PRINT=1 fuzz_commands <finding>
    if (std::getenv("VARNEL_FUZZ_PRINT")) std::printf("%s | %s\n", done.what.c_str(), session::Record(place).c_str());
    CheckInvariants(was, edit, done);
    if (session::Running()) FollowEdit(edit, was, done);
  }
  session::End();
  return 0;
}
