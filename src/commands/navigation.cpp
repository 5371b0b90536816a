// Keeping the tree, the list and the text view in step while the user
// points and clicks. None of these handlers changes the document.
#include "commands/commands.h"
#include "editor/editor_state.h"
#include "editor/log.h"
#include "editor/window_ids.h"

using namespace MainWindow;

namespace {

const Text kSameAsListHint = "当前文本内容于列表项同";

// 编辑选定项, 向上插入项, 向下插入项 and 删除选定项.
void SetItemCommandsDisabled(bool disabled) {
  for (const MenuItem& item : {编辑选定项, 向上插入项, 向下插入项, 删除选定项}) item.SetDisabled(disabled);
}

}  // namespace

void OnTreeSelectionChanged(int) {
  const int item = 树型框1.SelectedItem();
  超级列表框1.EnsureRowVisible(item);
  超级列表框1.SelectRow(item);
  编辑框1.SetSelectionLength(0);
}

void OnListMouseDown() {
  超级列表框1.SelectRow(超级列表框1.SelectedRow());
  编辑框1.SetSelectionLength(0);
  if (超级列表框1.SelectedRow() == -1) {
    SetItemCommandsDisabled(true);
    // An empty list gets its first line from 向下插入项 alone.
    if (超级列表框1.RowCount() == 0) 向下插入项.SetDisabled(false);
  }
}

void OnListClicked() {
  if (超级列表框1.RowCount() == 0) return;
  选择夹1.SetCurrentPage(0);
  const int selected = 超级列表框1.SelectedRow();
  if (selected != -1) {
    SetItemCommandsDisabled(false);
    RefreshNow(kMainWindow);
    SetStatusText(0, "当前选定第" + ToText(selected + 1) + "行");
    if (Editor().modified == 1) 恢复当前编辑项.SetDisabled(false);
  }
  SetStatusText(1, "列表项;双击,编辑项目,文本定位到相应行");
}

void OnListMouseUp() {
  if (Editor().modified == 1) CatchUpTextView();
}

void OnListDoubleClicked() { SelectRowText(超级列表框1.SelectedRow(), 编辑框1.Content() == RenderedRows()); }

void OnListRightButtonDown() { PopupMenu(kMainWindow, k编辑菜单); }

void OnLogSelectionChanged() { SetStatusText(1, 列表框2.GetListItemText(列表框2.CurrentSelection())); }

void ShowTreeHint() { SetStatusText(1, "目录树.单击,列表定位到相应项"); }

void ShowListHint() { SetStatusText(1, "列表项,双击,文本定位到相应行"); }

void ShowTextViewPressHint() { SetStatusText(1, "文本查看;为最终保存文本"); }

void ShowTextViewMoveHint() { SetStatusText(1, 编辑框1.Content().empty() ? Text() : kSameAsListHint); }

// The event comes before the tab control switches pages: the hint names
// the page the click is about to show.
void ShowTabHint() {
  if (选择夹1.CurrentPage() == 1) {
    SetStatusText(1, 编辑框1.Content().empty() ? Text("目标文本") : kSameAsListHint);
  } else {
    SetStatusText(1, "日志");
  }
}
