// The find window and the about window on both bodies.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/editor_state.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"
#include "main_window_fixture.h"
#include "scratch_folder.h"

namespace {

using namespace SearchWindow;
// The main window's text view: each click on 查找下一个 leaves the match selected there, and Next reads
// that selection back.
const EditBox& textView = MainWindow::编辑框1;

// Each test starts from the main window with a document open, so 查找 is available. Its files go in
// a scratch folder named after the running test.
class Windows : public MainWindowFixture {
 protected:
  void SetUp() override {
    // The base set-up runs first because OpenFile needs the main window it creates.
    MainWindowFixture::SetUp();
    // A document makes 查找 available.
    OpenFile(scratch.Fixture("doc.ini", "k=v\n"));
  }
  static void OpenFind() {
    driver::PressShortcut(kMainWindow, 'F');
    ASSERT_TRUE(window.IsOpen());
  }
  // One click on 查找下一个; the selection it leaves as {start, length}.
  static std::pair<int, int> Next() {
    // Start and length come back as one pair, so a single EXPECT_EQ checks both. Both are counted
    // in bytes of the document.
    driver::ClickButton(查找下一个);
    return {textView.SelectionStart(), textView.SelectionLength()};
  }

  ScratchFolder scratch;
};

TEST_F(Windows, TheFindWindowRemembersOnlyWhatWasSearched) {
  OpenFind();
  EXPECT_EQ(编辑框1.Content(), "");
  EXPECT_TRUE(查找下一个.Disabled());
  EXPECT_TRUE(向下.Checked());
  EXPECT_FALSE(向上.Checked());
  driver::TypeText(编辑框1, "k");
  EXPECT_FALSE(查找下一个.Disabled());
  // Emptying the box disables 查找下一个 again. The button follows the box's content, not whether
  // anything was ever typed.
  driver::TypeText(编辑框1, "");
  EXPECT_TRUE(查找下一个.Disabled());

  // While it is open the main window's menus, toolbar and shortcuts do nothing.
  EXPECT_FALSE(driver::ChooseMenu(MainWindow::新建));
  driver::PressShortcut(kMainWindow, 'N');
  driver::ClickToolButton(MainWindow::工具条1, 0);
  // An unchanged file path shows that 新建 did nothing from the menu, the shortcut or tool button 0.
  EXPECT_EQ(Editor().filePath, scratch.PathOf("doc.ini"));

  driver::TypeText(编辑框1, "v");
  // In "k=v\n" the v is at byte 2, with length 1.
  EXPECT_EQ(Next(), (std::pair{2, 1}));
  driver::PressEscape(编辑框1);
  // Settle lets the window finish closing before IsOpen is checked.
  driver::Settle();
  EXPECT_FALSE(window.IsOpen());

  OpenFind();
  EXPECT_EQ(编辑框1.Content(), "v");
  EXPECT_EQ(编辑框1.SelectionStart(), 0);
  EXPECT_EQ(编辑框1.SelectionLength(), 1) << "wholly selected, so typing replaces it";
  EXPECT_FALSE(查找下一个.Disabled());
  // This text is typed but never searched, then cancelled. Only "v", which was searched, comes
  // back at the next opening.
  driver::TypeText(编辑框1, "abandoned");
  driver::ClickButton(取消);
  driver::Settle();
  OpenFind();
  EXPECT_EQ(编辑框1.Content(), "v");
  driver::ClickCloseBox(kSearchWindow);
  driver::Settle();
  EXPECT_FALSE(window.IsOpen());
}

TEST_F(Windows, DownwardSearchWrapsToTheVeryFirstByte) {
  textView.SetContent("abc abc");
  OpenFind();
  driver::TypeText(编辑框1, "abc");
  EXPECT_EQ(Next(), (std::pair{0, 3}));
  EXPECT_EQ(Next(), (std::pair{4, 3}));
  // "abc abc" has no match after byte 7, so the third click asks. The Yes queued here restarts
  // from byte 0.
  driver::AnswerNextMessage(kIdYes);
  EXPECT_EQ(Next(), (std::pair{0, 3})) << "from the first byte after Yes";
  const auto asked = driver::TakeShownMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "文本:abc未找到!是否从头找起?");
  EXPECT_EQ(asked[0].style, 68);
  EXPECT_EQ(asked[0].title, "查找失败");
  EXPECT_EQ(Editor().searchText, "abc");

