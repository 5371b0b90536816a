// Documents in each encoding their users have, on both bodies: opened,
// shown, edited with Chinese text, searched and saved in their own
// encoding, byte for byte; typed text the encoding cannot hold; a file
// read only in part.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "main_window_fixture.h"
#include "primitives/driver.h"
#include "primitives/encoding.h"
#include "scratch_folder.h"

namespace {

using namespace MainWindow;

// Bytes of a text in each encoding, written out from its UTF-16 form.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

struct EncodingCase {
  const char* name;
  Encoding encoding;
  // The lines "[服务器]", "名称=测试服务器", "端口=8080" in the file, and the
  // file saved after line 2 became "名称=新的服务器", in this encoding.
  std::string file;
  std::string saved;
  // How the document stores "名称=新的服务器" and "新的".
  std::string editedLine;
  std::string found;
};

const std::string kMarkUtf8 = "\xEF\xBB\xBF";

std::vector<EncodingCase> Cases() {
  const std::u16string lines = u"[服务器]\r\n名称=测试服务器\r\n端口=8080\r\n";
  // A row inserted below the last and left with its placeholder, too.
  const std::u16string saved = u"[服务器]\r\n名称=新的服务器\r\n端口=8080\r\n新项目\r\n";
  return {
      // Narrow literals are GBK here.
      {"GBK", Encoding::Gbk, "[服务器]\r\n名称=测试服务器\r\n端口=8080\r\n", "[服务器]\r\n名称=新的服务器\r\n端口=8080\r\n新项目\r\n",
       "名称=新的服务器", "新的"},
      // Notepad's UTF-8, lines ending in LF: saved with CR LF.
      {"UTF-8", Encoding::Utf8, Utf8(u8"[服务器]\n名称=测试服务器\n端口=8080"), Utf8(u8"[服务器]\r\n名称=新的服务器\r\n端口=8080\r\n新项目\r\n"),
       Utf8(u8"名称=新的服务器"), Utf8(u8"新的")},
      {"UTF-8 with its mark", Encoding::Utf8Bom, kMarkUtf8 + Utf8(u8"[服务器]\r\n名称=测试服务器\r\n端口=8080\r\n"),
       kMarkUtf8 + Utf8(u8"[服务器]\r\n名称=新的服务器\r\n端口=8080\r\n新项目\r\n"), Utf8(u8"名称=新的服务器"),
       Utf8(u8"新的")},
      {"UTF-16 LE", Encoding::Utf16Le, "\xFF\xFE" + Utf16(lines, false), "\xFF\xFE" + Utf16(saved, false),
       Utf8(u8"名称=新的服务器"), Utf8(u8"新的")},
      {"UTF-16 BE", Encoding::Utf16Be, "\xFE\xFF" + Utf16(lines, true), "\xFE\xFF" + Utf16(saved, true),
       Utf8(u8"名称=新的服务器"), Utf8(u8"新的")},
  };
}

class Encodings : public MainWindowFixture {
 protected:
  void Open(const std::string& bytes) {
    if (Editor().modified == 1) driver::AnswerNextMessage(kIdNo);
    OpenFile(scratch.Fixture("doc.ini", bytes));
    driver::TakeShownDialogs();
  }
  ScratchFolder scratch;
};

TEST_F(Encodings, EachIsShownEditedSearchedAndSavedInItsOwnEncoding) {
  for (const EncodingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Open(c.file);
    EXPECT_EQ(状态条1.PartText(2), EncodingName(c.encoding));
    EXPECT_EQ(Editor().encoding.encoding, c.encoding);
    // The mark is no part of line 1: the header is a section.
    ASSERT_EQ(超级列表框1.RowCount(), 3);
    EXPECT_EQ(driver::ShownTreeItemText(树型框1, 0), u"[服务器]");
    EXPECT_EQ(driver::LookAtTreeItem(树型框1, 0).image, 1);
    EXPECT_EQ(driver::ShownTreeItemText(树型框1, 1), u"名称=测试服务器");
    EXPECT_EQ(driver::ShownCellText(超级列表框1, 1, 0), u"名称=测试服务器");
    EXPECT_EQ(driver::ShownCellText(超级列表框1, 2, 1), u"端口=8080");
    EXPECT_EQ(driver::ShownEditText(编辑框1), u"[服务器]\r\n名称=测试服务器\r\n端口=8080\r\n");

    // A line typed in Chinese is stored in the document's encoding.
    driver::ClickRow(超级列表框1, 1);
    driver::ChooseMenu(编辑选定项);
    driver::ConfirmLabelEdit(超级列表框1, u"名称=新的服务器");
    EXPECT_EQ(超级列表框1.GetCellText(1, 0), c.editedLine);
    EXPECT_EQ(driver::ShownCellText(超级列表框1, 1, 0), u"名称=新的服务器");
    driver::ClickRow(超级列表框1, 1);  // the text view catches up
    EXPECT_EQ(driver::ShownEditText(编辑框1), u"[服务器]\r\n名称=新的服务器\r\n端口=8080\r\n");

    // The find window searches in the document's characters.
    driver::PressShortcut(kMainWindow, 'F');
    driver::TypeText(SearchWindow::编辑框1, u"新的");
    driver::ClickButton(SearchWindow::查找下一个);
    const Text content = 编辑框1.Content();
    EXPECT_EQ(编辑框1.SelectionStart(), static_cast<int>(content.find(c.found)));
    EXPECT_EQ(编辑框1.SelectionLength(), static_cast<int>(c.found.size()));
    driver::PressEscape(Control(kSearchWindow, 0));

    // The new row's placeholder is a line of the document like the others.
    driver::ClickRow(超级列表框1, 2);
    driver::ChooseMenu(向下插入项);
    driver::CancelLabelEdit(超级列表框1);
    EXPECT_EQ(driver::ShownCellText(超级列表框1, 3, 0), u"新项目");

    driver::PressShortcut(kMainWindow, 'S');
    EXPECT_EQ(ScratchFolder::Contents(Editor().filePath), c.saved);
    EXPECT_EQ(Editor().modified, 0);
    EXPECT_EQ(driver::TakeShownMessages().size(), 0u);
  }
  // A new document is GBK again.
  driver::PressShortcut(kMainWindow, 'N');
  EXPECT_EQ(状态条1.PartText(2), "GBK");
  EXPECT_EQ(Editor().encoding.encoding, Encoding::Gbk);
}

TEST_F(Encodings, BytesNotEditedComeBackExactly) {
  const struct {
    const char* name;
    std::string file;
    std::string saved;  // Ctrl+S after a change that leaves every row as it was
  } cases[] = {
      {"UTF-16 LE CR LF lines, an unpaired surrogate and an odd last byte",
       "\xFF\xFE" + Utf16(u"a=\xD800x\r\n[b]\r\n", false) + "\x41",
       "\xFF\xFE" + Utf16(u"a=\xD800x\r\n[b]\r\n", false) + "\x41"},
      {"UTF-16 BE, a character beyond U+FFFF, a last line without its break",
       "\xFE\xFF" + Utf16(u"k=\U0001F600", true), "\xFE\xFF" + Utf16(u"k=\U0001F600\r\n", true)},
      {"UTF-8 with its mark and bytes that are no UTF-8", kMarkUtf8 + "k=\xFF\xC3\r\n\xE4\xB8\r\n",
       kMarkUtf8 + "k=\xFF\xC3\r\n\xE4\xB8\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.file);
    // Modified, so that Save writes the rows: one row edited and put back.
    driver::ClickRow(超级列表框1, 0);
    driver::ChooseMenu(编辑选定项);
    driver::ConfirmLabelEdit(超级列表框1, "x");
    driver::ClickRow(超级列表框1, 0);
    driver::AnswerNextMessage(kIdOk);  // "restore all?"
    driver::ChooseMenu(恢复所有编辑项);
    driver::PressShortcut(kMainWindow, 'S');
    EXPECT_EQ(ScratchFolder::Contents(Editor().filePath), c.saved);
  }
}

// Hangul: GBK has none of it. (Written as escapes: the test macros also
// make a GBK text of what they are given.)
const std::u16string kHangul = u"k=\uD55C\uAE00";

TEST_F(Encodings, TextTheEncodingCannotHoldIsRefusedAndKeptForTheUserToChange) {
  Open("[a]\r\nk=1\r\n");
  driver::ClickRow(超级列表框1, 1);
  driver::ChooseMenu(编辑选定项);
  const int entries = 列表框2.ListItemCount();
  driver::AnswerNextMessage(kIdOk);
  driver::ConfirmLabelEdit(超级列表框1, kHangul);
  auto shown = driver::TakeShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kTypedGbkCannotHold);
  EXPECT_EQ(超级列表框1.GetCellText(1, 0), "k=1");
  EXPECT_EQ(列表框2.ListItemCount(), entries) << "the edit did not end";
  EXPECT_EQ(driver::LabelEditRow(超级列表框1), 1);
  EXPECT_EQ(driver::LabelEditText(超级列表框1), kHangul) << "what was typed is still there";

  // A command waits until the text is changed: Ctrl+S says so again and
  // writes nothing.
  driver::AnswerNextMessage(kIdOk);
  driver::PressShortcut(kMainWindow, 'S');
  EXPECT_EQ(driver::TakeShownMessages().size(), 1u);
  EXPECT_EQ(ScratchFolder::Contents(Editor().filePath), "[a]\r\nk=1\r\n");
  EXPECT_EQ(driver::LabelEditRow(超级列表框1), 1);

  // The focus moved away, by a click or a right click on the list: the
  // list says so once the click is done, and the edit opens again.
  const struct {
    const char* name;
    void (*click)();
  } clicks[] = {
      {"a click on the tree", [] { driver::ClickTreeItem(树型框1, 0); }},
      {"a right click on the empty area", [] {
         driver::AnswerNextPopup(0);
         driver::RightClickRow(超级列表框1, -1);
       }},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.name);
    driver::TypeInLabelEdit(超级列表框1, kHangul);
    driver::AnswerNextMessage(kIdOk);
    click.click();
    driver::Settle();
    shown = driver::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kTypedGbkCannotHold);
    EXPECT_EQ(driver::LabelEditRow(超级列表框1), 1);
    EXPECT_EQ(driver::LabelEditText(超级列表框1), kHangul);
    EXPECT_EQ(超级列表框1.GetCellText(1, 0), "k=1");
  }

  driver::ConfirmLabelEdit(超级列表框1, u"k=韩文");
  EXPECT_EQ(超级列表框1.GetCellText(1, 0), "k=韩文");
  EXPECT_FALSE(driver::LabelEditActive(超级列表框1));

  // UTF-8 holds it.
  Open(Utf8(u8"[a]\r\nk=中\r\n"));
  driver::TakeShownMessages();
  driver::ClickRow(超级列表框1, 1);
  driver::ChooseMenu(编辑选定项);
  driver::ConfirmLabelEdit(超级列表框1, kHangul);
  EXPECT_EQ(超级列表框1.GetCellText(1, 0), Utf8(u8"k=\uD55C\uAE00"));
  EXPECT_EQ(状态条1.PartText(2), "UTF-8");
  EXPECT_TRUE(driver::TakeShownMessages().empty());
}

