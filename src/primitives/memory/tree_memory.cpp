// The directory tree: items by their pre-order index.
#include "primitives/memory/body.h"

using namespace memory_body;

int TreeBox::AddTreeItem(int parent, std::string_view text, int image) const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  if (!c) return -1;
  // Append returns the new item's pre-order index. Its text is inserted at that same index, so
  // treeTexts stays parallel to the tree.
  const int index = c->tree.Append(parent, TreeItem{image, false});
  c->treeTexts.Insert(index, text);
  // An item placed at or before the selected index pushes it up one, so the selection keeps its
  // item: selected 3 with a new item at 2 becomes 4. A selection of -1 is never moved.
  if (c->selectedItem >= index) ++c->selectedItem;
  return index;
}

int TreeBox::TreeItemCount() const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  return c ? c->tree.Count() : 0;
}

Text TreeBox::GetTreeItemText(int item) const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  // An item that is not in the tree gives an empty Text.
  return c && c->tree.Contains(item) ? c->treeTexts.Get(item) : Text();
}

Text TreeBox::JoinedItemTexts(const Text& separator) const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  // Returns an empty Text when the control is missing.
  return c ? c->treeTexts.Joined(separator) : Text();
}

void TreeBox::ExpandTreeItem(int item) const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  // An item without children has nothing to open, and stays closed.
  if (c && c->tree.Contains(item) && c->tree.HasChildren(item)) c->tree[item].expanded = true;
}

void TreeBox::ClearTree() const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  if (!c) return;
  c->tree.Clear();
  c->treeTexts.Clear();
  // With no items left, the selection is reset to none.
  c->selectedItem = -1;
}

int TreeBox::SelectedItem() const {
  ControlState* c = Get(window(), id(), ControlType::TreeBox);
  return c ? c->selectedItem : -1;
}

void TreeBox::SetCharset(Charset charset) const {
  if (ControlState* c = Get(window(), id(), ControlType::TreeBox)) c->charset = charset;
}
