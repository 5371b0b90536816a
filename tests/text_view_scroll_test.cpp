// Where the real text view is scrolled after the commands write its text
// and selection. Inside a handler the Win32 body hands a multi-line box its
// selection once, when the handler returns, and scrolls it once; outside
// one every write goes to the control at once. Both must leave the same
// first visible line and the same selection, whatever was written and
// wherever the view was. Win32 only: the memory body has no view.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contract_form.h"
#include "primitives/driver.h"
#include "primitives/win32/body.h"

namespace {

using namespace contract;

HWND TextViewHandle() {
  win32_body::ControlRecord* c = win32_body::ControlOf(kWindow, kTextView, ControlType::EditBox);
  return c ? c->hwnd : nullptr;
}

// What the view shows: its first visible line and the selection, in units.
struct View {
  int top = -1;
  DWORD start = 0;
  DWORD end = 0;
  bool operator==(const View& other) const {
    return top == other.top && start == other.start && end == other.end;
  }
};

std::ostream& operator<<(std::ostream& out, const View& v) {
  return out << "{top " << v.top << ", selection " << v.start << ".." << v.end << "}";
}

View Look() {
  driver::Settle();
  const HWND hwnd = TextViewHandle();
  View v;
  v.top = static_cast<int>(SendMessageW(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&v.start), reinterpret_cast<LPARAM>(&v.end));
  return v;
}

// A document of `count` lines; every seventh is long enough to wrap.
Text Lines(int count, int edited = -1, const Text& editedLine = Text()) {
  Text text;
  for (int i = 0; i < count; ++i) {
    if (i == edited) {
      text += editedLine;
    } else if (i % 7 == 3) {
      text += "键" + std::to_string(i) + "=" + Text(120, 'x') + " 一段很长的值会折行 " + Text(90, 'y') + "\r\n";
    } else {
      text += "键" + std::to_string(i) + "=值" + std::to_string(i) + "\r\n";
    }
  }
  return text;
}

// Byte offset of line `line` of `text`.
int OffsetOfLine(const Text& text, int line) {
  std::size_t at = 0;
  for (int i = 0; i < line; ++i) at = text.find("\r\n", at) + 2;
  return static_cast<int>(at);
}

int LengthOfLine(const Text& text, int line) {
  const auto at = static_cast<std::size_t>(OffsetOfLine(text, line));
  return static_cast<int>(text.find("\r\n", at) - at);
}

// What a release of the mouse over the list does to the view: the rows'
// text again, the caret at the end, then line `line` selected.
void CatchUp(const Text& text, int line) {
  textView.SetContent(text);
  textView.SetSelectionStart(-1);
  textView.SetSelectionStart(OffsetOfLine(text, line));
  textView.SetSelectionLength(LengthOfLine(text, line));
}

struct ScrollCase {
  const char* name;
  // The view before: its text, a caret scrolled into view at that line,
  // then scrolled by that many lines more (as a person drags the bar).
  Text before;
  int caretLine;
  int scrolledBy;
  std::function<void()> writes;
};

std::function<void()> whatToWrite;

class TextViewScroll : public testing::Test {
 protected:
  void SetUp() override { OpenContractWindow(); }
  void TearDown() override {
    whileButtonHandled = nullptr;
    driver::Reset();
  }

  static void Prepare(const ScrollCase& c) {
    textView.SetContent(c.before);
    textView.SetSelectionStart(OffsetOfLine(c.before, c.caretLine));
    textView.SetSelectionLength(0);
    driver::Settle();
    if (c.scrolledBy != 0) SendMessageW(TextViewHandle(), EM_LINESCROLL, 0, c.scrolledBy);
    // The press takes the focus from the text view in both runs.
    driver::ClickButton(button);
  }

  // The writes made outside a handler, each handed to the control at once.
  static View WrittenAtOnce(const ScrollCase& c) {
    Prepare(c);
    c.writes();
    return Look();
  }

  // The same writes made by a handler.
  static View WrittenByAHandler(const ScrollCase& c) {
    Prepare(c);
    whatToWrite = c.writes;
    whileButtonHandled = +[] { whatToWrite(); };
    driver::ClickButton(button);
    whileButtonHandled = nullptr;
    return Look();
  }
};

TEST_F(TextViewScroll, AHandlerLeavesTheViewWhereEachWriteWouldHave) {
  const Text text = Lines(300);
  const Text edited = Lines(300, 150, "键150=改过的值\r\n");
  const Text editedFarAbove = Lines(300, 5, "键5=改过的值\r\n");
  Text deleted = text;
  deleted.erase(static_cast<std::size_t>(OffsetOfLine(text, 150)), static_cast<std::size_t>(LengthOfLine(text, 150) + 2));
  Text inserted = text;
  inserted.insert(static_cast<std::size_t>(OffsetOfLine(text, 151)), "新项目\r\n");
  const Text shortText = Lines(3);
  const ScrollCase cases[] = {
      {"a click on the next row, nothing changed", text, 150, 0, [&] { CatchUp(text, 151); }},
      {"a click on a row above the view", text, 150, 0, [&] { CatchUp(text, 120); }},
      {"a click near the start", text, 150, 0, [&] { CatchUp(text, 2); }},
      {"a click on the last row", text, 150, 0, [&] { CatchUp(text, 299); }},
      {"a click on a row that wraps", text, 150, 0, [&] { CatchUp(text, 157); }},
      {"a row edited", text, 150, 0, [&] { CatchUp(edited, 150); }},
      {"a row far above the view edited", text, 150, 0, [&] { CatchUp(editedFarAbove, 151); }},
      {"a row deleted", text, 150, 0, [&] { CatchUp(deleted, 150); }},
      {"a row inserted", text, 150, 0, [&] { CatchUp(inserted, 151); }},
      {"a short text after a long one", text, 150, 0, [&] { CatchUp(shortText, 1); }},
      {"the press, the view dragged away below", text, 150, 40, [] { textView.SetSelectionLength(0); }},
      {"the press, the view dragged away above", text, 150, -40, [] { textView.SetSelectionLength(0); }},
      {"the press, a selection that wraps below the view", text, 157, 0,
       [&] {
         textView.SetSelectionStart(OffsetOfLine(text, 157));
         textView.SetSelectionLength(LengthOfLine(text, 157));
       }},
      {"a text to read from the top", text, 150, 0,
       [&] {
         textView.SetContent(edited);
         textView.SetSelectionStart(-1);
         textView.SetSelectionStart(1);
       }},
      {"a caret beyond the end", text, 150, 0, [] { textView.SetSelectionStart(1 << 20); }},
      {"all selected", text, 150, 0, [] { textView.SetSelectionLength(-1); }},
      {"an append after a selection", text, 20, 0,
       [&] {
         textView.SetSelectionStart(OffsetOfLine(text, 30));
         textView.AppendText("末行\r\n");
         textView.SetSelectionLength(3);
       }},
      {"the caret walked down line by line", text, 0, 0,
       [&] {
         for (int line = 0; line < 200; line += 2) textView.SetSelectionStart(OffsetOfLine(text, line));
       }},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    const View atOnce = WrittenAtOnce(c);
    const View byHandler = WrittenByAHandler(c);
    EXPECT_EQ(byHandler, atOnce);
  }
}

}  // namespace
