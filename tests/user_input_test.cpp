// What the controls do with a person's mouse and keys, where the two bodies
// once disagreed (found by replaying random sessions on both): the order of
// a right click and the command its menu chooses, a press held on the list,
// the arrows in the tree, the log and an edit box, and a minimised window.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "scratch_folder.h"

namespace {

using namespace MainWindow;
using driver::Key;

class UserInput : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    OpenFile(scratch_.Fixture("input.ini", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"));
  }
  ScratchFolder scratch_;
};

TEST_F(UserInput, ARightClickSelectsItsRowBeforeTheCommandItsMenuChooses) {
  driver::AnswerNextPopup(k向下插入项);
  driver::RightClickRow(超级列表框1, 1);
  ASSERT_EQ(超级列表框1.RowCount(), 5);
  EXPECT_EQ(超级列表框1.GetCellText(2, 0), "新项目");  // below the row clicked, no question
  EXPECT_EQ(driver::LabelEditRow(超级列表框1), 2);     // and still being edited
  driver::ConfirmLabelEdit(超级列表框1, "z=3");
  EXPECT_EQ(超级列表框1.GetCellText(2, 0), "z=3");

  // On the empty area the selection goes.
  driver::AnswerNextPopup(0);
  driver::RightClickRow(超级列表框1, -1);
  EXPECT_EQ(超级列表框1.SelectedRow(), -1);
}

TEST_F(UserInput, AMenuItemDisabledWhileTheMenuIsUpIsNotChosen) {
  driver::ClickRow(超级列表框1, 0);
  driver::ChooseMenu(编辑选定项);
  ASSERT_TRUE(恢复当前编辑项.Disabled());
  // The right press on another row ends the edit, which enables
  // 恢复当前编辑项, but only after the menu was shown without it: nothing
  // runs (a question about a row not edited would fail the test as
  // unexpected).
  driver::AnswerNextPopup(k恢复当前编辑项);
  driver::RightClickRow(超级列表框1, 1);
  EXPECT_EQ(driver::LabelEditRow(超级列表框1), -1);
  EXPECT_FALSE(恢复当前编辑项.Disabled());
}

TEST_F(UserInput, TheNewRowsEditFieldKeepsARightClickAndTheMenuKeyToItself) {
  // A new document, and 向下插入项 on its empty list: the new row is
  // edited. Over the field, the right button and the menu key bring up the
  // field's own menu, which goes again; the 编辑(&E) menu does not come,
  // and its answer changes nothing.
  driver::ChooseMenu(新建);
  driver::ChooseMenu(向下插入项);
  ASSERT_EQ(driver::LabelEditRow(超级列表框1), 0);
  const int logLines = 列表框2.ListItemCount();
  driver::AnswerNextPopup(k删除选定项);
  driver::RightClickRow(超级列表框1, 0);
  driver::AnswerNextPopup(k向上插入项);
  driver::PressKey(kMainWindow, Key::ContextMenu);
  EXPECT_EQ(driver::LastPopupMenu(), driver::kControlsOwnMenu);
  EXPECT_EQ(超级列表框1.RowCount(), 1);
  EXPECT_EQ(driver::LabelEditRow(超级列表框1), 0);
  EXPECT_EQ(列表框2.ListItemCount(), logLines);
  driver::ForgetAnswers();
  driver::ConfirmLabelEdit(超级列表框1, "x=1");
  EXPECT_EQ(超级列表框1.GetCellText(0, 0), "x=1");
}

TEST_F(UserInput, APressHeldOnTheListEndsAsAClickWhereItIsReleased) {
  driver::PressRow(超级列表框1, 1);
  EXPECT_NE(状态条1.PartText(0), "当前选定第2行");  // no click yet
  driver::ReleaseRow(超级列表框1, 3);
  EXPECT_EQ(超级列表框1.SelectedRow(), 1);
  EXPECT_EQ(状态条1.PartText(0), "当前选定第2行");
}

TEST_F(UserInput, TheArrowsMoveThroughTheTreeAndOpenAndCloseItsItems) {
  driver::ClickTreeItem(树型框1, 0);
  struct Case {
    Key key;
    int selected;
    bool secondOpen;
  };
  // After Open the first section is open, the second closed.
  const Case kCases[] = {
      {Key::Down, 1, false}, {Key::Down, 2, false}, {Key::Down, 2, false}, {Key::Right, 2, true},
      {Key::Right, 3, true}, {Key::Left, 2, true},  {Key::Left, 2, false}, {Key::Up, 1, false},
  };
  for (const Case& c : kCases) {
    driver::PressKey(kMainWindow, c.key);
    EXPECT_EQ(树型框1.SelectedItem(), c.selected) << "after key " << static_cast<int>(c.key);
    EXPECT_EQ(超级列表框1.SelectedRow(), c.selected);
    EXPECT_EQ(driver::LookAtTreeItem(树型框1, 2).expanded, c.secondOpen) << "after key " << static_cast<int>(c.key);
  }
  // A hidden item clicked is shown first.
  driver::PressKey(kMainWindow, Key::Up);  // to the first section
  driver::PressKey(kMainWindow, Key::Left);
  EXPECT_FALSE(driver::LookAtTreeItem(树型框1, 0).expanded);
  driver::ClickTreeItem(树型框1, 1);
  EXPECT_EQ(树型框1.SelectedItem(), 1);
  EXPECT_TRUE(driver::LookAtTreeItem(树型框1, 0).expanded);
}

TEST_F(UserInput, TheArrowsMoveTheLogsSelectionAndAnEditBoxsCaret) {
  driver::ClickTab(选择夹1, 1);
  driver::ClickListItem(列表框2, 0);
  driver::PressKey(kMainWindow, Key::Down);
  EXPECT_EQ(列表框2.CurrentSelection(), 0);  // the only line: it stays, and is reported again
  EXPECT_EQ(状态条1.PartText(1), 列表框2.GetListItemText(0));

  driver::ChooseMenu(查找);
  driver::TypeText(SearchWindow::编辑框1, "中a");
  const auto caret = [] { return SearchWindow::编辑框1.SelectionStart(); };
  EXPECT_EQ(caret(), 3);
  driver::PressKey(kSearchWindow, Key::Left);
  EXPECT_EQ(caret(), 2);
  driver::PressKey(kSearchWindow, Key::Up);  // in a one-line box, Up is Left
  EXPECT_EQ(caret(), 0);
  driver::PressKey(kSearchWindow, Key::Right);
  EXPECT_EQ(caret(), 2);
  driver::PressKey(kSearchWindow, Key::Space);
  EXPECT_EQ(SearchWindow::编辑框1.Content(), "中 a");
  EXPECT_FALSE(SearchWindow::查找下一个.Disabled());
}

TEST_F(UserInput, AMinimisedWindowTakesNoInputUntilItIsRestored) {
  driver::ClickRow(超级列表框1, 1);
  driver::Minimize(kMainWindow);
  EXPECT_EQ(driver::FocusedControl(kMainWindow), 0);
  driver::ClickRow(超级列表框1, 3);
  EXPECT_FALSE(driver::ChooseMenu(向下插入项));
  EXPECT_EQ(超级列表框1.SelectedRow(), 1);
  EXPECT_EQ(超级列表框1.RowCount(), 4);
  driver::Restore(kMainWindow);
  EXPECT_EQ(driver::FocusedControl(kMainWindow), k超级列表框1) << "the focus comes back where it was";
  driver::ClickRow(超级列表框1, 3);
  EXPECT_EQ(超级列表框1.SelectedRow(), 3);
  EXPECT_EQ(driver::FocusedControl(kMainWindow), k超级列表框1);
}

}  // namespace
