/*
 * Checks how an encoding is found from a file's bytes and how stored bytes are written back out.
 * DetectEncoding reads a whole buffer, while EncodingDetector is fed pieces and must reach the
 * same result however the bytes are split. Settled tells whether any later byte could still change
 * that result. The tables tie each Encoding to its name, its byte order mark and its character
 * set. FileBytesOf adds the mark, converts UTF-8 to UTF-16 where needed and appends an optional
 * odd last byte.
 */
#include "primitives/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// "中" and "文" in UTF-8; "中文" in GBK.
const std::string kZhong = "\xE4\xB8\xAD";
const std::string kWen = "\xE6\x96\x87";
const std::string kGbkZhongWen = "\xD6\xD0\xCE\xC4";

// One input with the encoding it must be detected as; name labels any failure.
struct DetectCase {
  const char* name;
  std::string bytes;
  Encoding expected;
};

TEST(DetectEncoding, Cases) {
  // A run of 21 ASCII bytes, enough for more than two runs of eight.
  const std::string ascii21(21, 'a');
  // Longer texts, taken sixteen bytes at a time and their runs of ASCII
  // eight at a time.
  const auto times = [](const std::string& text, int count) {
    std::string repeated;
    for (int k = 0; k < count; ++k) repeated += text;
    return repeated;
  };
  // 100 repetitions of 3 + 2 bytes make 500 bytes.
  const std::string mixed = times(kZhong + "ab", 100);
  const std::string a150(150, 'a');
  // As these cases show, a full mark decides first. Without a mark, UTF-8 needs a valid three- or
  // four-byte sequence; a text with only two-byte sequences, only ASCII or nothing is GBK. Any
  // invalid sequence means GBK, but a NUL or 0x1A ends the reading, so bytes after it do not
  // count.
  const DetectCase cases[] = {
      {"FF FE", "\xFF\xFE"s + "a\0"s, Encoding::Utf16Le},
      {"FE FF", "\xFE\xFF\0a"s, Encoding::Utf16Be},
      {"EF BB BF", "\xEF\xBB\xBF[s]\r\n", Encoding::Utf8Bom},
      {"a mark alone", "\xEF\xBB\xBF", Encoding::Utf8Bom},
      {"the UTF-8 mark beats GBK content", "\xEF\xBB\xBF" + kGbkZhongWen, Encoding::Utf8Bom},
      {"a UTF-16 mark beats UTF-8 content", "\xFF\xFE" + kZhong + kWen, Encoding::Utf16Le},
      {"a mark cut short", "\xEF\xBB", Encoding::Gbk},
      {"half a UTF-16 mark", "\xFF", Encoding::Gbk},
      {"a Chinese UTF-8 line", "[" + kZhong + kWen + "]\r\nk=v\r\n", Encoding::Utf8},
      {"a four-byte character", "\xF0\x9F\x98\x80", Encoding::Utf8},
      {"two-byte characters only", "caf\xC3\xA9", Encoding::Gbk},
      {"many two-byte characters", times("\xC3\xA9", 9), Encoding::Gbk},
      {"ASCII only", "[s]\r\nk=v\r\n", Encoding::Gbk},
      {"empty", "", Encoding::Gbk},
      {"GBK Chinese", "[" + kGbkZhongWen + "]", Encoding::Gbk},
      {"overlong three bytes", "\xE0\x80\xAF" + kZhong, Encoding::Gbk},
      {"overlong two bytes", "\xC0\xAF" + kZhong, Encoding::Gbk},
      {"a surrogate", "\xED\xA0\x80" + kZhong, Encoding::Gbk},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80" + kZhong, Encoding::Gbk},
      {"a stray continuation byte", kZhong + "\x80", Encoding::Gbk},
      {"cut short at the end", kZhong + "\xE4\xB8", Encoding::Gbk},
      {"cut short by a NUL", kZhong + "\xE4\0\xAD"s, Encoding::Gbk},
      {"a NUL before invalid bytes", kZhong + "\0\xFF"s, Encoding::Utf8},
      {"0x1A before invalid bytes", kZhong + "\x1A" + kGbkZhongWen, Encoding::Utf8},
      {"the only wide character after a NUL", "caf\xC3\xA9\0"s + kZhong, Encoding::Gbk},
      {"a NUL first", "\0"s + kZhong, Encoding::Gbk},
      {"invalid after runs of ASCII", ascii21 + kZhong + ascii21 + "\xFF", Encoding::Gbk},
      {"valid between runs of ASCII", ascii21 + kZhong + ascii21, Encoding::Utf8},
      {"a NUL inside a run of ASCII", kZhong + "abcdefg\0hijklmn\xFF"s, Encoding::Utf8},
      {"0x1A inside a run of ASCII", kZhong + "abcdefg\x1Ahijklmn\xFF", Encoding::Utf8},
      {"a long text", mixed, Encoding::Utf8},
      {"a long text invalid near its end", mixed + "\xFF" + kZhong, Encoding::Gbk},
      {"a long text invalid near its start", "\xFF" + mixed, Encoding::Gbk},
      {"a long text of three-byte characters", times(kZhong, 101) + "a", Encoding::Utf8},
      {"a character cut short inside a long text", a150 + "\xE4\xB8" + a150 + kZhong, Encoding::Gbk},
      {"continuation bytes alone inside a long text", a150 + "\x80\x80\x80\x80" + a150 + kZhong, Encoding::Gbk},
      {"a long text of ASCII and one wide character", a150 + a150 + kZhong + a150, Encoding::Utf8},
  };
  for (const DetectCase& c : cases) {
    EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.name;
    // In two pieces split anywhere, and byte by byte.
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
      EncodingDetector detector;
      detector.Feed(std::string_view(c.bytes).substr(0, split));
      detector.Feed(std::string_view(c.bytes).substr(split));
      EXPECT_EQ(detector.Result(), c.expected) << c.name << ", split at " << split;
    }
    // Single-byte pieces also cut every multi-byte sequence and every mark.
    EncodingDetector bytewise;
    for (char b : c.bytes) bytewise.Feed(std::string_view(&b, 1));
    EXPECT_EQ(bytewise.Result(), c.expected) << c.name << ", byte by byte";
  }
}

