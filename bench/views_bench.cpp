// The main window's views on whichever control body this is linked with,
// at each size given (10,000 and 100,000 lines unless given: views_bench
// 10000 100000 1000000):
// - the analysis of a file's lines into the views, the re-render of the
//   text view, the three extractions and Save, with the ratio of the
//   per-line times of the largest and the smallest size (near 1 when the
//   work is linear);
// - the steps a person repeats on a large document (edit a row in place,
//   click a row, delete a row, insert one), which should cost what
//   changed, not what the document holds: the time until the window is
//   idle again, the longest stretch it answered nothing, and the ratio of
//   the largest size's time to the smallest's;
// - Open of the same lines as a GBK and as a UTF-8 file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench_lines.h"
#include "main_window_bench.h"
#include "commands/commands.h"
#include "editor/analysis.h"
#include "editor/editor_state.h"
#include "editor/file_commands.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"

namespace {

using namespace MainWindow;

// How long an action kept the user waiting: until the window was idle
// again, and the longest stretch during which it answered nothing (the
// action itself, or any one message after it).
struct Cost {
  double seconds = 0;
  double busy = 0;
};

Cost Timed(const std::function<void()>& action) {
  const double start = Now();
  action();
  const double ran = Now() - start;
  double handOver = 0;
  double longestMessage = 0;
  driver::RunUntilDone(&handOver, &longestMessage);
  driver::Settle();  // until the window has handled what the action queued
  return {Now() - start, std::max(ran + handOver, longestMessage)};
}

// Actions one after another: their times add up, the window answers in
// between.
Cost Then(Cost a, Cost b) { return {a.seconds + b.seconds, std::max(a.busy, b.busy)}; }

struct Step {
  const char* name;
  void (*run)();
};

TextColumn lines;
void Analyse() { AnalyseLines(lines); }

// In the working folder; removed at the end.
const Text kSavedFile = "varnel_views_bench_saved.ini";
void Save() {
  if (!SaveDocument(kSavedFile)) std::abort();
}

const Step kSteps[] = {
    {"analysis", &Analyse},
    {"re-render", &RenderTextView},
    {"extract all", &ExtractAll},
    {"extract checked", &ExtractChecked},
    {"extract tree", &ExtractTree},
    {"save", &Save},
};
constexpr int kStepCount = sizeof kSteps / sizeof kSteps[0];

void Choose(MenuItem item) {
  // A disabled item would run nothing and the step would time nothing.
  if (!driver::ChooseMenu(item)) std::abort();
}

int edits = 0;
Text EditedText() { return "键" + ToText(++edits) + "=改过的值 enabled=0"; }

// The steps a person repeats, each at row `row` of a document that has
// been edited (so that a mouse release over the list re-renders the text
// view) and whose row `row` is selected.
Cost ClickAnotherRow(int row) { return Timed([row] { driver::ClickRow(超级列表框1, row + 1); }); }

Cost EditRowAndRelease(int row) {
  Cost cost = Timed([] { Choose(编辑选定项); });
  cost = Then(cost, Timed([] { driver::ConfirmLabelEdit(超级列表框1, EditedText()); }));
  return Then(cost, Timed([row] { driver::ReleaseRow(超级列表框1, row); }));
}

Cost DeleteRowAndClick(int row) {
  const Cost cost = Timed([] { Choose(删除选定项); });
  return Then(cost, Timed([row] { driver::ClickRow(超级列表框1, row); }));
}

Cost InsertRowTypeAndClick(int row) {
  Cost cost = Timed([] { Choose(向下插入项); });
  cost = Then(cost, Timed([] { driver::ConfirmLabelEdit(超级列表框1, EditedText()); }));
  return Then(cost, Timed([row] { driver::ClickRow(超级列表框1, row + 1); }));
}

struct RepeatedStep {
  const char* name;
  Cost (*run)(int row);
};

// In the order a round takes them: each leaves the row it names selected
// for the next (a click on row + 1 selects the row after it).
const RepeatedStep kRepeatedSteps[] = {
    {"click another row", &ClickAnotherRow},
    {"edit row, release", &EditRowAndRelease},
    {"delete row, click", &DeleteRowAndClick},
    {"insert row, click", &InsertRowTypeAndClick},
};
constexpr int kRepeatedCount = sizeof kRepeatedSteps / sizeof kRepeatedSteps[0];
constexpr int kRounds = 3;

struct Figures {
  std::vector<double> seconds;  // per step
  std::vector<double> busy;
  double peakBeforeRepeated = 0;  // the process's peak memory before the repeated steps
  std::vector<double> repeatedSeconds;  // per repeated step: the median of the rounds
  std::vector<double> repeatedBusy;     // the longest of the rounds
};

// The repeated steps in the middle of the document, a round at a time.
void MeasureRepeated(int count, Figures* f) {
  int row = count / 2;
  // Selects the row and edits it once: from then on the document is
  // modified, and the text view holds the rendered rows (not the last
  // extraction).
  driver::ClickRow(超级列表框1, row);
  EditRowAndRelease(row);
  std::vector<std::vector<double>> seconds(kRepeatedCount);
  f->repeatedBusy.assign(kRepeatedCount, 0);
  for (int round = 0; round < kRounds; ++round) {
    for (int s = 0; s < kRepeatedCount; ++s) {
      const Cost cost = kRepeatedSteps[s].run(row);
      seconds[static_cast<std::size_t>(s)].push_back(cost.seconds);
      f->repeatedBusy[static_cast<std::size_t>(s)] = std::max(f->repeatedBusy[static_cast<std::size_t>(s)], cost.busy);
      // A click on the next row and an insertion below leave the row
      // after this one selected.
      if (s == 0 || s == 3) ++row;
    }
  }
  for (std::vector<double>& s : seconds) {
    std::sort(s.begin(), s.end());
    f->repeatedSeconds.push_back(s[s.size() / 2]);
  }
}

// The figures for a document of `count` lines; *before: the memory held
// just before its analysis, the generated lines included.
Figures Measure(int count, double* before) {
  lines.Clear();
  // Laid out as Open reads a file's lines.
  for (const Text& line : BenchLines(count)) lines.AppendFollowedBy(line, "\r\n");
  树型框1.ClearTree();
  超级列表框1.DeleteAllRows();
  编辑框1.SetContent("");
  Editor().modified = 0;
  driver::Settle();
  *before = CurrentMemoryBytes();
  Figures f;
  for (const Step& step : kSteps) {
    const Cost cost = Timed(step.run);
    f.seconds.push_back(cost.seconds);
    f.busy.push_back(cost.busy);
  }
  f.peakBeforeRepeated = PeakMemoryBytes();
  MeasureRepeated(count, &f);
  return f;
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

// Open through the menu and the file dialog, until the window is idle, of
// the same lines as a GBK and as a UTF-8 file (the encoding told, the
// lines converted): UTF-8 should cost about what GBK does.
void CompareOpenByEncoding(const std::vector<int>& sizes) {
  for (int size : sizes) {
    double seconds[2] = {};
    for (int k = 0; k < 2; ++k) {
      const Encoding encoding = k == 0 ? Encoding::Gbk : Encoding::Utf8;
      const Text path = k == 0 ? "varnel_views_bench_gbk.ini" : "varnel_views_bench_utf8.ini";
      std::FILE* file = std::fopen(path.c_str(), "wb");
      const Text bytes = FileOfLines(BenchLines(size), encoding);
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
      // From an empty document: dropping the last one is not Open's cost.
      if (Editor().modified == 1) driver::AnswerNextMessage(kIdNo);
      Timed([] { Choose(新建); });
      driver::AnswerNextDialog(path);
      seconds[k] = Timed([] { Choose(打开); }).seconds;
      std::remove(path.c_str());
    }
    std::printf("open %7d lines: GBK %9.1f ms, UTF-8 %9.1f ms (%.2f x GBK", size, seconds[0] * 1e3,
                seconds[1] * 1e3, seconds[1] / seconds[0]);
    if (size == 100000) std::printf("; target on Win32 <= 1.2: %s", Verdict(seconds[1] <= 1.2 * seconds[0]));
    std::printf(")\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> sizes = StartWithMainWindow(argc, argv);
  double before = 0;
  std::vector<Figures> figures;
  for (int size : sizes) figures.push_back(Measure(size, &before));
  const double peak = PeakMemoryBytes();
  std::size_t fileBytes = 0;
  for (int k = 0; k < lines.Count(); ++k) fileBytes += lines.View(k).size() + 2;
  const std::size_t first = 0;
  const std::size_t last = sizes.size() - 1;

  for (int s = 0; s < kStepCount; ++s) {
    const auto k = static_cast<std::size_t>(s);
    std::printf("%-17s", kSteps[s].name);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      std::printf(" %7d lines: %9.1f ms", sizes[i], figures[i].seconds[k] * 1e3);
    }
    const double perFirst = figures[first].seconds[k] / sizes[first];
    const double perLast = figures[last].seconds[k] / sizes[last];
    std::printf("  per-line ratio %.2f  longest busy", perLast / perFirst);
    for (std::size_t i = 0; i < sizes.size(); ++i) std::printf("%s%.1f", i == 0 ? " " : " / ", figures[i].busy[k] * 1e3);
    std::printf(" ms\n");
  }
  // A step runs on the user's thread: the window answers nothing while it
  // runs, nor while it handles any one message afterwards (a long text
  // reaches the text view in parts, between which it answers).
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const double worst = *std::max_element(figures[i].busy.begin(), figures[i].busy.end());
    std::printf("worst step at %d lines: %.1f ms with the window unresponsive", sizes[i], worst * 1e3);
    if (sizes[i] == 100000) std::printf(" (target <= 1000: %s)", Verdict(worst <= 1.0));
    std::printf("\n");
  }

  // The repeated steps: at 100,000 lines idle within 100 ms and never busy
  // for more than 50 ms at a stretch; at the largest size no more than 3
  // times their cost at the smallest (they follow what changed).
  for (int s = 0; s < kRepeatedCount; ++s) {
    const auto k = static_cast<std::size_t>(s);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const double idle = figures[i].repeatedSeconds[k];
      const double busy = figures[i].repeatedBusy[k];
      std::printf("%-17s %7d lines: idle after %7.1f ms, longest busy %7.1f ms", kRepeatedSteps[s].name, sizes[i],
                  idle * 1e3, busy * 1e3);
      if (sizes[i] == 100000) {
        std::printf(" (targets on Win32 <= 100: %s, <= 50: %s)", Verdict(idle <= 0.100), Verdict(busy <= 0.050));
      }
      std::printf("\n");
    }
    if (last != first) {
      const double ratio = figures[last].repeatedSeconds[k] / figures[first].repeatedSeconds[k];
      std::printf("%-17s time(%d) / time(%d) %.2f (target on Win32 <= 3: %s)\n", kRepeatedSteps[s].name, sizes[last],
                  sizes[first], ratio, Verdict(ratio <= 3));
    }
  }

  // What the document costs: the peak less what the process held before
  // the analysis (the program and the generated lines) and the file's size.
  const double perLine = (peak - before - static_cast<double>(fileBytes)) / sizes[last];
  std::printf("peak memory: %.1f MB (%.1f MB before the repeated steps), before the last document %.1f MB; "
              "%.0f bytes per line beyond the file (target <= 300 on Win32: %s)\n",
              peak / 1e6, figures[last].peakBeforeRepeated / 1e6, before / 1e6, perLine, Verdict(perLine <= 300));
  CompareOpenByEncoding(sizes);
  std::remove(kSavedFile.c_str());
  driver::Reset();
  ReleaseEditorState();
  return 0;
}
