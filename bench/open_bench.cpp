// Native figures for the memory body: Open (read + analysis into the views)
// against reading the file into one string per line, and against the INI
// parsers inih (streaming, keeps nothing) and SimpleIni (keeps the file),
// each on the same file in the same run; then the re-render, the
// extractions, a search for an absent text both ways and Save, against a
// plain copy of the same bytes; and the peak memory. Medians of 3 runs.
//   varnel_open_bench [lines...]      (default 10000 100000 1000000)
// SimpleIni keeps bytes as they are, as Varnel does: no conversion.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <ini.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "bench_lines.h"
#include "commands/commands.h"
#include "editor/editor_state.h"
#include "editor/file_commands.h"
#include "editor/window_ids.h"
#include "forms/forms.h"
#include "primitives/driver.h"

namespace {

using namespace MainWindow;

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

void OpenInVarnel(const Text& path) {
  driver::AnswerNextDialog(path);
  driver::ChooseMenu(打开);
}

void SplitLines(const Text& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      lines.emplace_back(bytes, begin, i - begin);
      begin = i + 1;
    }
  }
  if (begin < bytes.size()) lines.emplace_back(bytes, begin);
}

int CountEntry(void* count, const char*, const char*, const char*) {
  ++*static_cast<long*>(count);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {10000, 100000, 1000000};
  if (argc > 1) sizes.assign(argc - 1, 0);
  for (int i = 1; i < argc; ++i) sizes[static_cast<std::size_t>(i - 1)] = std::atoi(argv[i]);

  driver::SetDeadline(1800);  // a million lines take their time
  CreateEditorState();
  LoadWindow(MainWindowForm());
  driver::Settle();
  const Text path = "/tmp/varnel_open_bench_" + ToText(static_cast<int>(getpid())) + ".ini";
  const Text saved = path + ".saved";
  double previousOpen = 0;
  int previousSize = 0;
  for (int size : sizes) {
    Text bytes;
    for (const Text& line : BenchLines(size)) bytes += line + "\r\n";
    std::ofstream(path, std::ios::binary) << bytes;

    const double open = MedianTime([&] { OpenInVarnel(path); });
    const double split = MedianTime([&] { SplitLines(path); });
    const double inih = MedianTime([&] {
      long count = 0;
      ini_parse(path.c_str(), &CountEntry, &count);
    });
    const double simple = MedianTime([&] {
      CSimpleIniA ini;
      ini.SetMultiKey(true);
      ini.LoadFile(path.c_str());
    });
    std::printf("%d lines (%zu bytes)\n", size, bytes.size());
    std::printf("  open %.1f ms; read and split %.1f ms (%.2f x); inih %.1f ms (%.2f x); SimpleIni %.1f ms (%.2f x)\n",
                open * 1e3, split * 1e3, open / split, inih * 1e3, open / inih, simple * 1e3, open / simple);
    // The same lines in the other encodings: detection and conversion
    // should keep Open linear and near the GBK figure.
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16Le}) {
      const Text other = path + ".other";
      std::ofstream(other, std::ios::binary) << FileOfLines(BenchLines(size), encoding);
      const double t = MedianTime([&] { OpenInVarnel(other); });
      std::printf("  open %s %.1f ms (%.2f x GBK", EncodingName(encoding).c_str(), t * 1e3, t / open);
      if (size >= 1000000) std::printf("; target <= 1.5: %s", Verdict(t <= 1.5 * open));
      std::printf(")\n");
      std::remove(other.c_str());
    }
    OpenInVarnel(path);  // the GBK document again, for the steps below
    if (size >= 1000000) {
      std::printf("  target open < SimpleIni: %s; open <= 2 x inih: %s\n", Verdict(open < simple),
                  Verdict(open <= 2 * inih));
    }
    if (previousSize > 0 && size == previousSize * 10) {
      // The target is for a million lines against 100,000; a smaller file
      // stays in the caches, so its ratio is only shown.
      const double ratio = open / previousOpen;
      if (size >= 1000000) {
        std::printf("  open time %d / %d lines: %.2f (target <= 12: %s)\n", size, previousSize, ratio,
                    Verdict(ratio <= 12));
      } else {
        std::printf("  open time %d / %d lines: %.2f\n", size, previousSize, ratio);
      }
    }
    previousOpen = open;
    previousSize = size;

    const Text content = 编辑框1.Content();
    const double copy = MedianTime([&] {
      Text copied(content.size(), '\0');
      std::memcpy(copied.data(), content.data(), content.size());
      if (copied.size() != content.size()) std::abort();
    });
    struct Step {
      const char* name;
      std::function<void()> run;
    };
    const Step steps[] = {
        {"re-render", [] { RenderTextView(); }},
        {"extract all", [] { ExtractAll(); }},
        {"extract checked", [] { ExtractChecked(); }},
        {"extract tree", [] { ExtractTree(); }},
        {"search forward", [&] { FindText(编辑框1.Content(), "\xCE\xDE absent"); }},
        {"search backward", [&] { FindTextBackward(编辑框1.Content(), "\xCE\xDE absent"); }},
    };
    std::printf("  plain copy       %9.3f ms\n", copy * 1e3);
    for (const Step& step : steps) {
      const double t = MedianTime(step.run);
      std::printf("  %-16s %9.3f ms  %.2f x a plain copy (target <= 3: %s)\n", step.name, t * 1e3, t / copy,
                  Verdict(t <= 3 * copy));
    }
    std::printf("  save %.1f ms\n", MedianTime([&] { SaveDocument(saved); }) * 1e3);
    std::printf("  peak memory so far %.1f MB, %.0f bytes per line beyond the file\n", PeakMemoryBytes() / 1e6,
                (PeakMemoryBytes() - static_cast<double>(bytes.size())) / size);
    std::remove(saved.c_str());
  }
  std::remove(path.c_str());
  driver::Reset();
  ReleaseEditorState();
  return 0;
}
