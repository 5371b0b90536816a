// The main window follows its size.
#include <algorithm>

#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/scale.h"

// Every step reads back what the earlier steps wrote, and every fraction is
// truncated toward zero. The fractions are computed in integers (tenths), so
// that 0.3 of a width is never a hair below the whole number it should be.
// The rule's own distances are pixels at 96 DPI, scaled to the window's
// screen like every figure of the form. Negative sizes (a window narrower
// than the rule's constants) are written as they come. A minimised window
// (a client area of 0 x 0) keeps its controls as they are: laid out at
// 0 x 0 they would have to be laid out again, and the toolbar would keep
// the height it took there.
void LayoutMainWindow() {
  using namespace MainWindow;
  const int w = window.ClientWidth();
  const int h = window.ClientHeight();
  if (w == 0 && h == 0) return;
  const int dpi = window.Dpi();
  const auto px = [dpi](int pixels) { return ScaleForDpi(pixels, dpi); };
  树型框1.SetWidth((w * 3 - px(5) * 10) / 10);
  树型框1.SetHeight(h - 状态条1.Height());
  超级列表框1.SetLeft(树型框1.Width());
  超级列表框1.SetWidth(w - 树型框1.Width() - px(5));
  超级列表框1.SetHeight((h - 状态条1.Height()) / 2);
  超级列表框1.SetColumnWidth(0, 超级列表框1.Width() / 2);
  超级列表框1.SetColumnWidth(1, 超级列表框1.Width() / 2);
  选择夹1.SetLeft(树型框1.Width());
  选择夹1.SetWidth(w - 树型框1.Width() - px(5));
  选择夹1.SetHeight(h - 超级列表框1.Height() - 状态条1.Height() - px(35));
  选择夹1.SetTop(超级列表框1.Height() + px(35));
  列表框2.SetWidth(选择夹1.Width() - px(8));
  列表框2.SetHeight(选择夹1.Height() - px(30));
  编辑框1.SetWidth(选择夹1.Width() - px(8));
  编辑框1.SetHeight(选择夹1.Height() - px(30));
  状态条1.SetWidth(w);
  // The encoding keeps its room at the right; the row number and the
  // operation share the rest (none of it in a window narrower than that).
  const int shared = std::max(0, w - px(kEncodingPartWidth));
  状态条1.SetPartWidth(0, shared * 2 / 10);
  状态条1.SetPartWidth(1, shared * 8 / 10);
  状态条1.SetPartWidth(2, -1);
}
