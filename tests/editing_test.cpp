// Navigation, item editing, restore and extraction on both bodies, through
// real clicks, label edits, menus and message boxes.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "editor/editor_state.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"
#include "main_window_fixture.h"
#include "scratch_folder.h"

namespace {

using namespace MainWindow;
using Texts = std::vector<Text>;

// Fixture for the editing tests: each test opens a document from its own scratch folder and reads
// the list, the log and the status bar through the helpers below. The driver numbers rows from 0,
// while the status bar and the log entries number them from 1.
class Editing : public MainWindowFixture {
 protected:
  // Writes the bytes as doc.ini in the scratch folder and opens that file. It then takes the
  // dialogs the open showed, so that a test's own checks of dialogs begin empty.
  void Open(const std::string& bytes) {
    OpenFile(scratch.Fixture("doc.ini", bytes));
    driver::TakeShownDialogs();
  }
  // Collects one column's cell text, row by row in list order. Column 0 is the line as shown.
  // Column 1 keeps the text a row had before it was edited: after "新项目" is edited to "k=new",
  // column 1 still holds "新项目".
  static Texts Column(int column) {
    Texts texts;
    for (int r = 0; r < 超级列表框1.RowCount(); ++r) texts.push_back(超级列表框1.GetCellText(r, column));
    return texts;
  }
  // One check state per row, read as 1 for checked and 0 for unchecked, in row order.
  static std::vector<int> Checks() {
    std::vector<int> checks;
    for (int r = 0; r < 超级列表框1.RowCount(); ++r) checks.push_back(超级列表框1.GetRowChecked(r));
    return checks;
  }
  // Needs at least one log entry, because the index is the item count minus one.
  static Text LastLog() { return 列表框2.GetListItemText(列表框2.ListItemCount() - 1); }
  // The body of the last log entry, without its number.
  static Text LastLogBody() {
    const Text entry = LastLog();
    // The cut starts at the first ':' and keeps it, along with the line break. An entry
    // "3:删除选定项x=1\r\n" gives ":删除选定项x=1\r\n".
    return entry.substr(entry.find(':'));
  }
  // Each call takes the messages shown since the last take, so a call whose result is dropped (as
  // in the save cases) clears earlier ones.
  static std::vector<driver::ShownMessage> Messages() { return driver::TakeShownMessages(); }

  // Every Open in a test writes doc.ini to this same folder, overwriting the last one; the save
  // test reads that path back.
  ScratchFolder scratch;
};

TEST_F(Editing, InsertAboveAndBelowTheFirstRow) {
  Open("[a]\nx=1\n");
  // The status bar shows the 0-based row 0 as 第1行.
  driver::ClickRow(超级列表框1, 0);
  EXPECT_EQ(状态条1.PartText(0), "当前选定第1行");

  // Inserting above row 0 puts the new row at index 0 and starts a label edit on it, while the old
  // first row moves down to index 1.
  driver::ChooseMenu(向上插入项);
  EXPECT_TRUE(driver::LabelEditActive(超级列表框1));
  EXPECT_EQ(LastLogBody(), ":在第1行上插入了新项目\r\n");
  EXPECT_EQ(状态条1.PartText(1), "向上插入项");
  driver::ConfirmLabelEdit(超级列表框1, "k=new");
  EXPECT_EQ(Column(0), (Texts{"k=new", "[a]", "x=1"}));
  EXPECT_EQ(Column(1), (Texts{"新项目", "[a]", "x=1"}));
  // Loaded rows come in checked.
  EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 1})) << "a new row is unchecked";
  EXPECT_EQ(超级列表框1.SelectedRow(), 1) << "the old first row stays selected";
  // The entry names the edited row and its text from before the edit.
  EXPECT_EQ(LastLogBody(), ":编辑选定项新项目\r\n");
  // The 0-based index of the row whose edit was confirmed last.
  EXPECT_EQ(Editor().lastEditedRow, 0);
  EXPECT_EQ(Editor().modified, 1);
  EXPECT_TRUE(工具条1.ButtonEnabled(2));

  // Row 0 is now "k=new", so inserting below it puts the new row at index 1.
  driver::ClickRow(超级列表框1, 0);
  driver::ChooseMenu(向下插入项);
  EXPECT_EQ(LastLogBody(), ":在第1行下插入了新项目\r\n") << "rows count from 1";
  driver::ConfirmLabelEdit(超级列表框1, "新项目");  // unchanged
  EXPECT_EQ(Column(0), (Texts{"k=new", "新项目", "[a]", "x=1"}));
  EXPECT_EQ(LastLogBody(), ":编辑选定项新项目\r\n");
  EXPECT_EQ(Editor().lastEditedRow, 1);
}

