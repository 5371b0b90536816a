// ReadLine and AtEndOfFile over arbitrary bytes read in arbitrary blocks
// give exactly the lines of the file format, first as a new handle reads
// (GBK): a line ends at a line feed (one CR at its end dropped), a NUL or
// 0x1A byte ends the text, and a byte of 0x80 or above takes the next byte
// with it unless that is a NUL.
//
// Then the file is read again in its encoding, as DetectFileEncoding tells
// it (or as one forced on it), and every step is held to a plain model:
// the detection to its rules; the lines to the encoding's line rule; the
// bytes Save writes for them (each line followed by CR LF, the mark and an
// odd last byte kept) to those lines written plainly in the encoding, which
// are the file itself when it is CR LF lines; and the saved bytes of a
// detected document are detected as the same encoding again. The file's
// bytes taken as stored UTF-16 text are saved as their characters' units.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "os_file_fuzz.h"
#include "primitives/encoding.h"
#include "primitives/textfile.h"

namespace {

bool EndsText(char b) { return b == '\0' || b == 0x1A; }

// The format's lines, written as plainly as possible; *stop is where the
// text ended early (-1 when it did not).
std::vector<Text> ReferenceLines(const std::string& bytes, std::int64_t* stop) {
  std::vector<Text> lines;
  std::size_t pos = 0;
  const std::size_t n = bytes.size();
  while (pos < n && !EndsText(bytes[pos])) {
    std::size_t i = pos;
    Text line;
    while (true) {
      if (i >= n) {
        line = bytes.substr(pos);
        pos = n;
        break;
      }
      const char b = bytes[i];
      if (b == '\n') {
        line = bytes.substr(pos, i - pos);
        pos = i + 1;
        break;
      }
      if (EndsText(b)) {
        line = bytes.substr(pos, i - pos);
        pos = i;
        break;
      }
      const bool lead = static_cast<unsigned char>(b) >= 0x80;
      i += (lead && i + 1 < n && bytes[i + 1] != '\0') ? 2 : 1;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  *stop = pos < n ? static_cast<std::int64_t>(pos) : -1;
  return lines;
}

// Detection by its rules, decoding code points one by one.
Encoding ReferenceEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Encoding::Utf16Le;
  if (bytes.starts_with("\xFE\xFF")) return Encoding::Utf16Be;
  if (bytes.starts_with("\xEF\xBB\xBF")) return Encoding::Utf8Bom;
  std::size_t end = 0;
  while (end < bytes.size() && !EndsText(bytes[end])) ++end;
  bool wide = false;
  for (std::size_t i = 0; i < end;) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    char32_t codePoint = b;
    if (b >= 0x80) {
      if ((b & 0xE0) == 0xC0) {
        length = 2;
      } else if ((b & 0xF0) == 0xE0) {
        length = 3;
      } else if ((b & 0xF8) == 0xF0) {
        length = 4;
      } else {
        return Encoding::Gbk;
      }
      if (i + length > end) return Encoding::Gbk;
      codePoint = b & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80) return Encoding::Gbk;
        codePoint = (codePoint << 6) | (c & 0x3F);
      }
      const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      if (codePoint < least[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return Encoding::Gbk;
      }
    }
    wide = wide || length >= 3;
    i += length;
  }
  return wide ? Encoding::Utf8 : Encoding::Gbk;
}

// What reading a file in an encoding gives by the encoding's line rule:
// the lines as the file holds them (for UTF-16 their units' bytes).
struct Reading {
  std::vector<std::string> lines;
  std::int64_t stop = -1;  // the byte that ended the text early, or -1
  int oddByte = -1;        // a UTF-16 file's last byte, when no unit and reached
  bool crlfLines = true;   // every line ended with CR and line feed
};

