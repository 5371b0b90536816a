// Open then save over many generated files, and files a user should not
// have to worry about: text that is really UTF-16, binary garbage, names
// with spaces and Chinese, long paths, huge lines and huge files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "editor/editor_state.h"
#include "editor/file_commands.h"
#include "editor/window_ids.h"
#include "main_window_fixture.h"
#include "primitives/encoding.h"
#include "primitives/textfile.h"
#include "scratch_folder.h"

namespace {

using namespace MainWindow;

// The lines of the file format for bytes without NUL and 0x1A: a line ends
// at a line feed unless a GBK lead byte took it as its trail (in UTF-8 a
// line feed always ends a line); one CR before the end is dropped.
std::vector<Text> FormatLines(const std::string& bytes, bool gbk = true) {
  std::vector<Text> lines;
  std::size_t begin = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\n') {
      lines.push_back(bytes.substr(begin, i - begin));
      begin = ++i;
    } else {
      i += gbk && static_cast<unsigned char>(bytes[i]) >= 0x80 && i + 1 < bytes.size() ? 2 : 1;
    }
  }
  if (begin < bytes.size()) lines.push_back(bytes.substr(begin));
  for (Text& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

// Bytes a real file may hold: any byte but NUL and 0x1A, with line breaks
// of every kind, invalid GBK, long lines and no final break now and then.
std::string GeneratedFile(std::mt19937& random) {
  static const char* const kPieces[] = {"\r\n", "\n", "\r", "\r\r\n", "[s]", "k=v", "\xA1\x5D", "\xB0", "\xFF\x80", " "};
  std::string bytes;
  const int pieces = static_cast<int>(random() % 40);
  for (int p = 0; p < pieces; ++p) {
    switch (random() % 4) {
      case 0: bytes += kPieces[random() % 10]; break;
      case 1: bytes += std::string(random() % 3 == 0 ? 2000 + random() % 3000 : random() % 8, 'x'); break;
      default: {
        char c = static_cast<char>(random() % 256);
        if (c == '\0' || c == 0x1A) c = 'z';
        bytes += c;
      }
    }
  }
  return bytes;
}

// The process's peak resident memory since the last ResetPeakMemory, in
// bytes; -1 where the platform does not tell (only Linux is asked).
std::int64_t PeakMemory() {
#ifdef __linux__
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
#endif
  return -1;
}

// False when the peak cannot be reset (Linux 4.0 and later can).
bool ResetPeakMemory() {
#ifdef __linux__
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
#else
  return false;
#endif
}

// A configuration file as people keep them: CRLF line ends, sections of a
// few dozen keys with values of every length, Chinese text, comments and
// blank lines. About `size` bytes.
std::string RealisticFile(std::size_t size) {
  static const char* const kWords[] = {"enabled", "路径", "C:\\Program Files\\Varnel\\data", "说明文字", "0x1F",
                                       "true", "用户名", "http://example.com/a?b=1", "颜色=红", "3.14159"};
  std::mt19937 random(200);
  std::string bytes;
  bytes.reserve(size + 4096);
  int section = 0;
  while (bytes.size() < size) {
    bytes += "[section" + std::to_string(++section) + "]\r\n";
    if (section % 7 == 0) bytes += "; 本节的说明 " + std::to_string(section) + "\r\n";
    for (int key = static_cast<int>(random() % 60); key >= 0; --key) {
      bytes += "key" + std::to_string(key) + "=";
      for (int w = static_cast<int>(random() % 16); w >= 0; --w) {
        bytes += kWords[random() % 10];
        bytes += ' ';
      }
      bytes += "\r\n";
    }
    bytes += "\r\n";
  }
  return bytes;
}

class Reliability : public MainWindowFixture {
 protected:
  ScratchFolder scratch;
};

TEST_F(Reliability, OpenThenSaveGivesTheLinesJoinedByCrLf) {
#ifdef _WIN32
  const int files = 200;  // every one through the real dialog and controls
#else
  const int files = 3000;
#endif
  std::mt19937 random(20261210);
  for (int n = 0; n < files; ++n) {
    std::string bytes = GeneratedFile(random);
    // Bytes that happen to begin with a mark are read as UTF-16 or UTF-8
    // with its mark (their own tests): a byte before it keeps them plain.
    if (!ByteOrderMark(DetectEncoding(bytes)).empty()) bytes = "x" + bytes;
    const bool gbk = DetectEncoding(bytes) == Encoding::Gbk;
    const Text path = scratch.Fixture("round.ini", bytes);
    OpenFile(path);
    ASSERT_EQ(Editor().filePath, path);
    driver::PressShortcut(kMainWindow, 'S');
    Text expected;
    for (const Text& line : FormatLines(bytes, gbk)) expected += line + "\r\n";
    ASSERT_EQ(ScratchFolder::Contents(path), expected) << "file " << n << ": " << testing::PrintToString(bytes);
  }
  EXPECT_TRUE(driver::TakeShownMessages().empty());
}

TEST_F(Reliability, Utf16TextOpensAsUtf16AndStaysOnDiskUntilSaved) {
  static const char kBytes[] = "\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0";
  const std::string utf16(kBytes, sizeof kBytes - 1);
  const Text path = scratch.Fixture("utf16.ini", utf16);
  OpenFile(path);
  EXPECT_TRUE(driver::TakeShownMessages().empty()) << "read whole, no warning";
  ASSERT_EQ(超级列表框1.RowCount(), 2);
  EXPECT_EQ(超级列表框1.GetCellText(0, 0), "[a]");
  EXPECT_EQ(超级列表框1.GetCellText(1, 0), "k=v");
  EXPECT_EQ(ScratchFolder::Contents(path), utf16);
  driver::ChooseMenu(新建);
  EXPECT_EQ(ScratchFolder::Contents(path), utf16) << "nothing is written without a save";
}

TEST_F(Reliability, BinaryGarbageOpens) {
  std::mt19937 random(7);
  std::string bytes;
  for (int i = 0; i < 100000; ++i) {
    const char c = static_cast<char>(random() % 256);
    bytes += c == '\0' ? '\x01' : c;
  }
  ASSERT_NE(bytes.find('\x1A'), std::string::npos);
  const Text path = scratch.Fixture("garbage.bin", bytes);
  driver::AnswerNextMessage(kIdOk);  // the text ends at the first 0x1A: the warning
  OpenFile(path);
  EXPECT_EQ(driver::TakeShownMessages().size(), 1u);
  EXPECT_EQ(Editor().filePath, path);
  EXPECT_EQ(ScratchFolder::Contents(path), bytes);
}

TEST_F(Reliability, NamesWithSpacesAndChinese) {
  // Made through the program's own file calls, which take GBK names.
  const Text path = scratch.PathOf("my 配置 file.ini");
  ASSERT_EQ(ReplaceFileContent(path, "[中文]\r\n键=值\r\n"), Replaced::Written);
  OpenFile(path);
  EXPECT_EQ(window.Caption(), "Varnel-" + path);
  EXPECT_EQ(超级列表框1.GetCellText(0, 0), "[中文]");
  超级列表框1.SetCellText(1, 0, "键=新值");
  driver::ClickToolButton(工具条1, 5);  // the text view from the rows
  driver::PressShortcut(kMainWindow, 'S');
  const FileHandle h = OpenTextFile(path, kReadOnly);
  ReadLine(h);
  EXPECT_EQ(ReadLine(h), "键=新值");
  CloseTextFile(h);
}

TEST_F(Reliability, SavingOverAFileByARelativeName) {
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(scratch.PathOf("")));
  scratch.Fixture("relative.ini", "old\r\n");
  编辑框1.SetContent("k=v\r\n");
  const bool saved = SaveDocument("relative.ini");
  std::filesystem::current_path(home);
  EXPECT_TRUE(saved);
  EXPECT_EQ(ScratchFolder::Contents(scratch.PathOf("relative.ini")), "k=v\r\n");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"relative.ini"}) << "no temporary file left behind";
}

