#include "primitives/encoding.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

constexpr std::uint64_t EveryByte(unsigned char b) { return 0x0101010101010101ULL * b; }

// Whether any of the eight bytes is zero (exact: a borrow only runs on past
// a byte that is zero itself).
constexpr bool HasZeroByte(std::uint64_t w) { return ((w - EveryByte(1)) & ~w & EveryByte(0x80)) != 0; }

// Eight bytes that are all plain ASCII, none of them a NUL or 0x1A.
bool PlainWord(const unsigned char* at) {
  std::uint64_t w;
  std::memcpy(&w, at, sizeof w);
  return (w & EveryByte(0x80)) == 0 && !HasZeroByte(w) && !HasZeroByte(w ^ EveryByte(0x1A));
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Whether the first `count` bytes of a file may still grow into a mark.
bool MayBeginMark(const unsigned char* start, std::size_t count) {
  for (std::string_view mark : {kUtf8Mark, kUtf16LeMark, kUtf16BeMark}) {
    if (count < mark.size() && std::memcmp(start, mark.data(), count) == 0) return true;
  }
  return false;
}

}  // namespace

Charset CharsetOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::Gbk:
      return Charset::Gbk;
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
      return Charset::Utf8;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      return Charset::Utf16;
  }
  return Charset::Gbk;
}

Text EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::Gbk:
      return "GBK";
    case Encoding::Utf8:
      return "UTF-8";
    case Encoding::Utf8Bom:
      return "带有 BOM 的 UTF-8";
    case Encoding::Utf16Le:
      return "UTF-16 LE";
    case Encoding::Utf16Be:
      return "UTF-16 BE";
  }
  return "GBK";
}

std::string_view ByteOrderMark(Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8Bom:
      return kUtf8Mark;
    case Encoding::Utf16Le:
      return kUtf16LeMark;
    case Encoding::Utf16Be:
      return kUtf16BeMark;
    default:
      return {};
  }
}

void EncodingDetector::Feed(std::string_view bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = at + bytes.size();
  for (const auto* b = at; started_ < 3 && b < end && !marked_; ++b) {
    start_[started_++] = *b;
    marked_ = (started_ == 2 && (std::memcmp(start_, kUtf16LeMark.data(), 2) == 0 ||
                                 std::memcmp(start_, kUtf16BeMark.data(), 2) == 0)) ||
              (started_ == 3 && std::memcmp(start_, kUtf8Mark.data(), 3) == 0);
  }
  // The bytes of a mark are validated too until it is whole: a start that
  // turns out to be no mark is then already judged.
  if (!marked_ && !invalid_ && !stopped_) Validate(at, end);
}

void EncodingDetector::Validate(const unsigned char* at, const unsigned char* const end) {
  while (at < end) {
    if (pending_ > 0) {
      // A NUL or 0x1A byte here cuts the sequence short where reading stops.
      if (*at < low_ || *at > high_) {
        invalid_ = true;
        return;
      }
      low_ = 0x80;
      high_ = 0xBF;
      --pending_;
      ++at;
      continue;
    }
    while (end - at >= 8 && PlainWord(at)) at += 8;
    if (at == end) return;
    const unsigned char b = *at;
    if (b < 0x80) {
      if (b == 0 || b == 0x1A) {
        stopped_ = true;
        return;
      }
      ++at;
      continue;
    }
    // The second byte's range excludes overlong forms, surrogates and code
    // points beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    int length;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      invalid_ = true;
      return;
    }
    if (length >= 3) wide_ = true;
    if (end - at >= length) {
      // The whole sequence is in this piece, as nearly always.
      if (at[1] < low || at[1] > high || (length > 2 && !IsContinuation(at[2])) ||
          (length > 3 && !IsContinuation(at[3]))) {
        invalid_ = true;
        return;
      }
      at += length;
    } else {
      pending_ = length - 1;
      low_ = low;
      high_ = high;
      ++at;
    }
  }
}

Encoding EncodingDetector::Result() const {
  if (marked_) {
    if (start_[0] == 0xFF) return Encoding::Utf16Le;
    if (start_[0] == 0xFE) return Encoding::Utf16Be;
    return Encoding::Utf8Bom;
  }
  return !invalid_ && pending_ == 0 && wide_ ? Encoding::Utf8 : Encoding::Gbk;
}

bool EncodingDetector::Settled() const {
  if (marked_) return true;
  return (invalid_ || stopped_) && !MayBeginMark(start_, started_);
}

Encoding DetectEncoding(std::string_view bytes) {
  EncodingDetector detector;
  detector.Feed(bytes);
  return detector.Result();
}

namespace {

// Writes one UTF-16 unit at `out` in the byte order asked for.
template <bool kBigEndian>
char* PutUnit(char* out, std::uint32_t unit) {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  out[0] = kBigEndian ? high : low;
  out[1] = kBigEndian ? low : high;
  return out + 2;
}

// The units of stored UTF-16 text, written from `out` on; returns the end.
// Every stored byte gives at most two bytes: a character of one to three
// bytes one unit, one of four bytes two.
template <bool kBigEndian>
char* PutUnits(std::string_view stored, char* out) {
  const std::size_t n = stored.size();
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(stored[i]);
    if (b < 0x80) {
      out = PutUnit<kBigEndian>(out, b);
      ++i;
      continue;
    }
    const Utf8Character c = DecodeUtf8(stored, i);
    if (!c.valid) {
      out = PutUnit<kBigEndian>(out, 0xFFFD);
    } else if (c.codePoint >= 0x10000) {
      const std::uint32_t v = c.codePoint - 0x10000;
      out = PutUnit<kBigEndian>(out, 0xD800 + (v >> 10));
      out = PutUnit<kBigEndian>(out, 0xDC00 + (v & 0x3FF));
    } else {
      out = PutUnit<kBigEndian>(out, c.codePoint);
    }
    i += c.length;
  }
  return out;
}

}  // namespace

Text FileBytesOf(std::string_view stored, Encoding encoding, int oddLastByte) {
  const std::string_view mark = ByteOrderMark(encoding);
  Text bytes;
  if (CharsetOf(encoding) != Charset::Utf16) {
    bytes.reserve(mark.size() + stored.size());
    bytes.append(mark);
    bytes.append(stored);
    return bytes;
  }
  const bool odd = oddLastByte >= 0 && oddLastByte <= 0xFF;
  bytes.resize(mark.size() + 2 * stored.size() + (odd ? 1 : 0));
  char* out = bytes.data();
  std::memcpy(out, mark.data(), mark.size());
  out += mark.size();
  out = encoding == Encoding::Utf16Be ? PutUnits<true>(stored, out) : PutUnits<false>(stored, out);
  if (odd) *out++ = static_cast<char>(oddLastByte);
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}