  driver::TypeText(编辑框1, "xyz");
  // "xyz" is found nowhere. Answering No keeps the {0, 3} selection from the last match.
  driver::AnswerNextMessage(kIdNo);
  EXPECT_EQ(Next(), (std::pair{0, 3})) << "No leaves the selection";
}

TEST_F(Windows, ReopeningTheFindWindowSearchesFromTheVeryFirstByte) {
  textView.SetContent("xa abc");
  OpenFind();
  driver::TypeText(编辑框1, "abc");
  // In "xa abc" the match is at byte 3. After reopening, the search starts from byte 0, so the "a"
  // at byte 1 is found.
  EXPECT_EQ(Next(), (std::pair{3, 3}));
  driver::ClickButton(取消);
  driver::Settle();
  OpenFind();
  EXPECT_EQ(textView.SelectionStart(), 0);
  EXPECT_EQ(textView.SelectionLength(), 0) << "nothing selected: no length left from the last search";
  driver::TypeText(编辑框1, "a");
  EXPECT_EQ(Next(), (std::pair{1, 1})) << "the a at byte 1 is not skipped";
}

TEST_F(Windows, TheFindWindowIsUsedFromTheKeyboardAlone) {
  using driver::Key;
  textView.SetContent("abc");
  OpenFind();
  EXPECT_EQ(driver::FocusedControl(kSearchWindow), k编辑框1) << "typing goes to the search box at once";
  driver::TypeText(编辑框1, "zz");
  // The Tab order cycles through 编辑框1, 查找下一个, 向下, 取消 and back to 编辑框1.
  for (int expected : {k查找下一个, k向下, k取消, k编辑框1}) {
    driver::PressKey(kSearchWindow, Key::Tab);
    EXPECT_EQ(driver::FocusedControl(kSearchWindow), expected);
  }
  EXPECT_EQ(编辑框1.SelectionLength(), 2) << "Tab into the box selects its text";
  // Tab focuses 查找下一个 and Space presses it. "zz" is not in "abc", so exactly one box appears,
  // answered No.
  driver::PressKey(kSearchWindow, Key::Tab);
  driver::AnswerNextMessage(kIdNo);
  driver::PressKey(kSearchWindow, Key::Space);
  const auto asked = driver::TakeShownMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "查找失败");
  driver::PressKey(kSearchWindow, Key::Enter);
  EXPECT_TRUE(driver::TakeShownMessages().empty()) << "Enter has no meaning";

  // The arrows move between the direction buttons and check them.
  driver::PressKey(kSearchWindow, Key::Tab);
  driver::PressKey(kSearchWindow, Key::Left);
  EXPECT_EQ(driver::FocusedControl(kSearchWindow), k向上);
  EXPECT_TRUE(向上.Checked());
  EXPECT_FALSE(向下.Checked());
  EXPECT_EQ(textView.SelectionStart(), 3) << "as a click on 向上 does";
  // Control 0 stands for the window itself, so Escape goes to the window rather than to a control.
  driver::PressEscape(Control(kSearchWindow, 0));
  driver::Settle();
  EXPECT_FALSE(window.IsOpen());

  // Opened again: the last text, wholly selected, in the focused box.
  driver::TypeText(MainWindow::编辑框1, "");  // read-only for the user: nothing
  OpenFind();
  EXPECT_EQ(driver::FocusedControl(kSearchWindow), k编辑框1);
  EXPECT_EQ(编辑框1.Content(), "zz");
  EXPECT_EQ(编辑框1.SelectionStart(), 0);
  EXPECT_EQ(编辑框1.SelectionLength(), 2);
}

