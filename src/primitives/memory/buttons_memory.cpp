// The tab control and option buttons.
#include "primitives/memory/body.h"

using namespace memory_body;

int Tab::CurrentPage() const {
  ControlState* c = Get(window(), id(), ControlType::Tab);
  return c ? c->currentPage : -1;
}

// Only a page the design gives the tab, 0 to pages.size() - 1, is shown, which hides the controls
// on its other pages; any other page changes nothing, and no event is raised.
void Tab::SetCurrentPage(int page) const {
  WindowState* w = FindWindow(window());
  if (!w || !Get(window(), id(), ControlType::Tab) || page < 0) return;
  for (const ControlSpec& design : w->form.controls) {
    if (design.id == id() && page < static_cast<int>(design.pages.size())) ShowPage(*w, id(), page);
  }
}

// False also when the control is not a radio box.
bool RadioBox::Checked() const {
  ControlState* c = Get(window(), id(), ControlType::RadioBox);
  return c && c->checked;
}

void RadioBox::SetChecked(bool checked) const {
  if (ControlState* c = Get(window(), id(), ControlType::RadioBox)) c->checked = checked;
}
