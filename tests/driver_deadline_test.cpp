// The driver on the real controls never waits without end: what would
// hold a test for ever (a box that ignores its buttons, a press held by a
// loop waiting for its release, messages that keep coming) is reported as
// a wait past its deadline, naming what it waited for, and then ended.
// Win32 only: nothing on the memory body waits.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract_form.h"
#include "primitives/driver.h"

namespace {

using namespace contract;

std::vector<Text>& Reports() {
  static std::vector<Text> reports;
  return reports;
}

void Keep(const Text& what) { Reports().push_back(what); }

// A dialog that takes no notice of the first button the driver presses:
// only a second press (after the deadline) ends it.
int presses = 0;

INT_PTR CALLBACK StubbornProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && ++presses >= 2) EndDialog(dialog, IDCANCEL);
  return message == WM_COMMAND;
}

void StubbornDialog() {
  struct {
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } form{{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 0, 0, 120, 60}, 0, 0, 0};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &form.head, GetActiveWindow(), StubbornProc, 0);
}

// A loop that holds the mouse until its release, as a control tracking a
// press does; no release comes.
void HeldPress() {
  const HWND window = GetActiveWindow();
  SetCapture(window);
  MSG msg;
  while (GetCapture() == window && GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A window that posts itself a message for each it gets.
HWND poster = nullptr;

LRESULT CALLBACK PostAgain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    PostMessageW(hwnd, WM_APP, 0, 0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void EndlessPosts() {
  WNDCLASSW kind{};
  kind.lpfnWndProc = PostAgain;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.lpszClassName = L"VarnelEndlessPosts";
  RegisterClassW(&kind);
  poster = CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, kind.hInstance, nullptr);
  PostMessageW(poster, WM_APP, 0, 0);
}

class DriverDeadline : public testing::Test {
 protected:
  void SetUp() override {
    OpenContractWindow();
    driver::OnUnexpected(&Keep);
    driver::SetDeadline(1);
    Reports().clear();
    presses = 0;
  }
  void TearDown() override {
    whileButtonHandled = nullptr;
    if (poster) DestroyWindow(std::exchange(poster, nullptr));
    driver::SetDeadline(60);
    driver::Reset();
  }
  // The one report of a wait past its deadline.
  static Text WaitReport() {
    Text found;
    for (const Text& r : Reports()) {
      if (r.rfind(driver::kWaitedTooLong, 0) == 0) {
        EXPECT_TRUE(found.empty()) << "a second report: " << r;
        found = r;
      }
    }
    return found;
  }
};

TEST_F(DriverDeadline, WhatWouldHangAnActionIsReportedAndEnded) {
  const struct {
    const char* name;
    void (*during)();
    const char* held;  // what the report says held the thread
  } kCases[] = {
      {"a box that ignores its first button", StubbornDialog, "the box or dialog"},
      {"a press whose release never comes", HeldPress, "the mouse captured by"},
      {"messages that keep coming", EndlessPosts, "messages still coming"},
  };
  for (const auto& c : kCases) {
    Reports().clear();
    whileButtonHandled = c.during;
    const ULONGLONG start = GetTickCount64();
    driver::ClickButton(button);
    const ULONGLONG took = GetTickCount64() - start;
    const Text report = WaitReport();
    EXPECT_NE(report.find("a click on button " + std::to_string(kButton)), Text::npos) << c.name << ": " << report;
    EXPECT_NE(report.find(c.held), Text::npos) << c.name << ": " << report;
    EXPECT_GE(took, 1000u) << c.name;
    EXPECT_LT(took, 10000u) << c.name << ": ended by the deadline, not by the watchdog";
    if (poster) DestroyWindow(std::exchange(poster, nullptr));
    whileButtonHandled = nullptr;
    driver::Settle();
  }
}

TEST_F(DriverDeadline, ABoxShownOutsideAnyActionHasADeadlineToo) {
  StubbornDialog();
  EXPECT_EQ(presses, 2);
  const Text report = WaitReport();
  EXPECT_NE(report.find("to be answered"), Text::npos) << report;
}

}  // namespace
