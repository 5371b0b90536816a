// The status bar and the toolbar.
#include <algorithm>

#include "primitives/memory/body.h"

using namespace memory_body;

// A part index outside the parts the form designed, or a control that is not a status bar, changes
// nothing.
void StatusBar::SetPartText(int part, const Text& text) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (c && part >= 0 && part < static_cast<int>(c->parts.size())) c->parts[static_cast<std::size_t>(part)].text = text;
}

// A missing bar or part reads as empty text.
Text StatusBar::PartText(int part) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (!c || part < 0 || part >= static_cast<int>(c->parts.size())) return Text();
  return c->parts[static_cast<std::size_t>(part)].text;
}

void StatusBar::SetPartWidth(int part, int width) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (c && part >= 0 && part < static_cast<int>(c->parts.size())) c->parts[static_cast<std::size_t>(part)].width = width;
}

// -1 stands both for a part that runs to the end of the bar and for a missing bar or part.
int StatusBar::PartWidth(int part) const {
  ControlState* c = Get(window(), id(), ControlType::StatusBar);
  if (!c || part < 0 || part >= static_cast<int>(c->parts.size())) return -1;
  return c->parts[static_cast<std::size_t>(part)].width;
}

// Positions count separators too, one per designed button; an out-of-range position changes
// nothing.
void ToolBar::SetButtonEnabled(int position, bool enabled) const {
  ControlState* c = Get(window(), id(), ControlType::ToolBar);
  if (c && position >= 0 && position < static_cast<int>(c->buttonEnabled.size())) {
    c->buttonEnabled[static_cast<std::size_t>(position)] = enabled;
  }
}

// False for a missing toolbar or position as well as for a disabled button.
bool ToolBar::ButtonEnabled(int position) const {
  ControlState* c = Get(window(), id(), ControlType::ToolBar);
  return c && position >= 0 && position < static_cast<int>(c->buttonEnabled.size()) &&
         c->buttonEnabled[static_cast<std::size_t>(position)];
}
