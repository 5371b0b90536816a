// Detection over real Chinese text: each line of the corpus
// (fixtures/zh-corpus, UTF-8) taken as a whole file, once as it is and
// once in GBK.
#include "primitives/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#ifndef _WIN32
#include <iconv.h>

#include <fstream>
#include <iterator>
#endif

namespace {

#ifndef _WIN32
// The GBK form of a UTF-8 line; false when glibc cannot make it.
bool ToGbk(iconv_t toGbk, const std::string& utf8, std::string* gbk) {
  gbk->assign(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* out = gbk->data();
  std::size_t outLeft = gbk->size();
  iconv(toGbk, nullptr, nullptr, nullptr, nullptr);
  if (iconv(toGbk, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return false;
  gbk->resize(gbk->size() - outLeft);
  return true;
}
#endif

TEST(ZhCorpus, Utf8LinesAreUtf8AndTheirGbkFormsAreNot) {
#ifdef _WIN32
  GTEST_SKIP() << "the GBK forms come from glibc's iconv, which the Windows build has not";
#else
  std::ifstream in(VARNEL_FIXTURES "/zh-corpus/lines.txt", std::ios::binary);
  ASSERT_TRUE(in) << "the corpus is missing";
  const std::string corpus((std::istreambuf_iterator<char>(in)), {});
  const iconv_t toGbk = iconv_open("GBK", "UTF-8");
  ASSERT_NE(toGbk, reinterpret_cast<iconv_t>(-1));

  int lines = 0;
  int wideLines = 0;           // holding a character of three bytes or more
  int utf8Missed = 0;          // of those, not detected as UTF-8
  int narrowAsUtf8 = 0;        // the others (ASCII or two-byte characters only) detected as UTF-8
  int gbkValidUtf8 = 0;        // GBK forms holding a byte of 0x80 or above that are strictly valid UTF-8
  int gbkAscii = 0;            // GBK forms that are ASCII (valid UTF-8, and undecidable)
  int gbkAsUtf8 = 0;           // GBK forms detected as UTF-8
  std::string firstWrong;
  std::string gbk;
  for (std::size_t start = 0; start < corpus.size();) {
    std::size_t end = corpus.find('\n', start);
    if (end == std::string::npos) end = corpus.size();
    const std::string line = corpus.substr(start, end - start);
    start = end + 1;
    ++lines;
    // In valid UTF-8, a byte of 0xE0 or above leads a character of three
    // or four bytes.
    const bool wide =
        std::any_of(line.begin(), line.end(), [](char b) { return static_cast<unsigned char>(b) >= 0xE0; });
    const bool utf8 = DetectEncoding(line) == Encoding::Utf8;
    wideLines += wide;
    if (wide ? !utf8 : utf8) {
      (wide ? utf8Missed : narrowAsUtf8) += 1;
      if (firstWrong.empty()) firstWrong = line;
    }
    ASSERT_TRUE(ToGbk(toGbk, line, &gbk)) << "the corpus holds only lines GBK can hold: " << line;
    if (DetectEncoding(gbk) == Encoding::Utf8) {
      ++gbkAsUtf8;
      if (firstWrong.empty()) firstWrong = line;
    }
    // Behind a character of three bytes, the GBK bytes are detected as
    // UTF-8 exactly when they are strictly valid UTF-8: what validity alone
    // would have let through.
    const bool ascii = std::all_of(gbk.begin(), gbk.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    gbkAscii += ascii;
    gbkValidUtf8 += !ascii && DetectEncoding("\xE4\xB8\x80" + gbk) == Encoding::Utf8;
  }
  iconv_close(toGbk);

  std::printf(
      "Chinese corpus: %d lines, %d of them holding a character of three bytes or more; as UTF-8, %d of those "
      "not detected as UTF-8 and %d of the others detected so. In GBK, %d lines are ASCII and %d others are "
      "strictly valid UTF-8 (validity alone would have taken them for UTF-8); %d detected as UTF-8\n",
      lines, wideLines, utf8Missed, narrowAsUtf8, gbkAscii, gbkValidUtf8, gbkAsUtf8);
  EXPECT_GT(lines, 20000);
  EXPECT_EQ(utf8Missed, 0) << "first: " << firstWrong;
  EXPECT_EQ(narrowAsUtf8, 0) << "first: " << firstWrong;
  EXPECT_EQ(gbkAsUtf8, 0) << "first: " << firstWrong;
#endif
}

}  // namespace
