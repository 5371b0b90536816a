// The three windows on screens at 100 % and 150 % (96 and 144 DPI), on both
// bodies: before the first layout every control is where the form puts it,
// each figure 1.5 times as large at 144 DPI and rounded, a half away from
// zero; a window's client area is the form's, scaled; moved to a screen at
// another scale a window is made again at that one.
#include <gtest/gtest.h>

#include <ostream>

#include "editor/window_ids.h"
#include "forms/forms.h"
#include "main_window_fixture.h"
#include "primitives/driver.h"
#include "primitives/form.h"
#include "primitives/scale.h"

void PrintTo(const Geometry& g, std::ostream* out) {
  *out << "{" << g.left << ", " << g.top << ", " << g.width << ", " << g.height << "}";
}

namespace {

Geometry PlaceOf(const Control& c) { return Geometry{c.Left(), c.Top(), c.Width(), c.Height()}; }

struct DesignPlace {
  const char* name;
  Control control;
  Geometry at96;
  Geometry at144;
};

// The docked bars are left out: they keep to the window's edges.
const DesignPlace kMainWindowPlaces[] = {
    {"超级链接框1", MainWindow::超级链接框1, {566, 5, 54, 16}, {849, 8, 81, 24}},
    {"编辑框1", MainWindow::编辑框1, {3, 24, 438, 156}, {5, 36, 657, 234}},
    {"列表框2", MainWindow::列表框2, {3, 24, 438, 156}, {5, 36, 657, 234}},
    {"超级列表框1", MainWindow::超级列表框1, {187, 27, 443, 176}, {281, 41, 665, 264}},
    {"通用对话框1", MainWindow::通用对话框1, {64, 152, 24, 24}, {96, 228, 36, 36}},
    {"树型框1", MainWindow::树型框1, {0, 27, 184, 365}, {0, 41, 276, 548}},
    {"选择夹1", MainWindow::选择夹1, {187, 208, 445, 184}, {281, 312, 668, 276}},
};

const DesignPlace kSearchWindowPlaces[] = {
    {"向下", SearchWindow::向下, {79, 24, 67, 24}, {119, 36, 101, 36}},
    {"向上", SearchWindow::向上, {8, 24, 64, 24}, {12, 36, 96, 36}},
    {"分组框1", SearchWindow::分组框1, {85, 49, 152, 64}, {128, 74, 228, 96}},
    {"取消", SearchWindow::取消, {285, 65, 104, 32}, {428, 98, 156, 48}},
    {"查找下一个", SearchWindow::查找下一个, {285, 18, 104, 32}, {428, 27, 156, 48}},
    {"编辑框1", SearchWindow::编辑框1, {89, 18, 184, 24}, {134, 27, 276, 36}},
    {"标签1", SearchWindow::标签1, {8, 16, 72, 32}, {12, 24, 108, 48}},
};

const DesignPlace kAboutWindowPlaces[] = {
    {"透明标签1", AboutWindow::透明标签1, {66, 112, 222, 32}, {99, 168, 333, 48}},
    {"图片框1", AboutWindow::图片框1, {5, 102, 48, 44}, {8, 153, 72, 66}},
    {"标签1", AboutWindow::标签1, {0, 0, 288, 100}, {0, 0, 432, 150}},
};

template <std::size_t n>
void ExpectDesignPlaces(const DesignPlace (&places)[n], int dpi) {
  for (const DesignPlace& p : places) {
    EXPECT_EQ(PlaceOf(p.control), dpi == 96 ? p.at96 : p.at144) << p.name;
  }
}

using Scaled = ScaledMainWindowFixture;

TEST_P(Scaled, BeforeTheFirstLayoutTheMainWindowsControlsAreWhereTheFormPutsThem) {
  ExpectDesignPlaces(kMainWindowPlaces, GetParam());
  EXPECT_EQ(MainWindow::超级列表框1.ColumnWidth(0), px(220));
  EXPECT_EQ(MainWindow::超级列表框1.ColumnWidth(1), px(220));
}

// The client area at first show is the form's (its outer size less the
// frame at 96 DPI), scaled. That frame is 6 pixels wide on both bodies,
// and 45 high in the memory body but 44 under Wine, whose menu bar is a
// pixel lower.
TEST_P(Scaled, TheWindowsClientAreaIsTheFormsScaled) {
  using MainWindow::window;
  EXPECT_EQ(window.Dpi(), GetParam());
  EXPECT_EQ(window.ClientWidth(), px(631));
  EXPECT_TRUE(window.ClientHeight() == px(412) || window.ClientHeight() == px(413)) << window.ClientHeight();

  OpenSearchWindow();
  EXPECT_EQ(SearchWindow::window.Dpi(), GetParam());
  ExpectDesignPlaces(kSearchWindowPlaces, GetParam());
  const int searchWidth = SearchWindow::window.ClientWidth();
  const int searchHeight = SearchWindow::window.ClientHeight();
  CloseWindow(kSearchWindow);
  driver::Settle();

  ShowAboutWindow();
  ExpectDesignPlaces(kAboutWindowPlaces, GetParam());
  const int aboutWidth = AboutWindow::window.ClientWidth();
  const int aboutHeight = AboutWindow::window.ClientHeight();
  CloseWindow(kAboutWindow);
  driver::Settle();

  // Without a menu bar the frame is 25 high on both.
  EXPECT_EQ(searchWidth, px(393));
  EXPECT_EQ(searchHeight, px(117));
  EXPECT_EQ(aboutWidth, px(289));
  EXPECT_EQ(aboutHeight, px(155));
}

// A window moved to a screen at another scale is made again at that one:
// the controls that no layout places are where the form puts them there.
TEST_P(Scaled, TheFindWindowMovedToAnotherScale) {
  const int other = GetParam() == 96 ? 144 : 96;
  OpenSearchWindow();
  driver::ChangeDpi(kSearchWindow, other);
  EXPECT_EQ(SearchWindow::window.Dpi(), other);
  ExpectDesignPlaces(kSearchWindowPlaces, other);
  driver::ChangeDpi(kSearchWindow, GetParam());
  ExpectDesignPlaces(kSearchWindowPlaces, GetParam());
  CloseWindow(kSearchWindow);
  driver::Settle();
}

INSTANTIATE_TEST_SUITE_P(Scales, Scaled, testing::Values(96, 144), DpiName);

TEST(ScaleRule, RoundsToTheNearestPixelAHalfAwayFromZero) {
  struct Case {
    int value;
    int dpi;
    int from;
    int scaled;
  };
  const Case cases[] = {
      {631, 96, 96, 631}, {631, 144, 96, 947}, {412, 144, 96, 618}, {5, 144, 96, 8},    {-5, 144, 96, -8},
      {-12, 144, 96, -18}, {-19, 144, 96, -29}, {15, 144, 96, 23},  {15, 192, 96, 30},  {16, 120, 96, 20},
      {1, 144, 96, 2},    {0, 144, 96, 0},     {956, 96, 144, 637}, {-1, 144, 96, -2}, {5, 168, 96, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.value, c.dpi, c.from), c.scaled) << c.value << " at " << c.dpi << " from " << c.from;
  }
  // The images drawn for 100, 150 and 200 % go to the nearest scale, the
  // smaller of two as near.
  const std::pair<int, int> images[] = {{96, 96}, {110, 96}, {120, 96}, {121, 144}, {144, 144},
                                        {168, 144}, {169, 192}, {192, 192}, {288, 192}, {72, 96}};
  for (const auto& [dpi, drawn] : images) EXPECT_EQ(NearestImageDpi(dpi), drawn) << dpi;
}

}  // namespace