TEST_F(Encodings, AFileReadInPartIsNotSavedOverWithoutAQuestion) {
  const std::string bytes("[a]\r\nk=1\r\n\0rest\r\n", 17);
  driver::AnswerNextMessage(kIdOk);  // the warning at Open
  Open(bytes);
  driver::TakeShownMessages();
  const Text path = Editor().filePath;
  driver::ClickRow(超级列表框1, 1);
  driver::ChooseMenu(编辑选定项);
  driver::ConfirmLabelEdit(超级列表框1, "k=2");

  driver::AnswerNextMessage(kIdNo);
  driver::PressShortcut(kMainWindow, 'S');
  auto shown = driver::TakeShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "询问");
  EXPECT_EQ(shown[0].style, kMbYesNo | kMbIconQuestion | kMbDefaultButton2) << "No is the default";
  EXPECT_EQ(ScratchFolder::Contents(path), bytes);
  EXPECT_EQ(Editor().modified, 1);

  // Save As to another file does not ask.
  const Text other = scratch.PathOf("other.ini");
  driver::AnswerNextDialog(other);
  driver::ChooseMenu(另存为);
  EXPECT_TRUE(driver::TakeShownMessages().empty());
  EXPECT_EQ(ScratchFolder::Contents(other), "[a]\r\nk=2\r\n");

  // Back on the first file: Yes writes it, and asks no more after.
  driver::AnswerNextMessage(kIdOk);  // the warning at Open
  Open(bytes);
  driver::TakeShownMessages();
  driver::ClickRow(超级列表框1, 1);
  driver::ChooseMenu(编辑选定项);
  driver::ConfirmLabelEdit(超级列表框1, "k=3");
  driver::AnswerNextMessage(kIdYes);
  driver::PressShortcut(kMainWindow, 'S');
  EXPECT_EQ(driver::TakeShownMessages().size(), 1u);
  EXPECT_EQ(ScratchFolder::Contents(path), "[a]\r\nk=3\r\n");
  driver::ClickRow(超级列表框1, 0);
  driver::ChooseMenu(编辑选定项);
  driver::ConfirmLabelEdit(超级列表框1, "[b]");
  driver::PressShortcut(kMainWindow, 'S');
  EXPECT_TRUE(driver::TakeShownMessages().empty());
  EXPECT_EQ(ScratchFolder::Contents(path), "[b]\r\nk=3\r\n");
}