TEST_F(Reliability, PathsUpToTheLimitWorkAndLongerOnesFailCleanly) {
  编辑框1.SetContent("k=v\r\n");
  const Text folder = scratch.PathOf("");
  // 259 bytes in all: the longest path Windows takes without a prefix.
  const Text longest = folder + std::string(259 - folder.size() - 4, 'n') + ".ini";
  ASSERT_EQ(longest.size(), 259u);
  ASSERT_TRUE(SaveDocument(longest));
  OpenFile(longest);
  EXPECT_EQ(超级列表框1.GetCellText(0, 0), "k=v");

  // Longer than a name or a path may be: either the platform takes it
  // whole, or the user is told and nothing is left behind.
  const Text tooLong = folder + std::string(300, 'n') + ".ini";
  const auto before = scratch.Names();
  driver::AnswerNextMessage(kIdOk);
  if (!SaveDocument(tooLong)) {
    const auto shown = driver::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "保存文件失败");
    EXPECT_EQ(scratch.Names(), before);
    EXPECT_EQ(Editor().filePath, longest);
  } else {
    const FileHandle h = OpenTextFile(tooLong, kReadOnly);
    EXPECT_EQ(ReadLine(h), "k=v");
    CloseTextFile(h);
  }
}

TEST_F(Reliability, AHugeLineAndAMillionHeaders) {
#ifdef _WIN32
  GTEST_SKIP() << "filling the real controls with a million rows takes many minutes under Wine";
#endif
  const std::string line(50 * 1024 * 1024, 'x');
  const Text path = scratch.Fixture("huge.ini", line);
  OpenFile(path);
  EXPECT_EQ(超级列表框1.RowCount(), 1);
  EXPECT_EQ(TextLength(超级列表框1.GetCellText(0, 0)), TextLength(line));
  driver::PressShortcut(kMainWindow, 'S');
  EXPECT_EQ(ScratchFolder::Contents(path).size(), line.size() + 2);

  std::string headers;
  for (int i = 0; i < 1000000; ++i) headers += "[h]\n";
  const Text many = scratch.Fixture("many.ini", headers);
  OpenFile(many);
  EXPECT_EQ(树型框1.TreeItemCount(), 1000000);
  EXPECT_EQ(超级列表框1.RowCount(), 1000000);
  driver::ClickToolButton(工具条1, 7);
  EXPECT_EQ(TextLength(编辑框1.Content()), 5000000);
}

