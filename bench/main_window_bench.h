// What the benchmarks on the main window share: the document sizes from
// the command line and the program started with its main window.
#pragma once

#include <cstdlib>
#include <vector>

#include "editor/editor_state.h"
#include "forms/forms.h"
#include "primitives/driver.h"

// The sizes given as the arguments, 10,000 and 100,000 lines by default;
// the editing state and the main window are made ready.
inline std::vector<int> StartWithMainWindow(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000};
  // Under Wine a step on a million lines takes about a minute.
  driver::SetDeadline(1800);
  CreateEditorState();
  LoadWindow(MainWindowForm());
  driver::Settle();
  return sizes;
}

// The same for a benchmark of two sizes, the first two arguments.
inline void StartWithMainWindow(int argc, char** argv, int (&sizes)[2]) {
  const std::vector<int> given = StartWithMainWindow(argc < 3 ? argc : 3, argv);
  sizes[0] = given[0];
  sizes[1] = given.size() > 1 ? given[1] : 100000;
}