TEST_F(Windows, UpwardSearchCoversEveryByteBeforeTheSelection) {
  textView.SetContent("abcabcabc");
  OpenFind();
  driver::TypeText(编辑框1, "abc");
  driver::ClickButton(向上);
  EXPECT_EQ(textView.SelectionStart(), 9) << "向上 puts the caret at the end";
  EXPECT_EQ(textView.SelectionLength(), 0);
  // Searching upward from byte 9 of "abcabcabc" finds 6, then 3, then 0. Nothing lies before 0, so
  // the next click asks; Yes restarts from the end, giving 6 again.
  EXPECT_EQ(Next(), (std::pair{6, 3}));
  EXPECT_EQ(Next(), (std::pair{3, 3}));
  EXPECT_EQ(Next(), (std::pair{0, 3}));
  driver::AnswerNextMessage(kIdYes);
  EXPECT_EQ(Next(), (std::pair{6, 3})) << "from the end after Yes";
  driver::ClickButton(向下);
  EXPECT_EQ(textView.SelectionStart(), 6) << "向下 moves nothing";
}

TEST_F(Windows, ATrailByteIsNeverTheStartOfAnOccurrence) {
  // "a" occurs only as the trail byte of each double-byte character, so the search finds nothing.
  // The selection stays {0, 0} and exactly one box is shown.
  textView.SetContent("\xB0\x61\xB0\x61");  // two characters whose trail bytes are "a"
  OpenFind();
  driver::TypeText(编辑框1, "a");
  driver::AnswerNextMessage(kIdNo);
  EXPECT_EQ(Next(), (std::pair{0, 0}));
  EXPECT_EQ(driver::TakeShownMessages().size(), 1u);
}

TEST_F(Windows, TheAboutWindowShowsTheSameTextEachTime) {
  const Text text = Spaces(16) + "Varnel\r\n\r\n" + Spaces(4) +
                    "Varnel是一个用于编辑ini格式的文件编辑器，它能够分析ini格式文件的内部结构，将文件里的各种信息归类、"
                    "分组，显示出它的目录结构，从而可以方便的定位、查找您想要的信息。此外，它不仅可用于ini文件，而且支持任何"
                    "结构与ini文件类似的文本文件。";
  // The window is opened twice to check that a second opening shows the same text. 新建 is refused
  // while the window is modal and accepted once it is closed.
  for (int opening = 0; opening < 2; ++opening) {
    driver::ChooseMenu(MainWindow::关于);
    ASSERT_TRUE(AboutWindow::window.IsOpen());
    EXPECT_EQ(AboutWindow::标签1.Caption(), text);
    EXPECT_EQ(AboutWindow::window.Caption(), "关于 Varnel");
    EXPECT_FALSE(driver::ChooseMenu(MainWindow::新建)) << "modal";
    driver::PressEscape(AboutWindow::window);
    driver::Settle();
    EXPECT_FALSE(AboutWindow::window.IsOpen());
  }
  EXPECT_TRUE(driver::ChooseMenu(MainWindow::新建));
}

// With VARNEL_HOLD_MS set, each window stays up for a screenshot.
TEST_F(Windows, ShowsTheFindWindow) {
  textView.SetContent("[网络设置]\r\n服务器=本地\r\n");
  OpenFind();
  driver::TypeText(编辑框1, "服务器");
  driver::ClickButton(查找下一个);
  // At two bytes per Chinese character, "[网络设置]" and CR LF take 1 + 8 + 1 + 2 = 12 bytes, so 服务器
  // starts at byte 12.
  EXPECT_EQ(textView.SelectionStart(), 12);
  if (const char* hold = std::getenv("VARNEL_HOLD_MS")) driver::KeepShowing(std::atoi(hold));
}

TEST_F(Windows, ShowsTheAboutWindow) {
  driver::ChooseMenu(MainWindow::关于);
  EXPECT_TRUE(AboutWindow::window.IsOpen());
  if (const char* hold = std::getenv("VARNEL_HOLD_MS")) driver::KeepShowing(std::atoi(hold));
}

TEST_F(Windows, TheLinkOpensTheWebSite) {
  driver::ClickButton(MainWindow::超级链接框1);
  // The link's address is collected by the driver, and it must be exactly kWebAddress.
  EXPECT_EQ(driver::TakeOpenedAddresses(), std::vector<Text>{kWebAddress});
}

}  // namespace
