/*
 * Tests the text-file primitives through the handles OpenTextFile returns. Each test writes its
 * input bytes into a scratch folder and opens the file in read-only, read-write or create mode. It
 * then reads lines or writes raw bytes and checks the lines, HowReadingStops, OddLastByte and the
 * bytes left on disk. The expected reads cover CR LF and LF line ends, an early end at a NUL or
 * 0x1A, GBK lead bytes, and UTF-8 and UTF-16 chosen with DetectFileEncoding and ReadAs. Every
 * handle is closed with CloseTextFile, and any read after the end is expected to give an empty
 * text.
 */
#include "primitives/textfile.h"

#include <gtest/gtest.h>

#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every file a test touches goes through one ScratchFolder. PathOf only builds a name, so a path
// from it can stand for a missing file, while Fixture writes the given bytes and returns the path.
class TextFileTest : public testing::Test {
 protected:
  Text Fixture(const std::string& name, const std::string& bytes) { return scratch_.Fixture(name, bytes); }
  Text PathOf(const std::string& name) const { return scratch_.PathOf(name); }
  static std::string Contents(const Text& path) { return ScratchFolder::Contents(path); }

 private:
  ScratchFolder scratch_;
};

// endMarkOffset counts bytes from the start of the file: in "l1\nl2\n\0tail" the NUL follows six
// bytes, so the expected mark is 6.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<Text> lines;
  std::int64_t endMark;  // where the text ended early, or -1
};

// Builds the long lines that push a character onto a block or read boundary.
std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST_F(TextFileTest, ReadLineCases) {
  using namespace std::string_literals;
  // The 0x81 cases expect a lead byte to swallow the byte after it, even a LF or 0x1A, unless that
  // byte is NUL or the file ends. With 511 'a' the lead byte is byte 512, the last of the first
  // block; with 65535 'a' it is the last byte of the first 64 KiB read.
  const ReadCase cases[] = {
      {"CR LF and LF line ends", "a\r\nb\nc", {"a", "b", "c"}, -1},
      {"only the last CR goes", "a\r\r\n", {"a\r"}, -1},
      {"a CR inside stays", "a\rb\n", {"a\rb"}, -1},
      {"NUL ends the text", "x\0y\n"s, {"x"}, 1},
      {"0x1A ends the text", "p\x1Aq\n", {"p"}, 1},
      {"empty file", "", {}, -1},
      {"final line without a line end", "one\ntwo", {"one", "two"}, -1},
      {"a final line feed adds no line", "one\n", {"one"}, -1},
      {"empty lines", "\n\r\n\n", {"", "", ""}, -1},
      {"line longer than a block", Repeat('k', 1500) + "\nz", {Repeat('k', 1500), "z"}, -1},
      {"trail byte LF does not end the line", "\x81\n\nz", {"\x81\n", "z"}, -1},
      {"trail byte 0x1A does not end the text", "\x81\x1A\n", {"\x81\x1A"}, -1},
      {"character across the 512-byte block end", Repeat('a', 511) + "\x81\n\nz",
       {Repeat('a', 511) + "\x81\n", "z"}, -1},
      {"character across a 64 KiB read end", Repeat('a', 65535) + "\x81\n\nz",
       {Repeat('a', 65535) + "\x81\n", "z"}, -1},
      {"lead byte before NUL stands alone", "a\x81\0b"s, {"a\x81"}, 2},
      {"lead byte at the end of the file", "a\x81", {"a\x81"}, -1},
      {"CR before NUL goes", "a\r\0"s, {"a"}, 2},
      {"NUL after lines", "l1\nl2\n\0tail"s, {"l1", "l2"}, 6},
      {"NUL first", "\0[s]\n"s, {}, 0},
  };
  // Every case reuses the name "read.txt", so each Fixture call must replace the last case's
  // bytes.
  for (const ReadCase& c : cases) {
    // ASSERT_NE returns from the whole test, so a refused open stops the cases that follow as
    // well.
    const FileHandle h = OpenTextFile(Fixture("read.txt", c.bytes));
    ASSERT_NE(h, 0) << c.name;
    std::vector<Text> lines;
    while (!AtEndOfFile(h) && lines.size() <= c.lines.size()) lines.push_back(ReadLine(h));
    EXPECT_EQ(lines, c.lines) << c.name;
    // Reading after the loop must not have moved the reported stop.
    const ReadingStop stop = HowReadingStops(h);
    EXPECT_EQ(stop.endMarkOffset, c.endMark) << c.name;
    EXPECT_FALSE(stop.readFailed) << c.name;
    // A further ReadLine past the end must keep returning an empty text rather than stale data.
    EXPECT_EQ(ReadLine(h), "") << c.name << ": reading on at the end";
    CloseTextFile(h);
  }
}

