// Writing a new text into the text view, on both control bodies: the real
// control is handed only the characters that differ, and whatever it is
// handed, the view ends up showing exactly the new text, with the
// selection, the caret and the content-changed event as after any write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "contract_form.h"
#include "primitives/driver.h"

namespace {

using namespace contract;
using Events = std::vector<std::string>;

class TextViewWrites : public testing::Test {
 protected:
  void SetUp() override { OpenContractWindow(); }
  void TearDown() override { driver::Reset(); }

  static Events TakeEvents() { return std::exchange(contract::Events(), {}); }

  // What every write leaves, whatever it replaced: the text, shown as
  // `shown` characters, the caret at the start, one content-changed; and
  // the selection rules still work on the new text.
  static void ExpectWritten(const Text& text, int shown, const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(TakeEvents(), Events{"text changed"});
    EXPECT_TRUE(textView.Content() == text) << "(the text differs)";
    EXPECT_EQ(textView.SelectionStart(), 0);
    EXPECT_EQ(textView.SelectionLength(), 0);
    EXPECT_EQ(driver::ShownLength(textView), shown);
    EXPECT_TRUE(driver::ShowsContent(textView));
    textView.SetSelectionLength(-1);
    EXPECT_EQ(textView.SelectionStart(), 0);
    EXPECT_EQ(textView.SelectionLength(), TextLength(text)) << "all of it selected";
    textView.SetSelectionStart(-1);
    EXPECT_EQ(textView.SelectionStart(), TextLength(text)) << "the caret at the end";
    EXPECT_EQ(textView.SelectionLength(), 0);
  }
};

const Text kLines = "[网络设置]\r\n服务器=本地\r\n端口=8080\r\n";  // 8 + 8 + 9 characters

struct WriteCase {
  const char* name;
  Text before;
  Text after;
  int shown;  // characters the view shows for `after`
};

TEST_F(TextViewWrites, TheViewShowsTheNewTextWhateverChanged) {
  // 中 (D6 D0), 种 (D6 D6) and 重 (D6 D8) share their lead byte.
  const WriteCase cases[] = {
      {"the same text", kLines, kLines, 25},
      {"a change in the first line", kLines, "[网络]\r\n服务器=本地\r\n端口=8080\r\n", 23},
      {"a change in the last line", kLines, "[网络设置]\r\n服务器=本地\r\n端口=8081\r\n", 25},
      {"a last line without its line end", kLines, "[网络设置]\r\n服务器=本地\r\n端口=8080", 23},
      {"shorter: a line deleted", kLines, "[网络设置]\r\n端口=8080\r\n", 17},
      {"longer: a line inserted", kLines, "[网络设置]\r\n服务器=本地\r\n新项目\r\n端口=8080\r\n", 30},
      {"longer at the start", kLines, "; 注释\r\n" + kLines, 31},
      {"a whole new text", kLines, "完全不同的文本\r\nabc", 12},
      {"from empty", "", kLines, 25},
      {"to empty", kLines, "", 0},
      {"a trail byte changed after a shared lead", "a中b", "a种b", 3},
      {"two characters sharing leads", "中中中", "中种中", 3},
      {"a shared end starting on a trail in one text", "\xB0\xA1\xA1z", "\xB0\xB0\xA1\xA1z", 3},
      {"a lone last lead byte kept", "ab\xB0", "xyz\xB0", 4},
      {"a lone last lead byte gets a trail", "ab\xB0", "ab\xB0\xA1", 3},
      {"a lone last lead byte pairs with the byte put after it", "ab\xB0", "ab\xB0z", 3},
      {"a trail taken away leaves a lone lead", "ab\xB0\xA1", "ab\xB0", 3},
      {"bytes that are no character", "a\x81\x7F" "b", "a\x81\x7F" "c\xFF", 4},
  };
  for (const WriteCase& c : cases) {
    // Selected just before the write: near the start, and near the end
    // (in or after the change).
    for (const int selected : {1, std::max(1, TextLength(c.before) - 2)}) {
      textView.SetContent(c.before);
      textView.SetSelectionStart(selected);
      textView.SetSelectionLength(2);
      TakeEvents();
      textView.SetContent(c.after);
      ExpectWritten(c.after, c.shown, std::string(c.name) + ", selected from " + std::to_string(selected));
    }
  }
}

TEST_F(TextViewWrites, AppendsAfterAWriteContinueItsText) {
  // Whether the text ends in a lone lead byte decides what the next byte
  // appended shows as.
  const struct {
    const char* name;
    Text before;
    Text after;
    int shownWithA;  // characters once "a" is appended
  } cases[] = {
      {"a lone lead kept at the end", "ab\xB0", "xyz\xB0", 4},
      {"the same text ending in a lone lead", "ab\xB0", "ab\xB0", 3},
      {"a lone lead given its trail", "ab\xB0", "ab\xB0\xA1", 4},
      {"a lone lead left by a shorter text", "ab\xB0\xA1", "ab\xB0", 3},
      {"no lone lead any more", "ab\xB0", "abc", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    textView.SetContent(c.before);
    textView.SetContent(c.after);
    textView.AppendText("a");
    EXPECT_TRUE(textView.Content() == c.after + "a");
    EXPECT_EQ(driver::ShownLength(textView), c.shownWithA);
    EXPECT_TRUE(driver::ShowsContent(textView));
  }
  TakeEvents();
}

// A handler that writes the selection and reads it back sees what it wrote,
// whatever the real control has been handed by then, and the view shows
// the last selection once the handler returns.
TEST_F(TextViewWrites, AHandlerReadsBackTheSelectionItWrote) {
  static std::vector<std::pair<int, int>> seen;
  seen.clear();
  textView.SetContent(kLines);
  whileButtonHandled = +[] {
    const auto note = [] { seen.emplace_back(textView.SelectionStart(), textView.SelectionLength()); };
    textView.SetContent(kLines);  // the same text: the caret at the start
    note();
    textView.SetSelectionStart(-1);  // the caret at the end
    note();
    textView.SetSelectionStart(12);
    note();
    textView.SetSelectionLength(6);
    note();
    textView.SetSelectionLength(-1);  // all of it
    note();
    textView.SetSelectionStart(100);  // beyond the end: at the end, nothing selected
    note();
    textView.SetContent(kLines + "尾\r\n");  // a longer text: the caret at the start
    note();
    textView.SetSelectionStart(8 + 2);
    textView.AppendText("末");  // the caret at the end
    note();
  };
  TakeEvents();
  driver::ClickButton(button);
  whileButtonHandled = nullptr;
  const int length = TextLength(kLines);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {length, 0}, {12, 0}, {12, 6},
                                                     {0, length}, {length, 0}, {0, 0}, {length + 6, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(TakeEvents(), (Events{"button", "text changed", "text changed", "text changed"}));
  EXPECT_EQ(textView.SelectionStart(), length + 6);
  EXPECT_EQ(textView.SelectionLength(), 0);
  EXPECT_TRUE(textView.Content() == kLines + "尾\r\n末");
  EXPECT_TRUE(driver::ShowsContent(textView));
}

// A selection set at any byte offset, in any order, reads back from the
// start of the character the offset falls in: characters are whole.
TEST_F(TextViewWrites, SelectionsReadBackFromWholeCharacters) {
  // A line of two-byte characters only, and a lone lead byte at the end.
  const Text text = "[网络]\r\n中文中文中文\r\nabc=值 x\r\n\xB0";
  const int size = TextLength(text);
  std::vector<int> starts;
  for (int i = 0; i < size;) {
    starts.push_back(i);
    i += static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) >= 0x80 ? 2 : 1;
  }
  const auto characterStart = [&](int offset) {
    if (offset >= size) return size;
    int start = 0;
    for (int s : starts) {
      if (s <= offset) start = s;
    }
    return start;
  };
  textView.SetContent(text);
  // Forward and back, into characters and between them, to the end.
  for (int start : {15, 3, 16, 4, 30, 0, 31, 17, 8, 2, 25, size - 1, size, 9, 20}) {
    for (int count : {0, 1, 5}) {
      SCOPED_TRACE("start " + std::to_string(start) + ", length " + std::to_string(count));
      textView.SetSelectionStart(start);
      textView.SetSelectionLength(count);
      EXPECT_EQ(textView.SelectionStart(), characterStart(start));
      EXPECT_EQ(textView.SelectionLength(), characterStart(std::min(start + count, size)) - characterStart(start));
    }
  }
  TakeEvents();
}

// Long enough for the real control to be handed a whole new text in parts.
Text LongText(int lines, int edited = -1, const Text& editedLine = Text()) {
  Text text;
  for (int i = 0; i < lines; ++i) text += i == edited ? editedLine : "line " + std::to_string(i) + " 中文\r\n";
  return text;
}

TEST_F(TextViewWrites, ALongTextChangesWhereItDiffers) {
  constexpr int kLinesCount = 40000;
  const Text text = LongText(kLinesCount);
  const int units = TextLength(text) - 2 * kLinesCount;  // 中文 is four bytes and two characters
  textView.SetContent(text);
  ExpectWritten(text, units, "the whole text");

  const Text edited = LongText(kLinesCount, 20000, "line 20000 改过的中文\r\n");
  textView.SetContent(edited);
  ExpectWritten(edited, units + 3, "a line in the middle edited");

  Text deleted = edited;
  const Text line = "line 30000 中文\r\n";
  deleted.erase(deleted.find(line), line.size());
  textView.SetContent(deleted);
  ExpectWritten(deleted, units + 3 - 15, "a line deleted");

  Text inserted = deleted;
  inserted.insert(inserted.find("line 100 "), "新项目\r\n");
  textView.SetContent(inserted);
  ExpectWritten(inserted, units + 3 - 15 + 5, "a line inserted");

  textView.SetContent(text + text);
  ExpectWritten(text + text, 2 * units, "a text twice as long");

  const Text shortText = LongText(10);
  textView.SetContent(shortText);
  ExpectWritten(shortText, TextLength(shortText) - 2 * 10, "a short text after the long one");
}

TEST_F(TextViewWrites, ANewTextWhileTheLastIsStillBeingHandedOver) {
  const Text text = LongText(40000);
  const Text edited = LongText(40000, 39999, "the last line\r\n");
  textView.SetContent(text);
  textView.SetSelectionStart(7);
  textView.SetContent(edited);
  EXPECT_EQ(textView.SelectionStart(), 0);
  textView.SetSelectionStart(6);
  textView.SetSelectionLength(3);
  EXPECT_TRUE(driver::ShowsContent(textView));
  EXPECT_TRUE(textView.Content() == edited);
  EXPECT_EQ(textView.SelectionStart(), 6);
  EXPECT_EQ(textView.SelectionLength(), 3);
  EXPECT_EQ(TakeEvents(), (Events{"text changed", "text changed"}));
}

}  // namespace
