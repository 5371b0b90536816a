// Where Tab, Shift+Tab and the arrow keys move the keyboard focus in a
// window. One rule for both control bodies, taken from the form: its tab
// stops in the order a person reads the window (top to bottom, then left
// to right, by where the form places them; a control inside a tab or a
// group box by where that container stands, then by its own place in it).
// A stop that cannot take the focus now (hidden, on a page not shown,
// disabled) is passed over, and of a run of option buttons only the
// checked one is a stop, or the first when none is checked.
#pragma once

#include <algorithm>
#include <vector>

#include "primitives/form.h"

namespace tab_order {

inline const ControlSpec* Design(const Form& form, int id) {
  for (const ControlSpec& design : form.controls) {
    if (design.id == id) return &design;
  }
  return nullptr;
}

inline bool IsOption(const Form& form, int id) {
  const ControlSpec* design = Design(form, id);
  return design && design->type == ControlType::RadioBox;
}

// The form's tab stops in reading order.
inline std::vector<int> ReadingOrder(const Form& form) {
  struct Place {
    int id, outerTop, outerLeft, top, left;
  };
  std::vector<Place> places;
  for (const ControlSpec& design : form.controls) {
    if (!(design.style & kTabStop)) continue;
    const ControlSpec* outer = &design;
    while (outer->parent != 0) {
      const ControlSpec* parent = Design(form, outer->parent);
      if (!parent) break;
      outer = parent;
    }
    places.push_back({design.id, outer->geometry.top, outer->geometry.left, design.geometry.top, design.geometry.left});
  }
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    if (a.outerTop != b.outerTop) return a.outerTop < b.outerTop;
    if (a.outerLeft != b.outerLeft) return a.outerLeft < b.outerLeft;
    if (a.top != b.top) return a.top < b.top;
    return a.left < b.left;
  });
  std::vector<int> order;
  for (const Place& place : places) order.push_back(place.id);
  return order;
}

// The controls that are stops now. canFocus(id): the control can take the
// focus; checked(id): an option button is checked.
template <class CanFocus, class Checked>
std::vector<int> Stops(const Form& form, CanFocus canFocus, Checked checked) {
  const std::vector<int> order = ReadingOrder(form);
  std::vector<int> stops;
  for (std::size_t i = 0; i < order.size();) {
    if (!IsOption(form, order[i])) {
      if (canFocus(order[i])) stops.push_back(order[i]);
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < order.size() && IsOption(form, order[end])) ++end;
    int stop = 0;
    for (std::size_t k = i; k < end && stop == 0; ++k) {
      if (canFocus(order[k]) && checked(order[k])) stop = order[k];
    }
    for (std::size_t k = i; k < end && stop == 0; ++k) {
      if (canFocus(order[k])) stop = order[k];
    }
    if (stop != 0) stops.push_back(stop);
    i = end;
  }
  return stops;
}

// The stop Tab (or, `backward`, Shift+Tab) moves to from `current`; 0 when
// the window has none. From a control that is no stop, Tab goes to the
// first and Shift+Tab to the last; an option button stands for its run.
template <class CanFocus, class Checked>
int NextStop(const Form& form, int current, bool backward, CanFocus canFocus, Checked checked) {
  const std::vector<int> stops = Stops(form, canFocus, checked);
  if (stops.empty()) return 0;
  const std::vector<int> order = ReadingOrder(form);
  auto at = std::find(order.begin(), order.end(), current);
  // An option button that is not its run's stop stands in its run's place.
  if (at != order.end() && IsOption(form, current)) {
    while (at != order.begin() && IsOption(form, *(at - 1))) --at;
    while (at != order.end() && IsOption(form, *at) && std::find(stops.begin(), stops.end(), *at) == stops.end()) {
      ++at;
    }
  }
  const auto here = at == order.end() ? stops.end() : std::find(stops.begin(), stops.end(), *at);
  if (here == stops.end()) return backward ? stops.back() : stops.front();
  const auto index = static_cast<std::size_t>(here - stops.begin());
  const std::size_t n = stops.size();
  return stops[backward ? (index + n - 1) % n : (index + 1) % n];
}

template <class CanFocus, class Checked>
int FirstStop(const Form& form, CanFocus canFocus, Checked checked) {
  const std::vector<int> stops = Stops(form, canFocus, checked);
  return stops.empty() ? 0 : stops.front();
}

// The option button an arrow key moves to from the option button
// `current`, within its run and round it; 0 when `current` is none.
template <class CanFocus>
int NextOption(const Form& form, int current, bool backward, CanFocus canFocus) {
  const std::vector<int> order = ReadingOrder(form);
  const auto at = std::find(order.begin(), order.end(), current);
  if (at == order.end() || !IsOption(form, current)) return 0;
  auto first = at;
  while (first != order.begin() && IsOption(form, *(first - 1))) --first;
  auto end = at;
  while (end != order.end() && IsOption(form, *end)) ++end;
  const std::vector<int> run(first, end);
  const std::size_t n = run.size();
  std::size_t index = static_cast<std::size_t>(at - first);
  for (std::size_t step = 0; step < n; ++step) {
    index = backward ? (index + n - 1) % n : (index + 1) % n;
    if (canFocus(run[index])) return run[index];
  }
  return 0;
}

}  // namespace tab_order