TEST_F(Reliability, ATwoHundredMegabyteFileOpensAndSavesByteForByte) {
#ifdef _WIN32
  GTEST_SKIP() << "millions of rows in the real controls take far too long under Wine";
#endif
  const std::string bytes = RealisticFile(200 * 1024 * 1024);
  const Text path = scratch.Fixture("big.ini", bytes);
  const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
  const bool measured = ResetPeakMemory();
  const std::int64_t base = PeakMemory();
  OpenFile(path);
  ASSERT_EQ(超级列表框1.RowCount(), lines);
  driver::PressShortcut(kMainWindow, 'S');
  const std::int64_t peak = PeakMemory();
  EXPECT_TRUE(driver::TakeShownMessages().empty());
  EXPECT_EQ(Editor().modified, 0);
  EXPECT_TRUE(ScratchFolder::Contents(path) == bytes) << "the saved file differs from the opened one";
  const double perByte = static_cast<double>(peak - base) / static_cast<double>(bytes.size());
  std::printf("%.0f bytes, %.0f lines: opening and saving took %.0f MB more at the peak (%.1f per byte, %.0f per line)\n",
              static_cast<double>(bytes.size()), static_cast<double>(lines), static_cast<double>(peak - base) / 1e6,
              perByte, static_cast<double>(peak - base) / static_cast<double>(lines));
  // Every line is held a few times over (the tree, both columns, the loaded
  // lines, the text view), each with its own allocation: about 12.5 bytes
  // per byte under AddressSanitizer, less without. Much more would mean
  // copies piling up or worse than linear growth.
  if (measured && base > 0) {
    EXPECT_LT(perByte, 20.0);
  }
}

}  // namespace