Reading ReadByRule(const std::string& bytes, Encoding encoding) {
  Reading reading;
  const std::string_view mark = ByteOrderMark(encoding);
  const std::size_t start = bytes.starts_with(mark) ? mark.size() : 0;
  const std::size_t n = bytes.size();
  if (encoding == Encoding::Gbk) {
    // The rule of the format, as above, whose lines keep no CR before the
    // line feed: they are CR LF lines when the saved text is the file.
    reading.lines = ReferenceLines(bytes, &reading.stop);
    Text written;
    for (const Text& line : reading.lines) written += line + "\r\n";
    reading.crlfLines = reading.stop < 0 && written == bytes;
    return reading;
  }
  if (CharsetOf(encoding) == Charset::Utf8) {
    std::size_t pos = start;
    while (pos < n && !EndsText(bytes[pos])) {
      std::size_t i = pos;
      while (i < n && bytes[i] != '\n' && !EndsText(bytes[i])) ++i;
      std::string line = bytes.substr(pos, i - pos);
      const bool lineFeed = i < n && bytes[i] == '\n';
      const bool endsInReturn = line.ends_with('\r');
      if (endsInReturn) line.pop_back();
      reading.crlfLines = reading.crlfLines && lineFeed && endsInReturn;
      reading.lines.push_back(line);
      pos = lineFeed ? i + 1 : i;
    }
    reading.stop = pos < n ? static_cast<std::int64_t>(pos) : -1;
    reading.crlfLines = reading.crlfLines && reading.stop < 0;
    return reading;
  }
  const bool big = encoding == Encoding::Utf16Be;
  const auto unitAt = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return big ? (a << 8) | b : a | (b << 8);
  };
  const auto endsText = [&](std::size_t i) { return unitAt(i) == 0 || unitAt(i) == 0x1A; };
  std::size_t pos = start;
  while (pos + 2 <= n && !endsText(pos)) {
    std::size_t i = pos;
    while (i + 2 <= n && unitAt(i) != 0x0A && !endsText(i)) i += 2;
    std::string line = bytes.substr(pos, i - pos);
    const bool lineFeed = i + 2 <= n && unitAt(i) == 0x0A;
    const bool endsInReturn = line.size() >= 2 && unitAt(i - 2) == 0x0D;
    if (endsInReturn) line.resize(line.size() - 2);
    reading.crlfLines = reading.crlfLines && lineFeed && endsInReturn;
    reading.lines.push_back(line);
    pos = lineFeed ? i + 2 : i;
  }
  if (pos + 2 <= n) reading.stop = static_cast<std::int64_t>(pos);
  if (pos + 1 == n) reading.oddByte = static_cast<unsigned char>(bytes[pos]);
  reading.crlfLines = reading.crlfLines && reading.stop < 0;
  return reading;
}

