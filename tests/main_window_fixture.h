// A fresh program for each test: the editing state and the main window,
// with any unexpected message box or dialog failing the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"
#include "primitives/scale.h"

namespace main_window_fixture {

inline void ReportUnexpected(const Text& what) { ADD_FAILURE() << "unexpected " << what; }

// Forgets what the last test left and, when `dpi` is not 0, puts the
// windows made next on a screen at that scale; false when the body cannot
// (the real controls have the system's scale).
inline bool Reset(int dpi) {
  driver::OnUnexpected(&ReportUnexpected);
  driver::Reset();
  return dpi == 0 || driver::UseScreenDpi(dpi);
}

inline void Start() {
  CreateEditorState();
  LoadWindow(MainWindowForm());
  driver::Settle();
}

inline void End() {
  driver::Reset();
  ReleaseEditorState();
}

}  // namespace main_window_fixture

class MainWindowFixture : public testing::Test {
 protected:
  void SetUp() override {
    main_window_fixture::Reset(0);
    main_window_fixture::Start();
  }
  void TearDown() override { main_window_fixture::End(); }

  // Opens `path` through 打开(&O), the file dialog answered with it.
  static void OpenFile(const Text& path) {
    driver::AnswerNextDialog(path);
    driver::ChooseMenu(MainWindow::打开);
  }
};

// The same on a screen at the scale the test is given, in dots per inch.
// The memory body takes every scale; the real controls have the system's,
// so there the cases at other scales are skipped (scripts/test.sh runs the
// Windows suite's layout and form tests once more in a Wine prefix at 144
// DPI).
class ScaledMainWindowFixture : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!main_window_fixture::Reset(GetParam())) {
      GTEST_SKIP() << "the screen is not at " << GetParam() << " DPI";
    }
    main_window_fixture::Start();
  }
  void TearDown() override { main_window_fixture::End(); }

  // Pixels at 96 DPI at the test's scale.
  static int px(int pixels) { return ScaleForDpi(pixels, GetParam()); }
};

// 96dpi, 144dpi: the cases' names.
inline std::string DpiName(const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; }