TEST_F(Editing, InsertBelowGivesAnEmptyDocumentItsFirstLine) {
  // 新建 empties the list, so nothing is selected and the log names row 0.
  driver::ChooseMenu(新建);
  EXPECT_TRUE(driver::ChooseMenu(向下插入项));
  EXPECT_EQ(LastLogBody(), ":在第0行下插入了新项目\r\n");
  driver::ConfirmLabelEdit(超级列表框1, "新项目");
  EXPECT_EQ(Column(0), Texts{"新项目"});
  EXPECT_EQ(Editor().modified, 1) << "an unchanged edit still counts";
  // Once the document has a line, each of these commands is enabled.
  for (const MenuItem& item : {用记事本打开, 保存, 另存为, 恢复到最初, 查找, 提取所有, 提取钩选项, 提取目录树}) {
    EXPECT_FALSE(item.Disabled()) << item.id();
  }
  // Toolbar buttons are addressed by their index.
  for (int p : {2, 3, 5, 6, 7, 9}) EXPECT_TRUE(工具条1.ButtonEnabled(p)) << p;
}

TEST_F(Editing, CommandsWithoutASelectionExplainThemselves) {
  // A delete leaves no row selected and the item commands enabled.
  Open("[a]\nx=1\ny=2\n");
  // Deleting row 2 leaves no row selected.
  driver::ClickRow(超级列表框1, 2);
  driver::ChooseMenu(删除选定项);
  // Cleared so that the final check proves no refused command set the flag.
  Editor().modified = 0;
  struct Case {
    MenuItem item;
    Text message;
  };
  // Enabled by hand so that its refusal message is reached even though no row was edited.
  恢复当前编辑项.SetDisabled(false);
  for (const Case& c : {Case{向上插入项, "请选则需要插入的位置"}, Case{向下插入项, "请选则需要插入的位置"},
                        Case{编辑选定项, "请选则需要插入的位置"}, Case{删除选定项, "请选则需要删除的项目"},
                        Case{恢复当前编辑项, "请选择需要恢复项目!"}}) {
    const int entries = 列表框2.ListItemCount();
    // The answer is queued before the command, so the message box it shows returns at once.
    driver::AnswerNextMessage(kIdOk);
    EXPECT_TRUE(driver::ChooseMenu(c.item));
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.message);
    EXPECT_EQ(shown[0].style, 0);
    EXPECT_EQ(shown[0].title, "信息：");
    EXPECT_EQ(列表框2.ListItemCount(), entries) << "a refused command writes no entry";
  }
  EXPECT_EQ(Editor().modified, 0);
  // Only the delete changed the rows; "y=2" is gone.
  EXPECT_EQ(Column(0), (Texts{"[a]", "x=1"}));
}

TEST_F(Editing, DeleteTheSelectedRow) {
  Open("[a]\nx=1\n");
  driver::ClickRow(超级列表框1, 1);
  // The entry names the text of the deleted row.
  driver::ChooseMenu(删除选定项);
  EXPECT_EQ(Column(0), Texts{"[a]"});
  EXPECT_EQ(LastLogBody(), ":删除选定项x=1\r\n");
  EXPECT_EQ(状态条1.PartText(1), "删除选定项");
  EXPECT_EQ(Editor().modified, 1);
  // Queued for the refusal message the second delete shows.
  driver::AnswerNextMessage(kIdOk);
  driver::ChooseMenu(删除选定项);
  EXPECT_EQ(Messages().size(), 1u) << "no row is selected after a delete";
}