TEST(EncodingDetector, SettledOnlyWhenNoFurtherByteCanChangeTheResult) {
  EncodingDetector detector;
  // A lone 0xFF is not UTF-8, but it may still be the start of the FF FE mark.
  detector.Feed("\xFF");
  EXPECT_FALSE(detector.Settled()) << "no UTF-8, but it may be a mark";
  detector.Feed("\xFE");
  EXPECT_TRUE(detector.Settled());
  EncodingDetector utf8;
  // A valid three-byte sequence is not yet enough, because an invalid byte may still follow.
  utf8.Feed(kZhong);
  EXPECT_FALSE(utf8.Settled()) << "an invalid byte may follow";
  utf8.Feed("\0"s);
  EXPECT_TRUE(utf8.Settled()) << "reading stops at a NUL";
  EXPECT_EQ(utf8.Result(), Encoding::Utf8);
  EncodingDetector gbk;
  // These bytes are invalid as UTF-8 and begin no mark, so no later byte can change the result.
  gbk.Feed(kGbkZhongWen);
  EXPECT_TRUE(gbk.Settled());
}

TEST(Encoding, NamesMarksAndCharacterSets) {
  struct Case {
    Encoding encoding;
    Text name;  // GBK
    std::string mark;
    Charset charset;
  };
  // Only UTF-8 with a mark and the two UTF-16 forms have a mark.
  const Case cases[] = {
      {Encoding::Gbk, "GBK", "", Charset::Gbk},
      {Encoding::Utf8, "UTF-8", "", Charset::Utf8},
      {Encoding::Utf8Bom, "\xB4\xF8\xD3\xD0 BOM \xB5\xC4 UTF-8", "\xEF\xBB\xBF", Charset::Utf8},
      {Encoding::Utf16Le, "UTF-16 LE", "\xFF\xFE", Charset::Utf16},
      {Encoding::Utf16Be, "UTF-16 BE", "\xFE\xFF", Charset::Utf16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodingName(c.encoding), c.name) << c.name;
    EXPECT_EQ(ByteOrderMark(c.encoding), c.mark) << c.name;
    EXPECT_EQ(CharsetOf(c.encoding), c.charset) << c.name;
  }
}

// oddLastByte is -1 for none. Otherwise, in UTF-16 the byte is appended after the converted text;
// in the UTF-8 case it is dropped.
struct SaveCase {
  const char* name;
  std::string stored;
  Encoding encoding;
  int oddLastByte;
  std::string expected;
};

TEST(FileBytesOf, Cases) {
  // GBK and UTF-8 pass through unchanged, even a lone 0x81. In UTF-16, kZhong becomes 2D 4E in
  // little-endian order and 4E 2D in big-endian order. A four-byte character becomes a surrogate
  // pair, a lone surrogate stays a single unit, and 0xFF becomes FD FF, the replacement character.
  const SaveCase cases[] = {
      {"GBK bytes pass", "[" + kGbkZhongWen + "]\r\n\x81", Encoding::Gbk, -1, "[" + kGbkZhongWen + "]\r\n\x81"},
      {"UTF-8 bytes pass", kZhong + "\r\n", Encoding::Utf8, -1, kZhong + "\r\n"},
      {"the UTF-8 mark first", kZhong + "\r\n", Encoding::Utf8Bom, -1, "\xEF\xBB\xBF" + kZhong + "\r\n"},
      {"no odd byte but in UTF-16", "a", Encoding::Utf8, 'z', "a"},
      {"UTF-16 LE", "a" + kZhong + "\r\n", Encoding::Utf16Le, -1, "\xFF\xFE" "a\0\x2D\x4E\r\0\n\0"s},
      {"UTF-16 BE", "a" + kZhong + "\r\n", Encoding::Utf16Be, -1, "\xFE\xFF" "\0a\x4E\x2D\0\r\0\n"s},
      {"a four-byte character is a pair", "\xF0\x9F\x98\x80", Encoding::Utf16Le, -1, "\xFF\xFE\x3D\xD8\x00\xDE"s},
      {"the pair big endian", "\xF0\x9F\x98\x80", Encoding::Utf16Be, -1, "\xFE\xFF\xD8\x3D\xDE\x00"s},
      {"unpaired surrogates", "\xED\xA0\xBD" "b\xED\xB0\x80", Encoding::Utf16Le, -1, "\xFF\xFE\x3D\xD8" "b\0\x00\xDC"s},
      {"a two-byte character", "\xC3\xA9", Encoding::Utf16Le, -1, "\xFF\xFE\xE9\x00"s},
      {"the odd last byte", "a", Encoding::Utf16Le, 0x7A, "\xFF\xFE" "a\0z"s},
      {"the odd last byte alone", "", Encoding::Utf16Be, 0, "\xFE\xFF\0"s},
      {"a byte that begins no sequence", "\xFF", Encoding::Utf16Le, -1, "\xFF\xFE\xFD\xFF"},
      {"empty GBK", "", Encoding::Gbk, -1, ""},
  };
  // Each case is checked on its own, with its name as the failure message.
  for (const SaveCase& c : cases) {
    EXPECT_EQ(FileBytesOf(c.stored, c.encoding, c.oddLastByte), c.expected) << c.name;
  }
}

}  // namespace