// The stored form of a line's UTF-16 units: UTF-8, a pair as its code
// point's four bytes, an unpaired surrogate as three.
std::string StoredForm(const std::string& units, bool big) {
  std::vector<char32_t> values;
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    const auto a = static_cast<unsigned char>(units[i]);
    const auto b = static_cast<unsigned char>(units[i + 1]);
    values.push_back(big ? (a << 8) | b : a | (b << 8));
  }
  std::string stored;
  for (std::size_t k = 0; k < values.size(); ++k) {
    char32_t c = values[k];
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < values.size() && values[k + 1] >= 0xDC00 && values[k + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (values[++k] - 0xDC00);
    }
    if (c < 0x80) {
      stored += static_cast<char>(c);
    } else if (c < 0x800) {
      stored += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      stored += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      stored += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                 static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return stored;
}

// The file Save should write for those lines: the mark, each line followed
// by CR LF in the encoding, and the odd last byte.
std::string WrittenPlainly(const Reading& reading, Encoding encoding) {
  const bool utf16 = CharsetOf(encoding) == Charset::Utf16;
  const std::string lineEnd = !utf16 ? "\r\n"
                              : encoding == Encoding::Utf16Be ? std::string("\0\r\0\n", 4)
                                                              : std::string("\r\0\n\0", 4);
  std::string written(ByteOrderMark(encoding));
  for (const std::string& line : reading.lines) written += line + lineEnd;
  if (reading.oddByte >= 0) written += static_cast<char>(reading.oddByte);
  return written;
}

// Save's UTF-16 bytes for any stored text, well-formed or not: each
// character's units (DecodeUtf8's characters), U+FFFD for a byte that
// begins no sequence.
std::string UnitsOf(const std::string& stored) {
  std::string units;
  const auto put = [&units](char32_t unit) { units += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)}; };
  for (std::size_t i = 0; i < stored.size();) {
    const Utf8Character c = DecodeUtf8(stored, i);
    if (!c.valid) {
      put(0xFFFD);
    } else if (c.codePoint >= 0x10000) {
      put(0xD800 + ((c.codePoint - 0x10000) >> 10));
      put(0xDC00 + ((c.codePoint - 0x10000) & 0x3FF));
    } else {
      put(c.codePoint);
    }
    i += c.length;
  }
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte gives the number of block sizes (up to 4 of them, which
  // follow) and whether the file is read in the encoding detected or in
  // one forced on it; the rest is the file.
  const std::size_t blockCount = data[0] % 5;
  const int forced = data[0] / 5 % 6 - 1;  // -1: as detected
  if (size < 1 + blockCount) return 0;
  FuzzFile& file = TheFuzzFile();
  file.blocks.clear();
  for (std::size_t i = 0; i < blockCount; ++i) file.blocks.push_back(1 + data[1 + i] % 700);
  file.bytes.assign(reinterpret_cast<const char*>(data) + 1 + blockCount, size - 1 - blockCount);
  const std::string& bytes = file.bytes;

  // As a new handle reads: the format's own rule.
  {
    const FileHandle handle = OpenTextFile("fuzz", kReadOnly);
    if (handle == 0) std::abort();
    std::vector<Text> lines;
    while (!AtEndOfFile(handle)) {
      lines.push_back(ReadLine(handle));
      if (lines.size() > bytes.size() + 1) std::abort();  // reading must move on
    }
    const ReadingStop stop = HowReadingStops(handle);
    CloseTextFile(handle);

    std::int64_t expectedStop = -1;
    if (lines != ReferenceLines(bytes, &expectedStop)) std::abort();
    if (stop.readFailed || stop.endMarkOffset != expectedStop) std::abort();
  }

  if (FileBytesOf(bytes, Encoding::Utf16Le) != "\xFF\xFE" + UnitsOf(bytes)) std::abort();

  // In the file's encoding.
  const Encoding detected = ReferenceEncoding(bytes);
  if (DetectEncoding(bytes) != detected) std::abort();
  const FileHandle handle = OpenTextFile("fuzz", kReadOnly);
  if (handle == 0) std::abort();
  if (DetectFileEncoding(handle) != detected) std::abort();
  const Encoding encoding = forced < 0 ? detected : static_cast<Encoding>(forced);
  ReadAs(handle, encoding);
  Text line;
  Text text;  // the text view: each line followed by CR LF
  std::vector<Text> lines;
  while (!AtEndOfFile(handle)) {
    ReadLine(handle, &line);
    lines.push_back(line);
    text += line + "\r\n";
    if (lines.size() > bytes.size() + 1) std::abort();
  }
  const ReadingStop stop = HowReadingStops(handle);
  const int oddByte = OddLastByte(handle);
  CloseTextFile(handle);

  const Reading reading = ReadByRule(bytes, encoding);
  if (stop.readFailed || stop.endMarkOffset != reading.stop || oddByte != reading.oddByte) std::abort();
  if (lines.size() != reading.lines.size()) std::abort();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& expected = reading.lines[k];
    const bool utf16 = CharsetOf(encoding) == Charset::Utf16;
    if (lines[k] != (utf16 ? StoredForm(expected, encoding == Encoding::Utf16Be) : expected)) std::abort();
  }
  const Text saved = FileBytesOf(text, encoding, oddByte);
  if (saved != WrittenPlainly(reading, encoding)) std::abort();
  const bool markKept = bytes.starts_with(ByteOrderMark(encoding));
  if (reading.crlfLines && markKept && saved != bytes) std::abort();
  if (forced < 0 && DetectEncoding(saved) != encoding) std::abort();
  return 0;
}
