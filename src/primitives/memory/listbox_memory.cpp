// The operation log.
#include "primitives/memory/body.h"

using namespace memory_body;

// The item is appended at the end, and its index is size - 1, so the first item gets 0; returns -1
// when the control is missing.
int ListBox::AddListItem(const Text& text) const {
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  if (!c) return -1;
  c->items.push_back(text);
  return static_cast<int>(c->items.size()) - 1;
}

Text ListBox::GetListItemText(int index) const {
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  // An index out of range gives an empty Text.
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return Text();
  return c->items[static_cast<std::size_t>(index)];
}

int ListBox::ListItemCount() const {
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  return c ? static_cast<int>(c->items.size()) : 0;
}

int ListBox::CurrentSelection() const {
  ControlState* c = Get(window(), id(), ControlType::ListBox);
  // Returns -1 when the control is missing.
  return c ? c->currentItem : -1;
}