// A text of UTF-16 units as a file holds them.
std::string Le(std::u16string_view units) {
  std::string bytes;
  // Low byte first, so the mark U+FEFF is stored as FF FE.
  for (char16_t u : units) bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
  return bytes;
}
std::string Be(std::u16string_view units) {
  std::string bytes;
  // High byte first, so the mark U+FEFF is stored as FE FF.
  for (char16_t u : units) bytes += {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
  return bytes;
}

const std::string kZhong = "\xE4\xB8\xAD";  // "中" in UTF-8
const std::string kWen = "\xE6\x96\x87";    // "文"
const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, the pair D83D DE00

// One file read in a forced encoding. UTF-16 input is expected back in the stored form, so the
// unit 4E2D compares equal to kZhong. oddByte is the OddLastByte expected for a UTF-16 file of odd
// length, or -1.
struct EncodedReadCase {
  const char* name;
  Encoding encoding;
  std::string bytes;
  std::vector<Text> lines;  // in the stored form
  std::int64_t endMark;
  int oddByte;
  // FileBytesOf the lines, each followed by CR LF; none: the file itself.
  std::optional<std::string> saved;
};

TEST_F(TextFileTest, ReadAsEachEncoding) {
  using namespace std::string_literals;
  using namespace std::string_view_literals;
  // An empty optional means the saved bytes must equal the input bytes exactly.
  const std::optional<std::string> kSame;
  // The mark plus 32766 units fill 65534 bytes. The high surrogate then takes bytes 65535 and
  // 65536, and the low surrogate starts the second 64 KiB read.
  const std::u16string a32766(32766, u'a');
  // endMark is a byte offset in these cases too. In Le(u"\xFEFF" "a\0b") the mark and "a" take
  // four bytes, so the 0x0000 unit sits at 4; in the BE pair case, mark and pair take six bytes.
  const EncodedReadCase cases[] = {
      {"UTF-8: CR LF and LF lines", Encoding::Utf8, "[" + kZhong + "]\r\nk=" + kWen + "\nz",
       {"[" + kZhong + "]", "k=" + kWen, "z"}, -1, -1, "[" + kZhong + "]\r\nk=" + kWen + "\r\nz\r\n"},
      {"UTF-8: a line feed after a lead byte ends the line", Encoding::Utf8, "\xE4\n\xB8\xAD\r\n",
       {"\xE4", "\xB8\xAD"}, -1, -1, "\xE4\r\n\xB8\xAD\r\n"},
      {"UTF-8: a CR inside stays, one that ends the file goes as in GBK", Encoding::Utf8, "a\rb\r\nc\r", {"a\rb", "c"},
       -1, -1, "a\rb\r\nc\r\n"},
      {"UTF-8: NUL ends the text", Encoding::Utf8, kZhong + "\r\n\0x"s, {kZhong}, 5, -1, kZhong + "\r\n"},
      {"UTF-8: 0x1A ends the text", Encoding::Utf8, "a\x1A" "b", {"a"}, 1, -1, "a\r\n"},
      {"UTF-8: empty", Encoding::Utf8, "", {}, -1, -1, kSame},
      {"UTF-8: one line break", Encoding::Utf8, "\r\n", {""}, -1, -1, kSame},
      {"UTF-8: a line longer than a read", Encoding::Utf8, std::string(65535, 'a') + kZhong + "\r\nz",
       {std::string(65535, 'a') + kZhong, "z"}, -1, -1, std::string(65535, 'a') + kZhong + "\r\nz\r\n"},
      {"UTF-8 mark: CR LF lines", Encoding::Utf8Bom, kUtf8Mark + "[" + kZhong + "]\r\n\r\nk\r\n",
       {"[" + kZhong + "]", "", "k"}, -1, -1, kSame},
      {"UTF-8 mark: a final line feed adds no line", Encoding::Utf8Bom, kUtf8Mark + "a\n", {"a"}, -1, -1,
       kUtf8Mark + "a\r\n"},
      {"UTF-8 mark only", Encoding::Utf8Bom, kUtf8Mark, {}, -1, -1, kSame},
      {"UTF-16 LE: CR LF lines", Encoding::Utf16Le, Le(u"\xFEFF[\x4E2D]\r\nk=\r\n"), {"[" + kZhong + "]", "k="}, -1,
       -1, kSame},
      {"UTF-16 LE: LF lines, the last without a break", Encoding::Utf16Le, Le(u"\xFEFF" "a\nb"), {"a", "b"}, -1,
       -1, Le(u"\xFEFF" "a\r\nb\r\n")},
      {"UTF-16 LE: a CR inside stays, one that ends the file goes", Encoding::Utf16Le, Le(u"\xFEFF" "a\rb\r"),
       {"a\rb"}, -1, -1, Le(u"\xFEFF" "a\rb\r\n")},
      {"UTF-16 LE: a line feed byte inside a unit", Encoding::Utf16Le, Le(u"\xFEFF\x0A0A"), {"\xE0\xA8\x8A"}, -1,
       -1, Le(u"\xFEFF\x0A0A\r\n")},
      {"UTF-16 LE: the unit 0x0000 ends the text", Encoding::Utf16Le, Le(u"\xFEFF" "a\0b"sv), {"a"}, 4, -1,
       Le(u"\xFEFF" "a\r\n")},
      {"UTF-16 LE: the unit 0x001A ends the text", Encoding::Utf16Le, Le(u"\xFEFF" "a\n\x1A" "b"), {"a"}, 6, -1,
       Le(u"\xFEFF" "a\r\n")},
      {"UTF-16 LE: an odd last byte", Encoding::Utf16Le, Le(u"\xFEFF" "a") + "z", {"a"}, -1, 'z',
       Le(u"\xFEFF" "a\r\n") + "z"},
      {"UTF-16 LE: an odd last byte after CR LF lines", Encoding::Utf16Le, Le(u"\xFEFF" "a\r\n") + "z", {"a"}, -1,
       'z', kSame},
      {"UTF-16 LE: the mark and an odd byte", Encoding::Utf16Le, "\xFF\xFEz", {}, -1, 'z', kSame},
      {"UTF-16 LE: the mark only", Encoding::Utf16Le, "\xFF\xFE", {}, -1, -1, kSame},
      {"UTF-16 LE: one line break", Encoding::Utf16Le, Le(u"\xFEFF\r\n"), {""}, -1, -1, kSame},
      {"UTF-16 LE: unpaired surrogates", Encoding::Utf16Le, Le(u"\xFEFF\xDC00" "a" u"\xD800\r\n"),
       {"\xED\xB0\x80" "a\xED\xA0\x80"}, -1, -1, kSame},
      {"UTF-16 LE: a high surrogate last", Encoding::Utf16Le, Le(u"\xFEFF" "a\xD83D"), {"a\xED\xA0\xBD"}, -1, -1,
       Le(u"\xFEFF" "a\xD83D\r\n")},
      {"UTF-16 LE: a high surrogate before a line feed", Encoding::Utf16Le, Le(u"\xFEFF\xD83D\n\xDE00"),
       {"\xED\xA0\xBD", "\xED\xB8\x80"}, -1, -1, Le(u"\xFEFF\xD83D\r\n\xDE00\r\n")},
      {"UTF-16 LE: a surrogate pair", Encoding::Utf16Le, Le(u"\xFEFF\xD83D\xDE00\r\n"), {kEmoji}, -1, -1, kSame},
      {"UTF-16 LE: a pair across a read", Encoding::Utf16Le, Le(u"\xFEFF" + a32766 + u"\xD83D\xDE00\r\n"),
       {std::string(32766, 'a') + kEmoji}, -1, -1, kSame},
      {"UTF-16 LE: a file without its mark", Encoding::Utf16Le, Le(u"ab"), {"ab"}, -1, -1, Le(u"\xFEFF" "ab\r\n")},
      {"UTF-16 BE: CR LF lines", Encoding::Utf16Be, Be(u"\xFEFF[\x4E2D]\r\n\r\n"), {"[" + kZhong + "]", ""}, -1, -1,
       kSame},
      {"UTF-16 BE: a pair, then 0x0000", Encoding::Utf16Be, Be(u"\xFEFF\xD83D\xDE00\0" "a"sv), {kEmoji}, 6, -1,
       Be(u"\xFEFF\xD83D\xDE00\r\n")},
      {"UTF-16 BE: the unit 0x0D0A is no line end", Encoding::Utf16Be, Be(u"\xFEFF\x0D0A"), {"\xE0\xB4\x8A"}, -1,
       -1, Be(u"\xFEFF\x0D0A\r\n")},
      {"UTF-16 BE: an odd last byte", Encoding::Utf16Be, Be(u"\xFEFF" "a") + "\xFF", {"a"}, -1, 0xFF,
       Be(u"\xFEFF" "a\r\n") + "\xFF"},
  };
  for (const EncodedReadCase& c : cases) {
    const FileHandle h = OpenTextFile(Fixture("read.txt", c.bytes), kReadOnly);
    ASSERT_NE(h, 0) << c.name;
    const Encoding detected = DetectFileEncoding(h);
    // Detection is checked only when the bytes begin with the encoding's mark. Unmarked files,
    // such as the UTF-16 LE case without its mark, depend on ReadAs alone.
    if (!ByteOrderMark(c.encoding).empty() && c.bytes.starts_with(ByteOrderMark(c.encoding))) {
      EXPECT_EQ(detected, c.encoding) << c.name;
    }
    // ReadAs overrides whatever detection chose, so the lines below are always decoded as
    // c.encoding.
    ReadAs(h, c.encoding);
    std::vector<Text> lines;
    Text line;
    Text text;
    while (!AtEndOfFile(h) && lines.size() <= c.lines.size()) {
      // This is the out-parameter form of ReadLine, checked here against the same lines the plain
      // form must give.
      ReadLine(h, &line);
      lines.push_back(line);
      // The rebuilt text always ends each line with CR LF. Input with LF ends, a bare final CR or
      // no final break therefore saves differently, which is what saved records.
      text += line + "\r\n";
    }
    EXPECT_EQ(lines, c.lines) << c.name;
    const ReadingStop stop = HowReadingStops(h);
    EXPECT_EQ(stop.endMarkOffset, c.endMark) << c.name;
    EXPECT_FALSE(stop.readFailed) << c.name;
    EXPECT_EQ(OddLastByte(h), c.oddByte) << c.name;
    // The odd byte goes back through FileBytesOf, so "UTF-16 LE: an odd last byte" expects the
    // encoded lines followed by 'z'.
    EXPECT_EQ(FileBytesOf(text, c.encoding, OddLastByte(h)), c.saved.value_or(c.bytes)) << c.name;
    EXPECT_EQ(ReadLine(h), "") << c.name << ": reading on at the end";
    CloseTextFile(h);
  }
}

// A line is read before detection. The cases then expect detection to look at the file from its
// first byte, and the next ReadLine to give the first line again after ReadAs, past any mark.
TEST_F(TextFileTest, DetectFileEncodingReadsFromTheStartAndPutsThePositionBack) {
  // 70000 bytes of ASCII push the one deciding byte beyond the first 64 KiB read.
  const std::string ascii(70000, 'a');
  const struct {
    const char* name;
    std::string bytes;
    // In the case of a sequence across two reads, "[s]\n" and 65531 'a' fill 65535 bytes. kZhong's
    // first byte therefore ends the first read and its other two bytes start the next.
    Encoding expected;
  } cases[] = {
      {"the only wide character beyond the first read", "[s]\n" + ascii + kZhong + "\n", Encoding::Utf8},
      {"the only invalid byte beyond the first read", "[s]\n" + kZhong + ascii + "\xFF", Encoding::Gbk},
      {"a sequence across two reads", "[s]\n" + std::string(65531, 'a') + kZhong, Encoding::Utf8},
      {"a UTF-16 mark", Le(u"\xFEFF[s]\n"), Encoding::Utf16Le},
      {"a UTF-8 mark", kUtf8Mark + "[s]\n", Encoding::Utf8Bom},
  };
  for (const auto& c : cases) {
    const FileHandle h = OpenTextFile(Fixture("detect.txt", c.bytes), kReadOnly);
    ASSERT_NE(h, 0) << c.name;
    ReadLine(h);
    EXPECT_EQ(DetectFileEncoding(h), c.expected) << c.name;
    ReadAs(h, c.expected);
    EXPECT_EQ(ReadLine(h), "[s]") << c.name << ": read from the start, past the mark";
    while (!AtEndOfFile(h)) ReadLine(h);
    // SeekToStart is expected to skip the mark again, just as the first read after ReadAs did.
    EXPECT_TRUE(SeekToStart(h));
    EXPECT_EQ(ReadLine(h), "[s]") << c.name << ": the mark passed over again";
    CloseTextFile(h);
  }
  // Handle 0 still gives answers: GBK, no odd byte, and ReadAs accepts it.
  EXPECT_EQ(DetectFileEncoding(0), Encoding::Gbk);
  EXPECT_EQ(OddLastByte(0), -1);
  ReadAs(0, Encoding::Utf8);
}

// The injected read fault must show up as a failed read that also ends the file. Only the first
// detection is expected to meet it, so the retry reads the file and finds UTF-8.
TEST_F(TextFileTest, DetectFileEncodingLeavesAFailedReadToBeReported) {
  const FileHandle h = OpenTextFile(Fixture("utf8.txt", kZhong + "\r\n"), kReadOnly);
  ASSERT_NE(h, 0);
  InjectFileFault(FileStep::Read);
  EXPECT_EQ(DetectFileEncoding(h), Encoding::Gbk);
  EXPECT_TRUE(HowReadingStops(h).readFailed) << "not read as GBK as if nothing had happened";
  EXPECT_TRUE(AtEndOfFile(h));
  EXPECT_EQ(DetectFileEncoding(h), Encoding::Utf8) << "a new attempt reads afresh";
  EXPECT_FALSE(HowReadingStops(h).readFailed);
  CloseTextFile(h);
}

// Handle 0 and a number never returned by OpenTextFile are both expected to give the neutral
// result of each call.
TEST_F(TextFileTest, HandleZeroDoesNothing) {
  EXPECT_EQ(ReadLine(0), "");
  EXPECT_TRUE(AtEndOfFile(0));
  EXPECT_FALSE(SeekToStart(0));
  EXPECT_EQ(TextFileSize(0), -1);
  EXPECT_FALSE(WriteText(0, "x"));
  CloseTextFile(0);
  EXPECT_EQ(ReadLine(12345), "") << "a handle never opened";
}

TEST_F(TextFileTest, OpenRefusals) {
  const Text path = Fixture("exists.txt", "data\n");
  EXPECT_EQ(OpenTextFile(""), 0) << "empty name";
  EXPECT_EQ(OpenTextFile(PathOf("missing.txt")), 0) << "mode 3 does not create";
  EXPECT_EQ(OpenTextFile(PathOf("missing.txt"), kReadOnly), 0);
  EXPECT_EQ(OpenTextFile(path, 2), 0) << "unknown mode";
  EXPECT_EQ(OpenTextFile(path, 0), 0) << "unknown mode";
  // PathOf("") names the scratch folder itself, which must not open as a file.
  EXPECT_EQ(OpenTextFile(PathOf(""), kReadWrite), 0) << "a folder";
#ifdef _WIN32
  // 0x81 followed by "." is no GBK character: the name is refused rather
  // than approximated to some other file.
  EXPECT_EQ(OpenTextFile(PathOf("bad\x81.txt"), kCreate), 0);
#endif
  // None of the refused opens may change the existing file.
  EXPECT_EQ(Contents(path), "data\n") << "nothing touched";
}

TEST_F(TextFileTest, ReadOnlyFileOpensForReadingOnly) {
  const Text path = Fixture("locked.ini", "[s]\nk=v\n");
  ScratchFolder::MakeReadOnly(path);
  // The default mode needs write access, so the read-only file is refused. The create mode is
  // refused too, before it could empty the file.
  EXPECT_EQ(OpenTextFile(path), 0) << "the default mode asks for write access";
  EXPECT_EQ(OpenTextFile(path, kCreate), 0);
  const FileHandle h = OpenTextFile(path, kReadOnly);
  ASSERT_NE(h, 0);
  EXPECT_EQ(ReadLine(h), "[s]");
  EXPECT_EQ(ReadLine(h), "k=v");
  EXPECT_TRUE(AtEndOfFile(h));
  // WriteText returns false here, and the last check shows the file bytes unchanged.
  EXPECT_FALSE(WriteText(h, "x")) << "no write access";
  CloseTextFile(h);
  EXPECT_EQ(Contents(path), "[s]\nk=v\n");
}

TEST_F(TextFileTest, CreateEmptiesAndWritesBytesUnchanged) {
  const Text path = Fixture("out.txt", "old content that is longer\n");
  const FileHandle h = OpenTextFile(path, kCreate);
  ASSERT_NE(h, 0);
  EXPECT_EQ(Contents(path), "") << "mode 4 empties the file";
  EXPECT_TRUE(WriteText(h, ""));
  // The bytes go out as given: no CR LF translation and nothing added, whatever the encoding of
  // the bytes.
  EXPECT_TRUE(WriteText(h, "[\xB7\xD6\xC0\xE0]\r\n"));
  EXPECT_TRUE(WriteText(h, "a\nb\r"));
  CloseTextFile(h);
  EXPECT_EQ(Contents(path), "[\xB7\xD6\xC0\xE0]\r\na\nb\r") << "no translation, nothing added";

  const Text created = PathOf("new.txt");
  const FileHandle n = OpenTextFile(created, kCreate);
  ASSERT_NE(n, 0) << "mode 4 creates";
  CloseTextFile(n);
  EXPECT_TRUE(fs::exists(fs::path(created)));
}

TEST_F(TextFileTest, ReadWriteSeekAndWriteErrorKeepsPosition) {
  const Text path = Fixture("rw.txt", "first\nsecond\n");
  const FileHandle h = OpenTextFile(path);
  ASSERT_NE(h, 0);
  EXPECT_EQ(ReadLine(h), "first");
  // The write lands on the position right after "first\n" and overwrites three bytes, which turns
  // "second" into "SECond".
  EXPECT_TRUE(WriteText(h, "SEC")) << "writes at the position after the line";
  EXPECT_EQ(ReadLine(h), "ond");
  EXPECT_TRUE(SeekToStart(h));
  EXPECT_EQ(ReadLine(h), "first");
  CloseTextFile(h);
  EXPECT_EQ(Contents(path), "first\nSECond\n");

  // A failed write leaves the position where the write began.
  const FileHandle r = OpenTextFile(path, kReadOnly);
  ASSERT_NE(r, 0);
  // "first\n" is six bytes and "SECond\n" seven, so the size is 13.
  EXPECT_EQ(TextFileSize(r), 13);
  EXPECT_EQ(ReadLine(r), "first");
  // The handle is read-only, so this write fails. The next line read shows the position did not
  // move.
  EXPECT_FALSE(WriteText(r, "zzz"));
  EXPECT_EQ(ReadLine(r), "SECond");
  CloseTextFile(r);
}

TEST_F(TextFileTest, ReadErrorDiscardsTheLineAndEndsTheFile) {
  const Text path = Fixture("w.txt", "");
  // A create-mode handle can write but not read, which gives a read error without any injected
  // fault.
  const FileHandle h = OpenTextFile(path, kCreate);
  ASSERT_NE(h, 0);
  ASSERT_TRUE(WriteText(h, "written\n"));
  // A write-only file cannot be read: that is a read error.
  EXPECT_EQ(ReadLine(h), "");
  EXPECT_TRUE(HowReadingStops(h).readFailed);
  EXPECT_TRUE(AtEndOfFile(h));
  // After the failure SeekToStart still succeeds and clears readFailed.
  EXPECT_TRUE(SeekToStart(h));
  EXPECT_FALSE(HowReadingStops(h).readFailed) << "a seek starts afresh";
  CloseTextFile(h);
}

TEST_F(TextFileTest, HandlesStayValidUntilClosed) {
  const FileHandle a = OpenTextFile(Fixture("a.txt", "A\n"));
  const FileHandle b = OpenTextFile(Fixture("b.txt", "B\n"));
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  // The two handles are distinct, and closing one must leave the other readable.
  EXPECT_NE(a, b);
  CloseTextFile(a);
  EXPECT_EQ(ReadLine(a), "") << "closed";
  EXPECT_EQ(ReadLine(b), "B");
  CloseTextFile(b);
}

}  // namespace
