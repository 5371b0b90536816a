// The main window on both bodies: the analysis of a file's lines into the
// three views, the log and status line, the layout rule and the toolbar's
// commands.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/analysis.h"
#include "editor/editor_state.h"
#include "editor/log.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "main_window_fixture.h"
#include "primitives/driver.h"
#include "primitives/scale.h"
#include "scratch_folder.h"

namespace {

using namespace MainWindow;

using MainWindowTest = MainWindowFixture;

struct Node {
  Text text;
  int image;
  int parent;
};

struct AnalysisCase {
  const char* name;
  std::vector<Text> lines;
  std::vector<Node> tree;  // in pre-order, which is the lines' order
};

const AnalysisCase kAnalysisCases[] = {
    {"empty file", {}, {}},
    {"two sections with an empty line",
     {"[a]", "x=1", "", "[b]", "y=2"},
     {{"[a]", 1, -1}, {"x=1", 0, 0}, {"", 0, 0}, {"[b]", 1, -1}, {"y=2", 0, 3}}},
    {"lines before the first header hang under the first line",
     {";head", "k=v", "[s]", "z=0"},
     {{";head", 0, -1}, {"k=v", 0, 0}, {"[s]", 1, -1}, {"z=0", 0, 2}}},
    {"equal headers stay apart, a header after a header has no children",
     {"[s]", "[s]", "k=1", "k=1"},
     {{"[s]", 1, -1}, {"[s]", 1, -1}, {"k=1", 0, 1}, {"k=1", 0, 1}}},
    {"only the last byte counts",
     {"key=a[1]", "[main] ", "   ", "]"},
     {{"key=a[1]", 1, -1}, {"[main] ", 0, 0}, {"   ", 0, 0}, {"]", 1, -1}}},
    // 0xA1 0x5D is one two-byte character whose trail byte is "]".
    {"a two-byte character ending in 0x5D", {"[x]", "name=\xA1\x5D", "v=1"},
     {{"[x]", 1, -1}, {"name=\xA1\x5D", 1, -1}, {"v=1", 0, 1}}},
};

TEST_F(MainWindowTest, AnalysisFillsTreeListTargetTextAndLoadedLines) {
  for (const AnalysisCase& c : kAnalysisCases) {
    SCOPED_TRACE(c.name);
    树型框1.ClearTree();
    超级列表框1.DeleteAllRows();
    编辑框1.SetContent("");
    AnalyseLines(TextColumn(c.lines));

    const int n = static_cast<int>(c.lines.size());
    ASSERT_EQ(树型框1.TreeItemCount(), n);
    ASSERT_EQ(超级列表框1.RowCount(), n);
    ASSERT_EQ(Editor().loadedLines.Count(), n);
    Text target;
    for (int k = 0; k < n; ++k) {
      const Node& node = c.tree[static_cast<std::size_t>(k)];
      const driver::TreeItemLook look = driver::LookAtTreeItem(树型框1, k);
      EXPECT_EQ(树型框1.GetTreeItemText(k), node.text) << "node " << k;
      EXPECT_EQ(look.image, node.image) << "node " << k;
      EXPECT_EQ(look.parent, node.parent) << "node " << k;
      if (k > 0) {
        EXPECT_FALSE(look.expanded) << "node " << k;
      }
      EXPECT_EQ(超级列表框1.GetCellText(k, 0), c.lines[static_cast<std::size_t>(k)]);
      EXPECT_EQ(超级列表框1.GetCellText(k, 1), c.lines[static_cast<std::size_t>(k)]);
      EXPECT_EQ(超级列表框1.GetRowChecked(k), c.lines[static_cast<std::size_t>(k)].empty() ? 0 : 1);
      EXPECT_EQ(Editor().loadedLines.Get(k), c.lines[static_cast<std::size_t>(k)]);
      target += c.lines[static_cast<std::size_t>(k)] + "\r\n";
    }
    if (n > 1 && c.tree[1].parent == 0) {
      EXPECT_TRUE(driver::LookAtTreeItem(树型框1, 0).expanded) << "node 0 shows its children";
    }
    EXPECT_EQ(编辑框1.Content(), target);
  }
}

TEST_F(MainWindowTest, LogEntriesAreNumberedAcrossTheRunAndAppendedInOrder) {
  for (int i = 1; i <= 10; ++i) AppendLog(":提取所有项\r\n");
  EXPECT_EQ(Editor().logCounter, 10);
  ASSERT_EQ(列表框2.ListItemCount(), 10);
  EXPECT_EQ(列表框2.GetListItemText(0), "1:提取所有项\r\n");
  EXPECT_EQ(列表框2.GetListItemText(1), "2:提取所有项\r\n") << "not sorted: 10 does not land after 1";
  EXPECT_EQ(列表框2.GetListItemText(9), "10:提取所有项\r\n");
  EXPECT_EQ(列表框2.CurrentSelection(), -1) << "adding selects nothing";

  EXPECT_EQ(状态条1.PartText(1), "当前操作:") << "the text at creation";
  SetStatusText(1, "提取所有");
  SetStatusText(0, "当前选定第3行");
  SetStatusText(2, "nowhere");
  EXPECT_EQ(状态条1.PartText(0), "当前选定第3行");
  EXPECT_EQ(状态条1.PartText(1), "提取所有");
}

// Resizes the main window so that its client area is w x h.
void SetClientSize(int w, int h) {
  window.SetWidth(window.Width() + w - window.ClientWidth());
  window.SetHeight(window.Height() + h - window.ClientHeight());
  driver::Settle();
}

// What the layout rule makes of a client area at a scale: the design's
// 631 x 412 at 96 DPI and the same scaled to 144 DPI, where each of the
// rule's own distances (5, 35, 30, 8) and the design places it keeps (the
// list's top, the link's left) is 1.5 times as large, rounded (a half up),
// and the shares of the width are truncated as at 96.
struct LayoutFigures {
  int dpi;
  int clientWidth;
  int clientHeight;
  int tree;       // the tree's width, the list's and tab control's left
  int top;        // the list's top
  int list;       // the list's and the tab control's width
  int column;     // each of the two columns
  int gap;        // from the list's height to the tab control's top
  int pageWidth;  // the text view and the log
  int pageInset;  // their height less than the tab control's
  int part0;
  int part1;
  int link;  // the link's left, where the design puts it
  // A client width that makes the list's width odd.
  int oddClientWidth;
  int oddList;
  int oddColumn;
  // With a status bar as high as the design's, scaled.
  int status;
  int treeHeight;
  int listHeight;
  int tabTop;
  int tabHeight;
  int pageHeight;
  // A narrow window.
  int narrowClientWidth;
  int narrowTree;
  int narrowList;
  int narrowPart0;
  int narrowPart1;
};

const LayoutFigures kLayoutFigures[] = {
    {96, 631, 412, 184, 27, 442, 221, 35, 434, 30, 100, 400, 566, 632, 443, 221, 20, 392, 196, 231, 161, 131, 100, 25,
     70, 0, 0},
    {144, 947, 618, 276, 41, 663, 331, 53, 651, 45, 150, 601, 849, 949, 665, 332, 30, 588, 294, 347, 241, 196, 150,
     37, 105, 0, 0},
};

const LayoutFigures& FiguresAt(int dpi) {
  for (const LayoutFigures& f : kLayoutFigures) {
    if (f.dpi == dpi) return f;
  }
  ADD_FAILURE() << "no figures at " << dpi << " DPI";
  return kLayoutFigures[0];
}

// The rule's figures for the client size the window has now.
void ExpectLayoutOf(const LayoutFigures& f) {
  ASSERT_EQ(window.ClientWidth(), f.clientWidth);
  ASSERT_EQ(window.ClientHeight(), f.clientHeight);
  // The status bar keeps the height its platform gives it (20 at design).
  const int s = 状态条1.Height();
  const int listHeight = (f.clientHeight - s) / 2;
  const int tabHeight = f.clientHeight - listHeight - s - f.gap;
  EXPECT_EQ(树型框1.Width(), f.tree);
  EXPECT_EQ(树型框1.Height(), f.clientHeight - s);
  EXPECT_EQ(超级列表框1.Left(), f.tree);
  EXPECT_EQ(超级列表框1.Top(), f.top);
  EXPECT_EQ(超级列表框1.Width(), f.list);
  EXPECT_EQ(超级列表框1.Height(), listHeight);
  EXPECT_EQ(超级列表框1.ColumnWidth(0), f.column);
  EXPECT_EQ(超级列表框1.ColumnWidth(1), f.column);
  EXPECT_EQ(选择夹1.Left(), f.tree);
  EXPECT_EQ(选择夹1.Top(), listHeight + f.gap);
  EXPECT_EQ(选择夹1.Width(), f.list);
  EXPECT_EQ(选择夹1.Height(), tabHeight);
  EXPECT_EQ(编辑框1.Width(), f.pageWidth);
  EXPECT_EQ(编辑框1.Height(), tabHeight - f.pageInset);
  EXPECT_EQ(列表框2.Width(), f.pageWidth);
  EXPECT_EQ(列表框2.Height(), tabHeight - f.pageInset);
  // The encoding's part keeps its room at the right; the other two share
  // the rest.
  EXPECT_EQ(状态条1.PartWidth(0), f.part0);
  EXPECT_EQ(状态条1.PartWidth(1), f.part1);
  EXPECT_EQ(状态条1.PartWidth(2), -1) << "to the bar's end";
  EXPECT_EQ(超级链接框1.Left(), f.link) << "the link keeps its design place";
  if (s == f.status) {
    EXPECT_EQ(树型框1.Height(), f.treeHeight);
    EXPECT_EQ(超级列表框1.Height(), f.listHeight);
    EXPECT_EQ(选择夹1.Top(), f.tabTop);
    EXPECT_EQ(选择夹1.Height(), f.tabHeight);
    EXPECT_EQ(编辑框1.Height(), f.pageHeight);
  }
}

using LayoutAtScale = ScaledMainWindowFixture;

TEST_P(LayoutAtScale, FollowsTheClientSize) {
  const LayoutFigures& f = FiguresAt(GetParam());
  SetClientSize(f.clientWidth, f.clientHeight);
  ExpectLayoutOf(f);

  // An odd list width gives two columns of (w - 1) / 2.
  SetClientSize(f.oddClientWidth, f.clientHeight);
  EXPECT_EQ(超级列表框1.Width(), f.oddList);
  EXPECT_EQ(超级列表框1.ColumnWidth(0), f.oddColumn);
  EXPECT_EQ(超级列表框1.ColumnWidth(1), f.oddColumn);
}

TEST_P(LayoutAtScale, OfANarrowWindow) {
  const LayoutFigures& f = FiguresAt(GetParam());
  SetClientSize(f.narrowClientWidth, f.clientHeight);
  if (window.ClientWidth() != f.narrowClientWidth) {
    GTEST_SKIP() << "the platform keeps a captioned window wider than a client width of " << f.narrowClientWidth
                 << " (" << window.ClientWidth() << ")";
  }
  EXPECT_EQ(树型框1.Width(), f.narrowTree);
  EXPECT_EQ(超级列表框1.Width(), f.narrowList);
  EXPECT_EQ(选择夹1.Width(), f.narrowList);
  EXPECT_EQ(状态条1.PartWidth(0), f.narrowPart0);
  EXPECT_EQ(状态条1.PartWidth(1), f.narrowPart1);
}

TEST_P(LayoutAtScale, MaximiseAndRestoreLayTheWindowOutAgain) {
  const LayoutFigures& f = FiguresAt(GetParam());
  SetClientSize(f.clientWidth, f.clientHeight);
  const int treeWidth = 树型框1.Width();
  const int listHeight = 超级列表框1.Height();
  driver::Maximize(kMainWindow);
  EXPECT_EQ(树型框1.Width(), (window.ClientWidth() * 3 - px(5) * 10) / 10);
  EXPECT_EQ(超级链接框1.Left(), f.link);
  driver::Restore(kMainWindow);
  EXPECT_EQ(树型框1.Width(), treeWidth);
  EXPECT_EQ(超级列表框1.Height(), listHeight);
  driver::Minimize(kMainWindow);
  driver::Restore(kMainWindow);
  EXPECT_EQ(树型框1.Width(), treeWidth);
}

// Moved to a screen at another scale (the system says so with a suggested
// rectangle), the window takes that rectangle and is laid out again with
// the other scale's distances; back on the first screen it is as before.
TEST_P(LayoutAtScale, MovingToAnotherScaleLaysTheWindowOutAgain) {
  const int other = GetParam() == 96 ? 144 : 96;
  const LayoutFigures& here = FiguresAt(GetParam());
  const LayoutFigures& there = FiguresAt(other);
  SetClientSize(here.clientWidth, here.clientHeight);
  const int width = window.Width();
  const int height = window.Height();

  driver::ChangeDpi(kMainWindow, other);
  EXPECT_EQ(window.Dpi(), other);
  EXPECT_EQ(window.Width(), ScaleForDpi(width, other, GetParam())) << "the suggested rectangle";
  EXPECT_EQ(window.Height(), ScaleForDpi(height, other, GetParam()));
  // Laid out for the client area it has there, whatever the platform's
  // frame makes of it.
  const int w = window.ClientWidth();
  EXPECT_EQ(树型框1.Width(), (w * 3 - ScaleForDpi(5, other) * 10) / 10);
  EXPECT_EQ(超级列表框1.Width(), w - 树型框1.Width() - ScaleForDpi(5, other));
  EXPECT_EQ(选择夹1.Top(), 超级列表框1.Height() + there.gap);
  EXPECT_EQ(超级列表框1.Top(), there.top);
  EXPECT_EQ(超级链接框1.Left(), there.link);
  SetClientSize(there.clientWidth, there.clientHeight);
  {
    SCOPED_TRACE("at the other scale");
    ExpectLayoutOf(there);
  }

  driver::ChangeDpi(kMainWindow, GetParam());
  EXPECT_EQ(window.Dpi(), GetParam());
  SetClientSize(here.clientWidth, here.clientHeight);
  SCOPED_TRACE("back");
  ExpectLayoutOf(here);
}

INSTANTIATE_TEST_SUITE_P(Scales, LayoutAtScale, testing::Values(96, 144), DpiName);

TEST_F(MainWindowTest, TheRulesFiguresHoldAfterMinimisingAndAfterANarrowWindow) {
  SetClientSize(631, 412);
  const auto geometry = [] {
    std::vector<int> figures;
    for (const Control& c : {Control(树型框1), Control(超级列表框1), Control(选择夹1), Control(编辑框1), Control(工具条1)}) {
      for (int figure : {c.Left(), c.Top(), c.Width(), c.Height()}) figures.push_back(figure);
    }
    figures.push_back(超级列表框1.ColumnWidth(0));
    figures.push_back(状态条1.PartWidth(1));
    return figures;
  };
  const std::vector<int> laidOut = geometry();
  // The toolbar's own height: the design's 27 at 96 DPI; at another scale
  // its buttons' (scaled) and the platform's margins (not) make it.
  const int toolbarHeight = 工具条1.Height();
  if (window.Dpi() == 96) {
    EXPECT_EQ(toolbarHeight, 27);
  }
  driver::Minimize(kMainWindow);
  EXPECT_EQ(geometry(), laidOut) << "minimised, the controls stay as they are";
  driver::Restore(kMainWindow);
  EXPECT_EQ(geometry(), laidOut) << "restored";
  EXPECT_EQ(工具条1.Height(), toolbarHeight);
  SetClientSize(200, 412);
  SetClientSize(631, 412);
  EXPECT_EQ(geometry(), laidOut) << "narrow, then wide again";
  EXPECT_EQ(工具条1.Height(), toolbarHeight);
  // With VARNEL_HOLD_MS set: a document in the window, minimised and
  // restored once more, held for a screenshot.
  if (const char* hold = std::getenv("VARNEL_HOLD_MS")) {
    ScratchFolder scratch;
    OpenFile(scratch.Fixture("example.ini", "[网络]\n服务器=本地\n端口=8080\n[显示]\n宽度=631\n"));
    driver::Minimize(kMainWindow);
    driver::Restore(kMainWindow);
    driver::KeepShowing(std::atoi(hold));
  }
}

TEST(Toolbar, PositionsRunTheCommandsOfTheirMenuItems) {
  const std::pair<int, int> cases[] = {
      {0, k新建},   {1, k打开},       {2, k保存},         {3, k另存为}, {4, 0}, {5, k提取所有},
      {6, k提取钩选项}, {7, k提取目录树}, {8, 0}, {9, k查找}, {10, 0}, {-1, 0},
  };
  for (const auto& [position, item] : cases) EXPECT_EQ(ToolbarMenuItem(position), item) << "position " << position;
}

// With VARNEL_HOLD_MS set, the window stays up with a small document so
// that a screenshot shows the images, check boxes and Chinese captions.
TEST_F(MainWindowTest, ShowsALoadedExample) {
  AnalyseLines({"[网络设置]", "服务器=本地", "端口=8080", "", "[显示]", "字体=宋体", "颜色=蓝"});
  AppendLog(":打开文本C:\\示例.ini\r\n");
  SetStatusText(1, "打开文件");
  EXPECT_EQ(超级列表框1.RowCount(), 7);
  if (const char* hold = std::getenv("VARNEL_HOLD_MS")) driver::KeepShowing(std::atoi(hold));
}

TEST_F(MainWindowTest, StartsWithPageZeroAndTheDesignCaptions) {
  EXPECT_EQ(选择夹1.CurrentPage(), 0);
  EXPECT_EQ(超级列表框1.RowCount(), 0);
  EXPECT_EQ(树型框1.TreeItemCount(), 0);
  EXPECT_EQ(超级链接框1.Caption(), "官方网站");
  EXPECT_EQ(通用对话框1.Filter(), "配置文件(*.ini)|*.ini|文本文件（*.txt)|*.txt|所有文件(*.*)|*.*");
  EXPECT_EQ(通用对话框1.DialogType(), 0);
}

}  // namespace