TEST_F(Editing, TreeNodesSelectTheRowWithTheSameIndex) {
  Open("[a]\nx=1\ny=2\nz=3\n[b]\n");
  // Inserting above row 3 shifts "z=3" to row 4 in the list, but the tree still holds the lines as
  // loaded.
  driver::ClickRow(超级列表框1, 3);
  driver::ChooseMenu(向上插入项);
  driver::ConfirmLabelEdit(超级列表框1, "w=0");
  // The tree node selects the row by its index, not by its text.
  driver::ClickTreeItem(树型框1, 3);
  EXPECT_EQ(超级列表框1.SelectedRow(), 3);
  EXPECT_EQ(超级列表框1.GetCellText(3, 0), "w=0") << "the inserted row, not node 3's line";
  EXPECT_EQ(树型框1.GetTreeItemText(3), "z=3");
}

TEST_F(Editing, ClicksOnTheListAndItsEmptyArea) {
  driver::ChooseMenu(新建);
  // Page 1 is shown first, so a later check of page 1 proves the click did not switch pages.
  选择夹1.SetCurrentPage(1);
  const Text pane0 = 状态条1.PartText(0);
  const Text pane1 = 状态条1.PartText(1);
  // Row -1 stands for the empty area below the rows.
  driver::ClickRow(超级列表框1, -1);
  EXPECT_EQ(状态条1.PartText(0), pane0);
  EXPECT_EQ(状态条1.PartText(1), pane1);
  EXPECT_EQ(选择夹1.CurrentPage(), 1) << "an empty list does not switch the page";

  Open("[a]\nx=1\n");
  // A click on the empty area of a non-empty list clears the selection and disables the item
  // commands.
  driver::ClickRow(超级列表框1, -1);
  EXPECT_TRUE(向上插入项.Disabled());
  EXPECT_TRUE(删除选定项.Disabled());
  driver::ClickRow(超级列表框1, 1);
  EXPECT_FALSE(向上插入项.Disabled());
  EXPECT_FALSE(删除选定项.Disabled());
  EXPECT_EQ(状态条1.PartText(0), "当前选定第2行");
  EXPECT_EQ(状态条1.PartText(1), "列表项;双击,编辑项目,文本定位到相应行");
  EXPECT_EQ(选择夹1.CurrentPage(), 0);
}

TEST_F(Editing, MouseUpRendersOnlyWhileModifiedAndFindsTheRowsOwnLine) {
  // INI files repeat keys across sections.
  Open("[a]\nenabled=1\n[b]\nenabled=1\n");
  // The text view holds the rows in order: a double click finds row 3's
  // own line, not the first enabled=1.
  driver::DoubleClickRow(超级列表框1, 3);
  // In "[a]\r\nenabled=1\r\n[b]\r\nenabled=1\r\n", row 3 begins after 5 + 11 + 5 = 21 bytes.
  // "enabled=1" is 9 bytes long.
  EXPECT_EQ(编辑框1.SelectionStart(), 21);
  EXPECT_EQ(编辑框1.SelectionLength(), 9);
  driver::DoubleClickRow(超级列表框1, 1);
  // Row 1 begins after "[a]\r\n", at 5.
  EXPECT_EQ(编辑框1.SelectionStart(), 5);

  // Row 2 is "[b]".
  driver::ClickRowCheckBox(超级列表框1, 2);  // uncheck [b]
  driver::ClickToolButton(工具条1, 6);      // extract the checked lines
  const Text checked = "[a]\r\nenabled=1\r\nenabled=1\r\n";
  EXPECT_EQ(编辑框1.Content(), checked);
  // Nothing was modified, so releasing the mouse does not rebuild the text view.
  driver::ClickRow(超级列表框1, 3);
  EXPECT_EQ(编辑框1.Content(), checked) << "not modified: the extraction stays";
  // Something else than the rows: the first place the text occurs.
  driver::DoubleClickRow(超级列表框1, 3);
  // The extracted text has no "[b]" line, so the search finds the first "enabled=1", at 5.
  EXPECT_EQ(编辑框1.SelectionStart(), 5);

  driver::ClickRow(超级列表框1, 3);
  driver::ChooseMenu(编辑选定项);
  // An unchanged edit still sets the modified flag, so the next mouse release rebuilds the view.
  driver::ConfirmLabelEdit(超级列表框1, "enabled=1");
  driver::ClickRow(超级列表框1, 0);
  EXPECT_EQ(编辑框1.Content(), "[a]\r\nenabled=1\r\n[b]\r\nenabled=1\r\n") << "modified: re-rendered";
  EXPECT_EQ(编辑框1.SelectionStart(), 21) << "the row edited last, on its own line";
  EXPECT_EQ(编辑框1.SelectionLength(), 9);
}