// The platform's list compares the typed text with the row's by the
// locale's collation, which passes over some characters: a text that
// differs only by them is still what the user typed, and Esc still cancels.
TEST_F(Encodings, ATextDifferingOnlyByCharactersCollationIgnoresIsStored) {
  Open(Utf8(u8"x=1\n[s]\n中=2\n"));  // UTF-8: ASCII alone would be GBK
  const struct {
    const char* name;
    std::u16string typed;
    std::string stored;
  } cases[] = {
      {"U+FFFD", u"x=1\uFFFD", "x=1\xEF\xBF\xBD"},
      {"a soft hyphen", u"x=\u00AD1", "x=\xC2\xAD" "1"},
      {"a zero-width space", u"\u200Bx=1", "\xE2\x80\x8Bx=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver::ClickRow(超级列表框1, 0);
    driver::ChooseMenu(恢复当前编辑项);
    driver::ChooseMenu(编辑选定项);
    driver::ConfirmLabelEdit(超级列表框1, c.typed);
    EXPECT_EQ(超级列表框1.GetCellText(0, 0), c.stored);
  }
  driver::ClickRow(超级列表框1, 1);
  driver::ChooseMenu(编辑选定项);
  driver::TypeInLabelEdit(超级列表框1, u"[s]\uFFFD");
  driver::CancelLabelEdit(超级列表框1);
  EXPECT_EQ(超级列表框1.GetCellText(1, 0), "[s]");
  EXPECT_FALSE(driver::LabelEditActive(超级列表框1));
}

}  // namespace

