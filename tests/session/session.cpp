#include "session/session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "editor/file_commands.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"

namespace session {

int SeededChoices::Byte() {
  // splitmix64: a seed's sequence is the same on every platform.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<int>((z ^ (z >> 31)) & 0xFF);
}

int ByteChoices::Byte() {
  if (size_ == 0) return 0;
  --size_;
  return *data_++;
}

namespace {

using namespace MainWindow;
using driver::Key;

std::vector<Text>& WaitsTooLong() {
  static std::vector<Text> waits;
  return waits;
}

// A box nobody answered gets the harmless button and shows in the record;
// a wait past its deadline is kept for the test to fail on.
void NoteUnexpected(const Text& what) {
  if (what.rfind(driver::kWaitedTooLong, 0) == 0) WaitsTooLong().push_back(what);
}

// A text in a record: quoted and escaped, so that a record stays one line
// of stable text whatever was typed.
Text Quoted(const Text& text);

template <std::size_t N>
const char* Pick(Choices& c, const char* const (&options)[N]) {
  return options[c.Below(static_cast<int>(N))];
}

// What a person types: brackets, keys, Chinese characters, and now and
// then one GBK has no code for (a GBK text is typed as the characters it
// shows; the pair 0xFF 0xFF shows as U+FFFD): a GBK document refuses it,
// a UTF-8 or UTF-16 one takes it. Never nothing: Wine's list ends an
// in-place edit left empty as if it had been cancelled, where Windows
// hands the empty text over, so the bodies cannot be compared on it under
// Wine.
Text Typed(Choices& c) {
  static const char* const kPieces[] = {"[", "]", "=", "a", "k", " ", "中", "文", ";", "x=1", "[s]", "\xFF\xFF"};
  Text text;
  for (int n = 1 + c.Below(4); n > 0; --n) text += Pick(c, kPieces);
  return text;
}

// A file's line: what matters to the analysis and the views, with CR,
// bytes GBK has no character for and lone lead bytes.
Text FileLine(Choices& c) {
  static const char* const kPieces[] = {"[", "]", "=", "a", "k", " ", "\r", "\xB0", "\xA1\x5D", "\x81",
                                        ";", "中", "[sec]", "x=1", "\xFF", "\x80"};
  Text line;
  for (int n = c.Below(5); n > 0; --n) line += Pick(c, kPieces);
  return line;
}

// A UTF-8 line: Chinese in three bytes, a character beyond U+FFFF in four,
// and (behind a mark) bytes that are no UTF-8.
Text Utf8Line(Choices& c) {
  static const char* const kPieces[] = {"[", "]", "=", "a", " ", "\r", "\xE4\xB8\xAD", "\xE6\x96\x87",
                                        "[sec]", "x=1", "\xF0\x9F\x98\x80", "\xC3\xA9", "\xFF", "\xE4\xB8"};
  Text line;
  for (int n = c.Below(5); n > 0; --n) line += Pick(c, kPieces);
  return line;
}

// A UTF-16 line's units: Chinese, a surrogate pair, an unpaired surrogate.
std::u16string Utf16Line(Choices& c) {
  static const char16_t* const kPieces[] = {u"[", u"]", u"=", u"a", u" ", u"\r", u"\u4E2D", u"\u6587",
                                            u"[sec]", u"x=1", u"\U0001F600", u"\xD800"};
  std::u16string line;
  for (int n = c.Below(5); n > 0; --n) line += kPieces[c.Below(static_cast<int>(std::size(kPieces)))];
  return line;
}

Text Utf16Bytes(const std::u16string& units, bool bigEndian) {
  Text bytes;
  for (const char16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// A file in one of the encodings Varnel reads: GBK-like bytes most often,
// UTF-8 with and without its mark, UTF-16 of either order (an odd last
// byte now and then). Few enough lines for the text view to show them all:
// where a press in it puts the caret then does not depend on how it lays
// them out.
Text FileBytes(Choices& c) {
  const int kind = c.Below(8);
  const int lines = c.Below(6);
  const bool lastWithoutBreak = c.Below(4) == 0;
  const auto lineEnd = [&c] { return c.Below(3) == 0 ? "\r\n" : "\n"; };
  if (kind >= 6) {
    std::u16string units;
    for (int n = lines; n > 0; --n) units += Utf16Line(c) + (c.Below(3) == 0 ? u"\r\n" : u"\n");
    if (lastWithoutBreak) units += Utf16Line(c);
    const bool bigEndian = kind == 7;
    Text bytes = (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16Bytes(units, bigEndian);
    if (c.Below(5) == 0) bytes += 'z';
    return bytes;
  }
  Text bytes = kind == 5 ? "\xEF\xBB\xBF" : "";
  const bool utf8 = kind >= 4;
  for (int n = lines; n > 0; --n) bytes += (utf8 ? Utf8Line(c) : FileLine(c)) + lineEnd();
  if (lastWithoutBreak) bytes += utf8 ? Utf8Line(c) : FileLine(c);
  return bytes;
}

void WriteFile(const Text& path, const Text& bytes) {
  std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

Text RowName(int row) { return row < 0 ? Text("the empty area") : "row " + ToText(row); }

// A row of the list, or -1 for the empty area below the rows.
int RowChoice(Choices& c) { return c.Below(超级列表框1.RowCount() + 1) - 1; }

bool Asks() { return Editor().modified == 1 || driver::LabelEditActive(超级列表框1); }

bool Untitled() { return Editor().filePath == kUntitled; }

// A name the save dialog is given: new, cancelled, or one GBK cannot hold
// (refused with a message, then the dialog again).
Text AnswerSaveDialog(Place& place, Choices& c) {
  switch (c.Below(4)) {
    case 0:
      driver::CancelNextDialog();
      return "cancelled";
    case 1: {
      driver::AnswerNextDialog(place.Path("bad\xFF\xFF.ini"));
      driver::AnswerNextMessage(kIdOk);
      const Text name = "save" + ToText(place.made++) + ".ini";
      driver::AnswerNextDialog(place.Path(name));
      return "a name GBK cannot hold, then " + name;
    }
    default: {
      const Text name = "save" + ToText(place.made++) + ".ini";
      driver::AnswerNextDialog(place.Path(name));
      return name;
    }
  }
}

// The answer to the save question, when the step may ask it.
Text AnswerSavePrompt(Place& place, Choices& c) {
  if (!Asks()) return Text();
  const int answer = c.Below(3) == 0 ? kIdCancel : (c.Below(2) ? kIdYes : kIdNo);
  driver::AnswerNextMessage(answer);
  Text what = answer == kIdYes ? " (Yes" : answer == kIdNo ? " (No" : " (Cancel";
  if (answer == kIdYes && Untitled()) what += ", saved as " + AnswerSaveDialog(place, c);
  if (answer == kIdYes && Editor().filePath.empty()) driver::AnswerNextMessage(kIdOk);
  return what + ")";
}

// The answer to 打开's dialog: a file there is, or a cancel (then the
// failure is acknowledged).
Text AnswerOpenDialog(Place& place, Choices& c) {
  if (place.made == 0 || c.Below(5) == 0) {
    driver::CancelNextDialog();
    driver::AnswerNextMessage(kIdOk);
    return "cancelled";
  }
  // Fixtures are doc0.ini, doc1.ini, ...; saved files may be taken too.
  for (int tries = 0; tries < 4; ++tries) {
    const int k = c.Below(place.made);
    for (const char* stem : {"doc", "save"}) {
      const Text name = stem + ToText(k) + ".ini";
      if (std::filesystem::exists(std::filesystem::path(place.Path(name)))) {
        driver::AnswerNextDialog(place.Path(name));
        return name;
      }
    }
  }
  driver::CancelNextDialog();
  driver::AnswerNextMessage(kIdOk);
  return "cancelled";
}

// The boxes an editing command may show: a prompt about a missing
// selection (OK), or 恢复所有编辑项's question.
void AnswerEditingBoxes(Choices& c) { driver::AnswerNextMessage(c.Below(2) ? kIdOk : kIdCancel); }

const MenuItem kItems[] = {新建,       打开,       用记事本打开, 保存,       另存为,     退出,
                           向上插入项, 向下插入项, 编辑选定项,   恢复当前编辑项, 恢复所有编辑项, 恢复到最初,
                           删除选定项, 查找,       提取所有,     提取钩选项, 提取目录树, 关于};

// Queues the answers to what the command of a menu item may ask.
Text QueueAnswers(Place& place, Choices& c, int item) {
  switch (item) {
    case k新建:
    case k退出: return AnswerSavePrompt(place, c);
    case k打开: {
      const Text prompt = AnswerSavePrompt(place, c);
      return prompt + " " + AnswerOpenDialog(place, c);
    }
    case k保存: {
      const Text what = Untitled() ? " as " + AnswerSaveDialog(place, c) : Text();
      driver::AnswerNextMessage(kIdOk);  // the failure of a document without a file
      return what;
    }
    case k另存为: return " as " + AnswerSaveDialog(place, c);
    default: AnswerEditingBoxes(c); return Text();
  }
}

Text MenuName(const MenuItem& item) { return "menu " + ToText(item.id()); }

Done OpenFile(Place& place, Choices& c) {
  const Text name = "doc" + ToText(place.made++) + ".ini";
  WriteFile(place.Path(name), FileBytes(c));
  Text what = "open " + name + AnswerSavePrompt(place, c);
  driver::AnswerNextDialog(place.Path(name));
  driver::AnswerNextMessage(kIdOk);
  switch (c.Below(3)) {
    case 0: driver::ChooseMenu(打开); break;
    case 1: driver::PressShortcut(kMainWindow, 'O'); break;
    default: driver::ClickToolButton(工具条1, 1); break;
  }
  return {Kind::OpenFile, what};
}

Done ChooseItem(Place& place, Choices& c) {
  const MenuItem& item = kItems[c.Below(static_cast<int>(std::size(kItems)))];
  const Text what = QueueAnswers(place, c, item.id());
  driver::ChooseMenu(item);
  return {Kind::Menu, MenuName(item) + what, item.id()};
}

Done Shortcut(Place& place, Choices& c) {
  static const struct {
    char key;
    int item;
  } kShortcuts[] = {{'N', k新建}, {'O', k打开}, {'S', k保存}, {'F', k查找}};
  const auto& s = kShortcuts[c.Below(4)];
  const Text what = QueueAnswers(place, c, s.item);
  driver::PressShortcut(kMainWindow, s.key);
  return {Kind::Shortcut, Text("Ctrl+") + s.key + what, s.item};
}

Done Toolbar(Place& place, Choices& c) {
  const int position = c.Below(11) - 1;  // -1 .. 9: separators and no button included
  const int item = ToolbarMenuItem(position);
  const Text what = QueueAnswers(place, c, item);
  driver::ClickToolButton(工具条1, position);
  return {Kind::Toolbar, "toolbar " + ToText(position) + what, item};
}

Done ClickRow(Place&, Choices& c) {
  const int row = RowChoice(c);
  driver::ClickRow(超级列表框1, row);
  return {Kind::ClickRow, "click " + RowName(row), 0, row};
}

Done PressRow(Place&, Choices& c) {
  const int row = RowChoice(c);
  driver::PressRow(超级列表框1, row);
  return {Kind::PressRow, "press " + RowName(row), 0, row};
}

Done ReleaseRow(Place&, Choices& c) {
  const int row = RowChoice(c);
  driver::ReleaseRow(超级列表框1, row);
  return {Kind::ReleaseRow, "release over " + RowName(row), 0, row};
}

Done DoubleClickRow(Place&, Choices& c) {
  const int row = RowChoice(c);
  driver::DoubleClickRow(超级列表框1, row);
  return {Kind::DoubleClickRow, "double click " + RowName(row), 0, row};
}

// The items of the 编辑(&E) menu a pop-up can choose, 0 to dismiss it.
int PopupChoice(Choices& c) {
  static const int kChoices[] = {0, k向上插入项, k向下插入项, k编辑选定项, k恢复当前编辑项, k恢复所有编辑项, k恢复到最初,
                                 k删除选定项};
  return kChoices[c.Below(static_cast<int>(std::size(kChoices)))];
}

Done RightClickRow(Place&, Choices& c) {
  const int row = RowChoice(c);
  const int choice = PopupChoice(c);
  driver::AnswerNextPopup(choice);
  AnswerEditingBoxes(c);
  driver::RightClickRow(超级列表框1, row);
  return {Kind::RightClickRow, "right click " + RowName(row) + ", choose " + ToText(choice), choice, row};
}

Done ClickCheckBox(Place&, Choices& c) {
  const int row = RowChoice(c);
  driver::ClickRowCheckBox(超级列表框1, row);
  return {Kind::ClickCheckBox, "check box of " + RowName(row), 0, row};
}

Done ClickTreeItem(Place&, Choices& c) {
  const int item = c.Below(树型框1.TreeItemCount() + 1);
  driver::ClickTreeItem(树型框1, item);
  return {Kind::ClickTreeItem, "click tree item " + ToText(item)};
}

Done KeyTreeItem(Place&, Choices& c) {
  const int item = c.Below(树型框1.TreeItemCount() + 1);
  driver::KeyTreeItem(树型框1, item);
  return {Kind::KeyTreeItem, "keys to tree item " + ToText(item)};
}

Done TypeInEdit(Place&, Choices& c) {
  const Text text = Typed(c);
  driver::TypeInLabelEdit(超级列表框1, text);
  return {Kind::TypeInEdit, "type " + Quoted(text), 0, -2, text};
}

Done ConfirmEdit(Place&, Choices& c) {
  const Text text = Typed(c);
  driver::ConfirmLabelEdit(超级列表框1, text);
  return {Kind::ConfirmEdit, "type " + Quoted(text) + " and Enter", 0, -2, text};
}

Done CancelEdit(Place&, Choices&) {
  driver::CancelLabelEdit(超级列表框1);
  return {Kind::CancelEdit, "cancel the edit"};
}

Done FindType(Place&, Choices& c) {
  static const char* const kTexts[] = {"", "a", "k", "]", "[", "x=1", "中", "absent", "\r\n"};
  const Text text = Pick(c, kTexts);
  driver::TypeText(SearchWindow::编辑框1, text);
  return {Kind::FindType, "find box " + Quoted(text)};
}

Done FindButton(Place&, Choices& c) {
  static const Control kButtons[] = {SearchWindow::查找下一个, SearchWindow::向上, SearchWindow::向下, SearchWindow::取消};
  const int which = c.Below(4);
  driver::AnswerNextMessage(c.Below(2) ? kIdYes : kIdNo);  // start again from the beginning?
  driver::ClickButton(kButtons[which]);
  return {Kind::FindButton, "find button " + ToText(which)};
}

// The window that takes the keyboard: a modal window over the main one.
WindowId ActiveWindow() {
  if (SearchWindow::window.IsOpen()) return kSearchWindow;
  if (AboutWindow::window.IsOpen()) return kAboutWindow;
  return kMainWindow;
}

Done PressKey(Place&, Choices& c) {
  static const Key kKeys[] = {Key::Tab, Key::ShiftTab, Key::Up, Key::Down, Key::Left,
                              Key::Right, Key::Space, Key::Enter, Key::ContextMenu};
  const int which = c.Below(static_cast<int>(std::size(kKeys)));
  const int choice = PopupChoice(c);
  driver::AnswerNextPopup(choice);
  driver::AnswerNextMessage(c.Below(2) ? kIdYes : kIdNo);
  const WindowId window = ActiveWindow();
  // Where Up and Down put the caret in the text view depends on the widths
  // of the glyphs the real control draws; the memory body does not lay the
  // text out, so the bodies are not compared there.
  const bool vertical = kKeys[which] == Key::Up || kKeys[which] == Key::Down;
  if (vertical && window == kMainWindow && driver::FocusedControl(window) == k编辑框1) {
    return {Kind::Key, "key " + ToText(which) + " not pressed in the text view"};
  }
  driver::PressKey(window, kKeys[which]);
  return {Kind::Key, "key " + ToText(which), kKeys[which] == Key::ContextMenu ? choice : 0};
}

Done Escape(Place& place, Choices& c) {
  const WindowId window = ActiveWindow();
  const Text what = window == kMainWindow ? AnswerSavePrompt(place, c) : Text();
  driver::PressEscape(Control(window, 0));
  return {Kind::Escape, "Esc in window " + ToText(window) + what};
}

Done CloseBox(Place& place, Choices& c) {
  const WindowId window = ActiveWindow();
  const Text what = window == kMainWindow ? AnswerSavePrompt(place, c) : Text();
  driver::ClickCloseBox(window);
  return {Kind::CloseBox, "close box of window " + ToText(window) + what};
}

Done Mouse(Place&, Choices& c) {
  const int which = c.Below(5);
  switch (which) {
    case 0: driver::MoveMouse(树型框1); break;
    case 1: driver::MoveMouse(超级列表框1); break;
    case 2: driver::MoveMouse(编辑框1); break;
    case 3: driver::PressMouse(编辑框1); break;
    default: driver::PressMouse(树型框1); break;
  }
  return {Kind::Mouse, "mouse " + ToText(which)};
}

Done ClickTab(Place&, Choices& c) {
  const int page = c.Below(2);
  driver::ClickTab(选择夹1, page);
  return {Kind::ClickTab, "tab " + ToText(page)};
}

Done ClickLogLine(Place&, Choices& c) {
  const int line = c.Below(列表框2.ListItemCount() + 1);
  driver::ClickListItem(列表框2, line);
  return {Kind::ClickLogLine, "log line " + ToText(line)};
}

Done WindowSize(Place&, Choices& c) {
  const int which = c.Below(3);
  if (which == 0) driver::Maximize(kMainWindow);
  if (which == 1) driver::Minimize(kMainWindow);
  if (which == 2) driver::Restore(kMainWindow);
  return {Kind::WindowSize, "size " + ToText(which)};
}

Done Link(Place&, Choices&) {
  driver::ClickButton(超级链接框1);
  return {Kind::Link, "the link"};
}

// The steps, each with its weight: the one table the replay and the fuzz
// target draw from.
struct Entry {
  int weight;
  Done (*run)(Place&, Choices&);
};
const Entry kSteps[] = {
    {6, OpenFile},    {8, ChooseItem},   {3, Shortcut},       {4, Toolbar},     {10, ClickRow},
    {2, PressRow},    {2, ReleaseRow},   {3, DoubleClickRow}, {3, RightClickRow}, {3, ClickCheckBox},
    {2, ClickTreeItem}, {2, KeyTreeItem}, {5, TypeInEdit},    {6, ConfirmEdit}, {2, CancelEdit},
    {3, FindType},    {4, FindButton},   {5, PressKey},       {1, Escape},      {1, CloseBox},
    {2, Mouse},       {1, ClickTab},     {1, ClickLogLine},   {1, WindowSize},  {1, Link},
};

// Escaped so that a record stays one line of stable text.
void Escape(const Text& text, Text* out) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7F || ch == '\\' || ch == '|' || ch == '"') {
      *out += "\\x";
      *out += kHex[b >> 4];
      *out += kHex[b & 0xF];
    } else {
      *out += ch;
    }
  }
}

Text Quoted(const Text& text) {
  Text out = "\"";
  Escape(text, &out);
  return out + "\"";
}

Text Bits(const std::vector<bool>& bits) {
  Text out;
  for (bool b : bits) out += b ? '1' : '0';
  return out;
}

// Paths under the folder as "<dir>/name", whatever the platform writes.
Text Normalised(Text line, const Place& place) {
  Text folder;
  Escape(place.folder, &folder);
  Text separator;
  Escape(place.separator, &separator);
  for (const Text& from : {folder + separator, folder}) {
    const Text to = from == folder ? Text("<dir>") : Text("<dir>/");
    for (std::size_t at = line.find(from); at != Text::npos; at = line.find(from, at + to.size())) {
      line.replace(at, from.size(), to);
    }
  }
  return line;
}

}  // namespace

void Begin() {
  driver::OnUnexpected(&NoteUnexpected);
  driver::Reset();
  CreateEditorState();
  LoadWindow(MainWindowForm());
  driver::Settle();
}

void End() {
  driver::Reset();
  ReleaseEditorState();
}

bool Running() { return MainWindow::window.IsOpen(); }

std::vector<Text> TakeWaitsTooLong() { return std::exchange(WaitsTooLong(), {}); }

Done Step(Place& place, Choices& choices) {
  int total = 0;
  for (const Entry& e : kSteps) total += e.weight;
  int pick = (choices.Byte() * 256 + choices.Byte()) % total;
  const Entry* chosen = &kSteps[0];
  for (const Entry& e : kSteps) {
    if (pick < e.weight) {
      chosen = &e;
      break;
    }
    pick -= e.weight;
  }
  const Done done = chosen->run(place, choices);
  driver::Settle();
  // What a step queued and nothing asked for does not answer a later one.
  driver::ForgetAnswers();
  return done;
}

Text Record(const Place& place) {
  Text out;
  const auto field = [&](const char* name, const Text& value) {
    if (!out.empty()) out += " | ";
    out += name;
    out += ' ';
    out += value;
  };
  if (!Running()) {
    field("main", "closed");
  } else {
    field("title", Quoted(MainWindow::window.Caption()));
    field("modified", ToText(Editor().modified));
    Text rows;
    for (int r = 0; r < 超级列表框1.RowCount(); ++r) {
      rows += Quoted(超级列表框1.GetCellText(r, 0)) + "/" + Quoted(超级列表框1.GetCellText(r, 1)) + "/" +
              ToText(超级列表框1.GetRowChecked(r)) + ";";
    }
    field("rows", rows);
    field("selected", ToText(超级列表框1.SelectedRow()));
    field("editing", ToText(driver::LabelEditRow(超级列表框1)));
    Text tree;
    for (int i = 0; i < 树型框1.TreeItemCount(); ++i) {
      const driver::TreeItemLook look = driver::LookAtTreeItem(树型框1, i);
      tree += Quoted(树型框1.GetTreeItemText(i)) + "/" + ToText(look.parent) + "/" + ToText(look.image) + "/" +
              (look.expanded ? "open" : "shut") + ";";
    }
    field("tree", tree);
    field("tree selected", ToText(树型框1.SelectedItem()));
    field("text", Quoted(编辑框1.Content()));
    field("selection", ToText(编辑框1.SelectionStart()) + "+" + ToText(编辑框1.SelectionLength()));
    Text log;
    for (int i = 0; i < 列表框2.ListItemCount(); ++i) log += Quoted(列表框2.GetListItemText(i)) + ";";
    field("log", log);
    field("status", Quoted(状态条1.PartText(0)) + "/" + Quoted(状态条1.PartText(1)));
    std::vector<bool> menus;
    for (const MenuItem& item : kItems) menus.push_back(item.Disabled());
    field("disabled", Bits(menus));
    std::vector<bool> tools;
    for (int p = 0; p < 10; ++p) tools.push_back(工具条1.ButtonEnabled(p));
    field("buttons", Bits(tools));
    field("page", ToText(选择夹1.CurrentPage()));
    field("focus", ToText(driver::FocusedControl(kMainWindow)));
  }
  if (SearchWindow::window.IsOpen()) {
    field("find", Quoted(SearchWindow::编辑框1.Content()) + "/" + (SearchWindow::向上.Checked() ? "up" : "") +
                      (SearchWindow::向下.Checked() ? "down" : "") + "/" +
                      (SearchWindow::查找下一个.Disabled() ? "off" : "on") + "/" +
                      ToText(driver::FocusedControl(kSearchWindow)));
  }
  if (AboutWindow::window.IsOpen()) field("about", Quoted(AboutWindow::window.Caption()));
  Text shown;
  for (const driver::ShownMessage& m : driver::TakeShownMessages()) {
    shown += Quoted(m.title) + "/" + Quoted(m.text) + "/" + ToText(m.style) + (m.unexpected ? "/unanswered" : "") + ";";
  }
  field("messages", shown);
  Text dialogs;
  for (const driver::ShownDialog& d : driver::TakeShownDialogs()) {
    dialogs += ToText(d.type) + "/" + Quoted(d.title) + "/" + Quoted(d.fileName) + (d.unexpected ? "/unanswered" : "") + ";";
  }
  field("dialogs", dialogs);
  Text started;
  for (const Text& p : driver::TakeStartedPrograms()) started += Quoted(p) + ";";
  for (const Text& a : driver::TakeOpenedAddresses()) started += Quoted(a) + ";";
  field("started", started);
  std::vector<std::pair<Text, Text>> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(place.folder), error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(), Text(std::istreambuf_iterator<char>(in), {}));
  }
  std::sort(files.begin(), files.end());
  Text written;
  for (const auto& [name, bytes] : files) written += Quoted(name) + "=" + Quoted(bytes) + ";";
  field("files", written);
  return Normalised(out, place);
}

}  // namespace session