TEST_F(Editing, RestoreCommands) {
  // The trailing empty line loads as a third row, "".
  Open("[a]\nx=1\n\n");
  driver::ClickRow(超级列表框1, 1);
  driver::ChooseMenu(向上插入项);
  driver::ConfirmLabelEdit(超级列表框1, "y=2");
  EXPECT_EQ(Column(0), (Texts{"[a]", "y=2", "x=1", ""}));
  driver::ClickRow(超级列表框1, 1);
  // Row 1 is the inserted row now holding "y=2". Its column 1 still holds the placeholder, and
  // that is what it goes back to.
  driver::ChooseMenu(恢复当前编辑项);
  EXPECT_EQ(超级列表框1.GetCellText(1, 0), "新项目") << "an inserted row goes back to its placeholder";
  EXPECT_EQ(LastLogBody(), ":恢复当前编辑项新项目\r\n");
  driver::AnswerNextMessage(kIdOk);
  // Row 1 counts as unedited after its restore, so a second restore is refused.
  driver::ChooseMenu(恢复当前编辑项);
  EXPECT_EQ(Messages()[0].text, "当前项目未经过编辑,请选择编辑过得项目");

  // Edit row 0, uncheck row 2, delete row 3.
  driver::ClickRow(超级列表框1, 0);
  driver::ChooseMenu(编辑选定项);
  driver::ConfirmLabelEdit(超级列表框1, "[z]");
  // Row 2 is "x=1".
  driver::ClickRowCheckBox(超级列表框1, 2);
  driver::ClickRow(超级列表框1, 3);
  // Row 3 is the empty line loaded from the file.
  driver::ChooseMenu(删除选定项);
  const int entries = 列表框2.ListItemCount();
  driver::AnswerNextMessage(kIdCancel);
  driver::ChooseMenu(恢复所有编辑项);
  // With Cancel, the rows stay as edited: "[z]" kept, the empty row gone.
  EXPECT_EQ(Column(0), (Texts{"[z]", "新项目", "x=1"}));
  EXPECT_EQ(列表框2.ListItemCount(), entries) << "Cancel writes nothing";
  const auto asked = Messages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "真的要恢复所有修改吗?");
  EXPECT_EQ(asked[0].style, 33);
  EXPECT_EQ(asked[0].title, "询问");
  driver::AnswerNextMessage(kIdOk);
  driver::ChooseMenu(恢复所有编辑项);
  // 恢复所有编辑项 puts each row's column 1 back into column 0.
  EXPECT_EQ(Column(0), (Texts{"[a]", "新项目", "x=1"})) << "inserted rows stay, deleted ones stay gone";
  // Check marks are not restored: the inserted row and "x=1" stay unchecked.
  EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 0}));

  driver::ChooseMenu(恢复到最初);
  // 恢复到最初 rebuilds the list from the loaded lines, so the deleted empty row returns and the
  // inserted one goes.
  EXPECT_EQ(Column(0), (Texts{"[a]", "x=1", ""}));
  EXPECT_EQ(Column(1), (Texts{"[a]", "x=1", ""}));
  // The empty line loads unchecked, unlike the others.
  EXPECT_EQ(Checks(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(编辑框1.Content(), "[a]\r\nx=1\r\n\r\n");
  EXPECT_EQ(LastLogBody(), ":恢复到最初状态\r\n");
  EXPECT_EQ(Editor().modified, 1) << "restoring to the initial state keeps the flag";
}

TEST_F(Editing, Extractions) {
  Open("a\nb\nc\n");
  // Row 1 is "b".
  driver::ClickRowCheckBox(超级列表框1, 1);
  driver::ChooseMenu(提取钩选项);
  EXPECT_EQ(编辑框1.Content(), "a\r\nc\r\n");
  EXPECT_EQ(状态条1.PartText(1), "提取钩选项");
  EXPECT_EQ(LastLogBody(), ":提取钩选项\r\n");

  driver::ClickRow(超级列表框1, 0);
  driver::ChooseMenu(编辑选定项);
  driver::ConfirmLabelEdit(超级列表框1, "A");
  driver::ClickRow(超级列表框1, 2);
  driver::ChooseMenu(删除选定项);
  // Button 5 extracts every current row, checked or not: the edited "A" appears, and the deleted
  // "c" does not.
  driver::ClickToolButton(工具条1, 5);
  EXPECT_EQ(编辑框1.Content(), "A\r\nb\r\n");
  // Button 7 extracts from the tree, which still has "a" and "c".
  driver::ClickToolButton(工具条1, 7);
  EXPECT_EQ(编辑框1.Content(), "a\r\nb\r\nc\r\n") << "the tree keeps the lines as loaded";
  EXPECT_EQ(LastLogBody(), ":提取目录树\r\n");
}

TEST_F(Editing, ALogLineGoesToTheStatusLineWithItsLineBreak) {
  Open("k=v\n");
  // Page 1 of 选择夹1 holds the log list.
  driver::ClickTab(选择夹1, 1);
  driver::ClickListItem(列表框2, 0);
  EXPECT_EQ(状态条1.PartText(1), 列表框2.GetListItemText(0));
  EXPECT_EQ(RightPart(状态条1.PartText(1), 2), "\r\n");
}

TEST_F(Editing, TheContextMenuIsTheEditMenuInItsCurrentStates) {
  Open("k=v\n");
  driver::ClickRow(超级列表框1, 0);
  // Answering 0 closes the popup without choosing a command.
  driver::AnswerNextPopup(0);
  driver::RightClickRow(超级列表框1, 0);
  EXPECT_EQ(driver::LastPopupMenu(), k编辑菜单);
  const std::vector<bool> states = driver::LastPopupDisabledStates();
  auto disabled = [](const MenuItem& item) { return item.Disabled(); };
  // The order follows the edit menu. The two separator lines are expected to report as not
  // disabled.
  const std::vector<bool> menuBar = {disabled(向上插入项),   disabled(向下插入项),   disabled(编辑选定项),
                                     false /* line */,       disabled(恢复当前编辑项), disabled(恢复所有编辑项),
                                     disabled(恢复到最初),   false /* line */,       disabled(删除选定项)};
  EXPECT_EQ(states, menuBar);
  // Choosing delete from the popup removes the only row.
  driver::AnswerNextPopup(k删除选定项);
  driver::RightClickRow(超级列表框1, 0);
  EXPECT_EQ(超级列表框1.RowCount(), 0);
}

TEST_F(Editing, AMenuCommandChosenDuringAnEditEndsItFirstOnItsOwnRow) {
  Open("[a]\nx=1\ny=2\n");
  // After 向下插入项 the new row is edited while the row above it stays
  // selected: 删除选定项 first ends the edit on the new row, then deletes
  // the selected one.
  driver::ClickRow(超级列表框1, 1);
  // The new row is inserted at index 2 and edited, while row 1 ("x=1") stays selected.
  driver::ChooseMenu(向下插入项);
  // The text is typed but not confirmed.
  driver::TypeInLabelEdit(超级列表框1, "k=new");
  driver::ChooseMenu(删除选定项);
  EXPECT_FALSE(driver::LabelEditActive(超级列表框1));
  EXPECT_EQ(Column(0), (Texts{"[a]", "k=new", "y=2"}));
  EXPECT_EQ(Column(1), (Texts{"[a]", "新项目", "y=2"}));
  // The entry before the last one is the edit. substr(1) drops the entry number, which gives
  // ":..." only while that number is one digit.
  EXPECT_EQ(列表框2.GetListItemText(列表框2.ListItemCount() - 2).substr(1), ":编辑选定项新项目\r\n");
  EXPECT_EQ(LastLogBody(), ":删除选定项x=1\r\n");
  // Index 2 is where the row was when its edit was confirmed; the delete that follows does not
  // shift it.
  EXPECT_EQ(Editor().lastEditedRow, 2);

  // 向上插入项 while the selected row is edited: the edit ends on its row,
  // then the new row above it is edited.
  driver::ClickRow(超级列表框1, 2);
  driver::ChooseMenu(编辑选定项);
  driver::TypeInLabelEdit(超级列表框1, "y=9");
  driver::ChooseMenu(向上插入项);
  EXPECT_EQ(Column(0), (Texts{"[a]", "k=new", "新项目", "y=9"}));
  // The typed "y=9" is confirmed first, and the new row then goes in above it at index 2, logged
  // as 第3行.
  EXPECT_EQ(LastLogBody(), ":在第3行上插入了新项目\r\n");
  // The edit's entry names "y=2", the text the row had before the edit.
  EXPECT_EQ(列表框2.GetListItemText(列表框2.ListItemCount() - 2).substr(1), ":编辑选定项y=2\r\n");
  driver::ConfirmLabelEdit(超级列表框1, "z=0");
  EXPECT_EQ(Column(0), (Texts{"[a]", "k=new", "z=0", "y=9"}));

  // The edited row deleted, or every row replaced: what was typed is
  // confirmed first, so the command acts on the line the user saw.
  driver::ClickRow(超级列表框1, 3);
  driver::ChooseMenu(编辑选定项);
  driver::TypeInLabelEdit(超级列表框1, "typed");
  driver::ChooseMenu(删除选定项);
  EXPECT_FALSE(driver::LabelEditActive(超级列表框1));
  // The entry names the typed text, so the edit was confirmed before the row was deleted.
  EXPECT_EQ(LastLogBody(), ":删除选定项typed\r\n");
  driver::ClickRow(超级列表框1, 0);
  driver::ChooseMenu(编辑选定项);
  driver::TypeInLabelEdit(超级列表框1, "again");
  const int entries = 列表框2.ListItemCount();
  // The pending edit is confirmed and logged first, and then the restore is logged.
  driver::ChooseMenu(恢复到最初);
  EXPECT_FALSE(driver::LabelEditActive(超级列表框1));
  EXPECT_EQ(Column(0), (Texts{"[a]", "x=1", "y=2"}));
  EXPECT_EQ(列表框2.ListItemCount(), entries + 2) << "the edit's entry, then the restore's";
}

TEST_F(Editing, SaveWritesTheRowsWhenTheyChangedSinceTheTextViewWasBuilt) {
  // Done with the keyboard, or with menu commands after the last click:
  // no release of the mouse over the list re-rendered the text view.
  const struct {
    const char* name;
    // Captureless lambdas, which convert to this function pointer.
    void (*steps)();
    // The expected file bytes, with CRLF line breaks as the text view holds them.
    const char* saved;
  } cases[] = {
      {"an edit confirmed with Enter",
       [] {
         driver::ClickRow(超级列表框1, 1);
         driver::ChooseMenu(编辑选定项);
         driver::ConfirmLabelEdit(超级列表框1, "x=9");
       },
       "[a]\r\nx=9\r\ny=2\r\n"},
      {"a row inserted",
       [] {
         driver::ClickRow(超级列表框1, 0);
         driver::ChooseMenu(向下插入项);
         driver::ConfirmLabelEdit(超级列表框1, "k=1");
       },
       "[a]\r\nk=1\r\nx=1\r\ny=2\r\n"},
      {"a row deleted",
       [] {
         driver::ClickRow(超级列表框1, 2);
         driver::ChooseMenu(删除选定项);
       },
       "[a]\r\nx=1\r\n"},
      {"every row restored after the view showed the edit",
       [] {
         driver::ClickRow(超级列表框1, 1);
         driver::ChooseMenu(编辑选定项);
         driver::ConfirmLabelEdit(超级列表框1, "x=9");
         // The mouse release on row 2 rebuilds the view with "x=9" before the restore.
         driver::ClickRow(超级列表框1, 2);
         driver::AnswerNextMessage(kIdOk);
         // The confirmation question is answered with OK.
         driver::ChooseMenu(恢复所有编辑项);
       },
       "[a]\r\nx=1\r\ny=2\r\n"},
      {"an extraction after the last change, saved as it is",
       [] {
         driver::ClickRow(超级列表框1, 1);
         driver::ChooseMenu(编辑选定项);
         driver::ConfirmLabelEdit(超级列表框1, "x=9");
         driver::ClickRowCheckBox(超级列表框1, 2);
         // The extraction leaves out the unchecked "y=2", and the save writes the view as
         // extracted.
         driver::ChooseMenu(提取钩选项);
       },
       "[a]\r\nx=9\r\n"},
  };
  for (const auto& c : cases) {
    // Reopening overwrites doc.ini, so each case starts from the same three lines.
    Open("[a]\nx=1\ny=2\n");
    c.steps();
    // Drops any messages the steps showed.
    Messages();
    driver::PressShortcut(kMainWindow, 'S');
    // The file and the view hold the same bytes, and the save clears the flag.
    EXPECT_EQ(ScratchFolder::Contents(scratch.PathOf("doc.ini")), c.saved) << c.name;
    EXPECT_EQ(编辑框1.Content(), c.saved) << c.name;
    EXPECT_EQ(Editor().modified, 0) << c.name;
  }
}

TEST_F(Editing, AnEmptyListCanAlwaysGetItsFirstLine) {
  driver::ChooseMenu(新建);
  driver::ClickRow(超级列表框1, -1);
  // On an empty list, inserting below is the only item command left enabled.
  EXPECT_FALSE(向下插入项.Disabled());
  EXPECT_TRUE(向上插入项.Disabled());
  EXPECT_TRUE(删除选定项.Disabled());
  ASSERT_TRUE(driver::ChooseMenu(向下插入项));
  driver::ConfirmLabelEdit(超级列表框1, "[first]");
  EXPECT_EQ(Column(0), Texts{"[first]"});

  // Its last line deleted, a list is empty again.
  driver::ClickRow(超级列表框1, 0);
  driver::ChooseMenu(删除选定项);
  // Deleting the only row leaves the list empty again.
  driver::ClickRow(超级列表框1, -1);
  EXPECT_TRUE(driver::ChooseMenu(向下插入项));
  // Cancelling the edit keeps the inserted row with its placeholder text.
  driver::CancelLabelEdit(超级列表框1);
  EXPECT_EQ(Column(0), Texts{"新项目"});
}

TEST_F(Editing, ABuiltTextIsShownWithABareCaretAfterItsFirstByte) {
  Open("[a]\nx=1\n");
  // An edit, unchanged, makes 恢复到最初 available.
  driver::ClickRow(超级列表框1, 1);
  driver::ChooseMenu(编辑选定项);
  // The text stays "x=1", but the modified flag is set anyway.
  driver::ConfirmLabelEdit(超级列表框1, "x=1");
  const struct {
    const char* name;
    MenuItem command;
  } cases[] = {{"提取所有", 提取所有}, {"提取钩选项", 提取钩选项}, {"提取目录树", 提取目录树}, {"恢复到最初", 恢复到最初}};
  for (const auto& c : cases) {
    // The double click selects "x=1", which is 3 bytes long.
    driver::DoubleClickRow(超级列表框1, 1);  // x=1 highlighted
    ASSERT_EQ(编辑框1.SelectionLength(), 3) << c.name;
    ASSERT_TRUE(driver::ChooseMenu(c.command)) << c.name;
    // The rebuilt text collapses the selection to a caret at offset 1.
    EXPECT_EQ(编辑框1.SelectionStart(), 1) << c.name;
    EXPECT_EQ(编辑框1.SelectionLength(), 0) << c.name;
  }
  driver::DoubleClickRow(超级列表框1, 1);
  // The document is modified, so opening another one asks about saving first; No answers it.
  driver::AnswerNextMessage(kIdNo);  // not saved
  Open("[b]\ny=2\n");
  EXPECT_EQ(编辑框1.Content(), "[b]\r\ny=2\r\n");
  EXPECT_EQ(编辑框1.SelectionStart(), 1) << "open";
  EXPECT_EQ(编辑框1.SelectionLength(), 0) << "open";
}

TEST_F(Editing, TheMainWindowIsUsedFromTheKeyboard) {
  using driver::Key;
  // While the list is empty, focus starts on the tree.
  EXPECT_EQ(driver::FocusedControl(kMainWindow), k树型框1) << "while the list is empty, the tree";
  Open("[a]\nx=1\n");
  EXPECT_EQ(driver::FocusedControl(kMainWindow), k树型框1) << "back where it was after the dialog";
  // Tab goes from the tree to the list, then to the edit box, then back to the tree.
  for (int expected : {k超级列表框1, k编辑框1, k树型框1}) {
    driver::PressKey(kMainWindow, Key::Tab);
    EXPECT_EQ(driver::FocusedControl(kMainWindow), expected);
  }
  driver::ClickTab(选择夹1, 1);
  // With page 1 shown, Shift+Tab from the tree reaches the log list rather than the edit box.
  driver::PressKey(kMainWindow, Key::ShiftTab);
  EXPECT_EQ(driver::FocusedControl(kMainWindow), k列表框2) << "the page shown: the log";
  driver::PressKey(kMainWindow, Key::ShiftTab);
  EXPECT_EQ(driver::FocusedControl(kMainWindow), k超级列表框1);

  // A row reached with the arrow keys counts as clicked: its number shows
  // and the item commands come on. The menu key opens the 编辑(&E) menu, as
  // the right button does.
  driver::KeyTreeItem(树型框1, 1);
  driver::PressKey(kMainWindow, Key::Tab);
  // Up moves from row 1 to row 0.
  driver::PressKey(kMainWindow, Key::Up);
  EXPECT_EQ(超级列表框1.SelectedRow(), 0);
  driver::PressKey(kMainWindow, Key::Down);
  EXPECT_EQ(超级列表框1.SelectedRow(), 1);
  EXPECT_EQ(状态条1.PartText(0), "当前选定第2行");
  EXPECT_FALSE(编辑选定项.Disabled());
  // The popup is answered with 编辑选定项, so the menu key starts the label edit on the selected row 1.
  driver::AnswerNextPopup(k编辑选定项);
  driver::PressKey(kMainWindow, Key::ContextMenu);
  EXPECT_EQ(driver::LastPopupMenu(), k编辑菜单);
  EXPECT_EQ(driver::LabelEditRow(超级列表框1), 1);
  driver::PressKey(kMainWindow, Key::Enter);
  EXPECT_FALSE(driver::LabelEditActive(超级列表框1)) << "Enter ends the edit";
  // Enter confirms the unchanged text, and the entry names "x=1".
  EXPECT_EQ(LastLogBody(), ":编辑选定项x=1\r\n");
}

}  // namespace
