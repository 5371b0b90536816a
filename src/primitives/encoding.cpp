#include "primitives/encoding.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

constexpr std::uint64_t EveryByte(unsigned char b) { return 0x0101010101010101ULL * b; }

std::uint64_t Word(const unsigned char* at) {
  std::uint64_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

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

namespace {

// Strict UTF-8 as an automaton whose states are bit offsets: the row of a
// byte holds, at the offset of each state, the offset of the state that
// byte leads to. One shift per byte, and no branch, makes validation fast on
// text that switches between ASCII and Chinese at every few bytes.
enum Utf8State : unsigned {
  kBetween = 0,      // between characters
  kInvalid = 6,      // past a byte that is no UTF-8, for good
  kLast = 12,        // one continuation byte to come
  kTwoMore = 18,     // two to come
  kAfterE0 = 24,     // A0..BF (no overlong form), then one
  kAfterED = 30,     // 80..9F (no surrogate), then one
  kAfterF0 = 36,     // 90..BF (no overlong form), then two
  kThreeMore = 42,   // three to come
  kAfterF4 = 48,     // 80..8F (nothing beyond U+10FFFF), then two
};
constexpr unsigned kStates[] = {kBetween, kInvalid,  kLast,     kTwoMore, kAfterE0,
                                kAfterED, kAfterF0, kThreeMore, kAfterF4};

constexpr unsigned NextState(unsigned state, unsigned b) {
  const auto within = [b](unsigned low, unsigned high) { return b >= low && b <= high; };
  switch (state) {
    case kBetween:
      if (b < 0x80) return kBetween;
      if (within(0xC2, 0xDF)) return kLast;
      if (b == 0xE0) return kAfterE0;
      if (b == 0xED) return kAfterED;
      if (within(0xE1, 0xEF)) return kTwoMore;
      if (b == 0xF0) return kAfterF0;
      if (within(0xF1, 0xF3)) return kThreeMore;
      if (b == 0xF4) return kAfterF4;
      return kInvalid;
    case kLast:
      return within(0x80, 0xBF) ? kBetween : kInvalid;
    case kTwoMore:
      return within(0x80, 0xBF) ? kLast : kInvalid;
    case kAfterE0:
      return within(0xA0, 0xBF) ? kLast : kInvalid;
    case kAfterED:
      return within(0x80, 0x9F) ? kLast : kInvalid;
    case kAfterF0:
      return within(0x90, 0xBF) ? kTwoMore : kInvalid;
    case kThreeMore:
      return within(0x80, 0xBF) ? kTwoMore : kInvalid;
    case kAfterF4:
      return within(0x80, 0x8F) ? kTwoMore : kInvalid;
    default:
      return kInvalid;
  }
}

struct Utf8Rows {
  std::uint64_t row[256] = {};
  constexpr Utf8Rows() {
    for (unsigned b = 0; b < 256; ++b) {
      for (unsigned state : kStates) row[b] |= std::uint64_t{NextState(state, b)} << state;
    }
  }
};
constexpr Utf8Rows kUtf8Rows;

}  // namespace

void EncodingDetector::Feed(std::string_view bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = at + bytes.size();
  for (const auto* b = at; started_ < 3 && b < end && !marked_; ++b) {
    start_[started_++] = *b;
    marked_ = (started_ == 2 && (std::memcmp(start_, kUtf16LeMark.data(), 2) == 0 ||
                                 std::memcmp(start_, kUtf16BeMark.data(), 2) == 0)) ||
              (started_ == 3 && std::memcmp(start_, kUtf8Mark.data(), 3) == 0);
  }
  // The bytes of a mark are validated too until it is whole: a start that
  // turns out to be no mark is then already judged.
  if (marked_ || stopped_ || (state_ & 63) == kInvalid) return;
  // Reading stops at the first NUL or 0x1A byte: no byte after it counts.
  if (const void* nul = std::memchr(at, 0, static_cast<std::size_t>(end - at))) {
    end = static_cast<const unsigned char*>(nul);
    stopped_ = true;
  }
  if (const void* sub = std::memchr(at, 0x1A, static_cast<std::size_t>(end - at))) {
    end = static_cast<const unsigned char*>(sub);
    stopped_ = true;
  }
  std::uint64_t state = state_;
  // A byte of 0xE0 or above has its three top bits set; a valid text holds
  // one exactly when it holds a character of three bytes or more.
  std::uint64_t wide = 0;
  while (end - at >= 16) {
    const unsigned now = state & 63;
    if (now == kInvalid) {
      state_ = state;  // for good: the rest need not be looked at
      return;
    }
    if (now == kBetween) {
      // Runs of ASCII between characters go eight bytes at a time.
      while (end - at >= 8 && (Word(at) & EveryByte(0x80)) == 0) at += 8;
      if (end - at < 16) break;
    }
    const std::uint64_t w0 = Word(at);
    const std::uint64_t w1 = Word(at + 8);
    wide |= (w0 & (w0 << 1) & (w0 << 2)) | (w1 & (w1 << 1) & (w1 << 2));
    for (int k = 0; k < 16; ++k) state = kUtf8Rows.row[at[k]] >> (state & 63);
    at += 16;
  }
  for (; at < end; ++at) {
    state = kUtf8Rows.row[*at] >> (state & 63);
    wide |= *at >= 0xE0 ? 0x80 : 0;
  }
  state_ = state;
  wide_ = wide_ || (wide & EveryByte(0x80)) != 0;
}

Encoding EncodingDetector::Result() const {
  if (marked_) {
    if (start_[0] == 0xFF) return Encoding::Utf16Le;
    if (start_[0] == 0xFE) return Encoding::Utf16Be;
    return Encoding::Utf8Bom;
  }
  // Between characters at the end: no sequence is cut short there.
  return (state_ & 63) == kBetween && wide_ ? Encoding::Utf8 : Encoding::Gbk;
}

bool EncodingDetector::Settled() const {
  if (marked_) return true;
  return (stopped_ || (state_ & 63) == kInvalid) && !MayBeginMark(start_, started_);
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
  const auto* const s = reinterpret_cast<const unsigned char*>(stored.data());
  for (std::size_t i = 0; i < n;) {
    if (i + 8 <= n && (Word(s + i) & EveryByte(0x80)) == 0) {
      for (int k = 0; k < 8; ++k) out = PutUnit<kBigEndian>(out, s[i + k]);
      i += 8;
      continue;
    }
    if (i + 3 <= n) {
      // A character of one to three bytes, worked out without a branch on
      // its length: text that switches between ASCII and Chinese every few
      // bytes would mispredict at each switch. Surrogates' three bytes are
      // characters here; E0 needs A0 or above after it (no overlong form).
      const unsigned b0 = s[i];
      const unsigned b1 = s[i + 1];
      const unsigned b2 = s[i + 2];
      const unsigned length = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 0;
      const bool second = (b1 & 0xC0) == 0x80;
      const bool third = (b2 & 0xC0) == 0x80 && (b0 != 0xE0 || b1 >= 0xA0);
      const bool whole = length == 1 || (length == 2 && second) || (length == 3 && second && third);
      if (whole) {
        const unsigned two = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
        const unsigned three = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
        out = PutUnit<kBigEndian>(out, length == 1 ? b0 : length == 2 ? two : three);
        i += length;
        continue;
      }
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
  // Room for the most the text can give, not cleared first: a document's
  // text may be hundreds of megabytes.
  bytes.resize_and_overwrite(mark.size() + 2 * stored.size() + (odd ? 1 : 0), [&](char* const start, std::size_t) {
    char* out = start;
    std::memcpy(out, mark.data(), mark.size());
    out += mark.size();
    out = encoding == Encoding::Utf16Be ? PutUnits<true>(stored, out) : PutUnits<false>(stored, out);
    if (odd) *out++ = static_cast<char>(oddLastByte);
    return static_cast<std::size_t>(out - start);
  });
  return bytes;
}
