#include "primitives/shown_offsets.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool IsLead(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// Long texts are walked eight bytes at a time: which of them are lead bytes
// tells where characters begin among them, given whether the first is the
// trail of a lead before them.
struct WordStep {
  std::uint8_t starts;  // characters that begin in the eight bytes
  std::uint8_t carry;   // 1 when the last of them takes the next byte as its trail
};

constexpr std::array<WordStep, 512> MakeWordSteps() {
  std::array<WordStep, 512> steps{};
  for (unsigned carry = 0; carry < 2; ++carry) {
    for (unsigned leads = 0; leads < 256; ++leads) {
      unsigned i = carry;
      unsigned starts = 0;
      while (i < 8) {
        ++starts;
        i += (leads >> i & 1u) != 0 ? 2 : 1;
      }
      steps[carry * 256 + leads] = {static_cast<std::uint8_t>(starts), static_cast<std::uint8_t>(i - 8)};
    }
  }
  return steps;
}

constexpr std::array<WordStep, 512> kWordSteps = MakeWordSteps();

// Bit k set when the byte k of the eight at `p` is a lead byte.
unsigned LeadBits(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
  // Each byte's top bit to bit 0 of that byte, then all eight gathered
  // into the top byte (the products land on distinct bits, none carries).
  word = (word >> 7) & 0x0101010101010101u;
  return static_cast<unsigned>((word * 0x0102040810204080u) >> 56);
}

WordStep StepOver(const char* p, unsigned carry) { return kWordSteps[carry * 256 + LeadBits(p)]; }

struct Walk {
  std::size_t starts = 0;  // characters begun
  std::size_t next = 0;    // where the character after them begins; size + 1 after a lone last lead byte
};

// The characters that begin in [from, to), `from` being where one begins.
Walk WalkCharacters(std::string_view text, std::size_t from, std::size_t to) {
  Walk w;
  std::size_t i = from;
  unsigned carry = 0;
  for (; i + 8 <= to; i += 8) {
    const WordStep step = StepOver(text.data() + i, carry);
    w.starts += step.starts;
    carry = step.carry;
  }
  std::size_t j = i + carry;
  while (j < to) {
    ++w.starts;
    j += IsLead(text[j]) ? 2 : 1;
  }
  w.next = j;
  return w;
}

// Bytes two texts share from the beginning, the first n at most; whole
// blocks are compared first.
constexpr std::size_t kCompareBlock = 256;

std::size_t CommonPrefix(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  while (i + kCompareBlock <= n && std::memcmp(a + i, b + i, kCompareBlock) == 0) i += kCompareBlock;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The same from the ends: the bytes before aEnd and bEnd.
std::size_t CommonSuffix(const char* aEnd, const char* bEnd, std::size_t n) {
  std::size_t i = 0;
  while (i + kCompareBlock <= n && std::memcmp(aEnd - i - kCompareBlock, bEnd - i - kCompareBlock, kCompareBlock) == 0) {
    i += kCompareBlock;
  }
  while (i < n && *(aEnd - i - 1) == *(bEnd - i - 1)) ++i;
  return i;
}

// A character ends right before `offset` whatever came before: at the
// text's start, or after a byte below 0x80 (a character of its own or the
// trail of a pair).
bool AfterAsciiOrStart(std::string_view text, std::size_t offset) {
  return offset == 0 || !IsLead(text[offset - 1]);
}

// The bytes both texts end with, not reaching into their first `head`
// bytes, starting where a character begins in both and is read alike:
// right after a byte below 0x80 in both (in GBK it ends a character
// whatever came before; in UTF-8 no sequence goes on over it), or nothing.
std::size_t SharedEnd(std::string_view before, std::string_view after, std::size_t head) {
  const std::size_t common = std::min(before.size(), after.size());
  std::size_t suffix = CommonSuffix(before.data() + before.size(), after.data() + after.size(), common - head);
  if (!AfterAsciiOrStart(before, before.size() - suffix) || !AfterAsciiOrStart(after, after.size() - suffix)) {
    const std::string_view shared = after.substr(after.size() - suffix);
    const auto ascii = std::find_if(shared.begin(), shared.end(), [](char b) { return !IsLead(b); });
    suffix = ascii == shared.end() ? 0 : static_cast<std::size_t>(shared.end() - ascii) - 1;
  }
  return suffix;
}


std::wstring GbkShownText(const char* data, std::size_t size, const ShownCharset& charset, std::size_t* incompleteTail) {
  std::wstring shown;
  shown.reserve(size);
  bool lone = false;
  for (std::size_t i = 0; i < size;) {
    if (!IsLead(data[i])) {
      shown.push_back(static_cast<wchar_t>(static_cast<unsigned char>(data[i])));
      ++i;
    } else if (i + 1 < size) {
      shown.push_back(charset.PairUnit(static_cast<unsigned char>(data[i]), static_cast<unsigned char>(data[i + 1])));
      i += 2;
    } else {
      shown.push_back(kShownReplacement);
      lone = true;
      ++i;
    }
  }
  if (incompleteTail) *incompleteTail = lone ? 1 : 0;
  return shown;
}

int GbkUnitsToBytes(std::string_view text, int units) {
  if (units <= 0) return 0;
  const auto wanted = static_cast<std::size_t>(units);
  std::size_t i = 0;
  std::size_t starts = 0;
  unsigned carry = 0;
  for (; i + 8 <= text.size(); i += 8) {
    const WordStep step = StepOver(text.data() + i, carry);
    if (starts + step.starts >= wanted) break;
    starts += step.starts;
    carry = step.carry;
  }
  std::size_t j = i + carry;
  while (starts < wanted && j < text.size()) {
    ++starts;
    j += IsLead(text[j]) ? 2 : 1;
  }
  // A lone last lead byte ends the text.
  return static_cast<int>(std::min(j, text.size()));
}

int GbkBytesToUnits(std::string_view text, int bytes) {
  const std::size_t limit = std::min(bytes < 0 ? 0 : static_cast<std::size_t>(bytes), text.size());
  const Walk w = WalkCharacters(text, 0, limit);
  // A lead byte just before the limit whose trail lies beyond it.
  const bool cut = w.next > limit && limit < text.size();
  return static_cast<int>(w.starts - (cut ? 1 : 0));
}



ShownChange GbkShownChange(std::string_view before, std::string_view after, std::size_t countedBytes,
                           std::size_t countedUnits) {
  ShownChange change;
  const std::size_t common = std::min(before.size(), after.size());
  const std::size_t prefix = CommonPrefix(before.data(), after.data(), common);
  // Where a character ends in the shared bytes, it ends in both texts.
  if (countedBytes > prefix) countedBytes = countedUnits = 0;
  Walk head = WalkCharacters(after, countedBytes, prefix);
  head.starts += countedUnits;
  // A lead byte at the edge pairs with bytes that differ (or stands alone
  // in one text), unless the texts are the same.
  const bool same = prefix == before.size() && prefix == after.size();
  const bool cut = head.next > prefix && !same;
  change.headBytes = prefix - (cut ? 1 : 0);
  change.headUnits = head.starts - (cut ? 1 : 0);

  const std::size_t suffix = SharedEnd(before, after, prefix);
  change.tailBytes = suffix;
  change.tailUnits = WalkCharacters(after, after.size() - suffix, after.size()).starts;
  return change;
}

}  // namespace

namespace {

// ---- UTF-8, and the stored form of UTF-16 documents ----

// True when the eight bytes at `p` are all below 0x80.
bool AllAscii(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

// UTF-16 documents' stored form holds unpaired surrogates as characters;
// in UTF-8 their bytes are no character.
bool Surrogates(const ShownCharset& charset) { return charset.Rule() == Charset::Utf16; }

std::size_t UnitsOf(const Utf8Character& c) { return c.valid && c.codePoint >= 0x10000 ? 2 : 1; }

void AppendUnits(const Utf8Character& c, std::wstring* shown) {
  if (!c.valid) {
    shown->push_back(kShownReplacement);
  } else if (c.codePoint >= 0x10000) {
    const char32_t v = c.codePoint - 0x10000;
    shown->push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
    shown->push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
  } else {
    shown->push_back(static_cast<wchar_t>(c.codePoint));
  }
}

std::wstring Utf8ShownText(std::string_view text, bool surrogates) {
  std::wstring shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      shown.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    const Utf8Character c = DecodeUtf8(text, i, surrogates);
    AppendUnits(c, &shown);
    i += c.length;
  }
  return shown;
}

// A sequence cut short by the text's end: its lead and the continuation
// bytes it has, when they are a well-formed beginning.
std::size_t Utf8IncompleteTail(std::string_view text, bool surrogates) {
  const std::size_t n = text.size();
  for (std::size_t k = 1; k <= 3 && k <= n; ++k) {
    const auto b = static_cast<unsigned char>(text[n - k]);
    if ((b & 0xC0) == 0x80) continue;
    const std::size_t needed = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (needed <= k) return 0;
    if (k >= 2) {
      const auto second = static_cast<unsigned char>(text[n - k + 1]);
      const unsigned char low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
      const unsigned char high = b == 0xF4 ? 0x8F : b == 0xED && !surrogates ? 0x9F : 0xBF;
      if (second < low || second > high) return 0;
    }
    return k;
  }
  return 0;
}

int Utf8UnitsToBytes(std::string_view text, int units, bool surrogates) {
  if (units <= 0) return 0;
  const auto wanted = static_cast<std::size_t>(units);
  std::size_t i = 0;
  std::size_t counted = 0;
  while (i < text.size()) {
    while (i + 8 <= text.size() && counted + 8 <= wanted && AllAscii(text.data() + i)) {
      i += 8;
      counted += 8;
    }
    if (i >= text.size() || counted >= wanted) break;
    const Utf8Character c =
        static_cast<unsigned char>(text[i]) < 0x80 ? Utf8Character{1, 0, true} : DecodeUtf8(text, i, surrogates);
    if (counted + UnitsOf(c) > wanted) break;
    counted += UnitsOf(c);
    i += c.length;
  }
  return static_cast<int>(i);
}

int Utf8BytesToUnits(std::string_view text, int bytes, bool surrogates) {
  const std::size_t limit = std::min(bytes < 0 ? 0 : static_cast<std::size_t>(bytes), text.size());
  std::size_t i = 0;
  std::size_t units = 0;
  while (i < limit) {
    while (i + 8 <= limit && AllAscii(text.data() + i)) {
      i += 8;
      units += 8;
    }
    if (i >= limit) break;
    const Utf8Character c =
        static_cast<unsigned char>(text[i]) < 0x80 ? Utf8Character{1, 0, true} : DecodeUtf8(text, i, surrogates);
    if (i + c.length > limit) break;
    units += UnitsOf(c);
    i += c.length;
  }
  return static_cast<int>(units);
}

ShownChange Utf8ShownChange(std::string_view before, std::string_view after, std::size_t countedBytes,
                            std::size_t countedUnits, bool surrogates) {
  ShownChange change;
  const std::size_t common = std::min(before.size(), after.size());
  const std::size_t prefix = CommonPrefix(before.data(), after.data(), common);
  const bool same = prefix == before.size() && prefix == after.size();
  // A character that ends before a byte below 0x80 ends there in both
  // texts, and those before it are the same in both; nearer the edge a
  // sequence may go on differently (or be cut short in one text only).
  std::size_t head = prefix;
  if (!same) {
    while (head > 0 && !AfterAsciiOrStart(after, head)) --head;
  }
  if (countedBytes > head) countedBytes = countedUnits = 0;
  change.headBytes = head;
  change.headUnits = countedUnits + static_cast<std::size_t>(Utf8BytesToUnits(
                                        after.substr(countedBytes), static_cast<int>(head - countedBytes), surrogates));
  const std::size_t suffix = SharedEnd(before, after, head);
  change.tailBytes = suffix;
  change.tailUnits = static_cast<std::size_t>(
      Utf8BytesToUnits(after.substr(after.size() - suffix), static_cast<int>(suffix), surrogates));
  return change;
}

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 units to UTF-8; an unpaired surrogate takes its three bytes when
// `unpaired` allows it (the stored form of UTF-16 documents), else fails.
bool UnitsToUtf8(const std::wstring& wide, bool unpaired, Text* bytes) {
  bytes->clear();
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const auto unit = static_cast<char32_t>(wide[i]);
    if (IsHighSurrogate(wide[i]) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(wide[i + 1]) - 0xDC00), bytes);
      ++i;
      continue;
    }
    if ((IsHighSurrogate(wide[i]) || IsLowSurrogate(wide[i])) && !unpaired) return false;
    if (unit > 0xFFFF) return false;  // not a unit
    AppendUtf8(unit, bytes);
  }
  return true;
}

class Utf8Charset final : public ShownCharset {
 public:
  constexpr explicit Utf8Charset(Charset rule) : ShownCharset(rule) {}
  wchar_t PairUnit(unsigned char, unsigned char) const override { return kShownReplacement; }
  bool ToBytes(const std::wstring& wide, Text* bytes) const override {
    return UnitsToUtf8(wide, Rule() == Charset::Utf16, bytes);
  }
};

}  // namespace

const ShownCharset& ShownCharsetOf(Charset charset) {
  static const Utf8Charset utf8(Charset::Utf8);
  static const Utf8Charset utf16(Charset::Utf16);
  switch (charset) {
    case Charset::Gbk: return GbkShownCharset();
    case Charset::Utf8: return utf8;
    case Charset::Utf16: return utf16;
  }
  return utf8;
}

std::wstring ShownText(const char* data, std::size_t size, const ShownCharset& charset, std::size_t* incompleteTail) {
  if (charset.Rule() == Charset::Gbk) return GbkShownText(data, size, charset, incompleteTail);
  const std::string_view text(data, size);
  if (incompleteTail) *incompleteTail = Utf8IncompleteTail(text, Surrogates(charset));
  return Utf8ShownText(text, Surrogates(charset));
}

void CopyShownText(std::string_view text, wchar_t* buffer, int capacity, const ShownCharset& charset) {
  if (!buffer || capacity <= 0) return;
  // Only as many bytes as can show.
  const auto take = static_cast<std::size_t>(ShownUnitsToBytes(text, capacity - 1, charset));
  const std::wstring shown = ShownText(text.data(), take, charset);
  const std::size_t n = std::min(shown.size(), static_cast<std::size_t>(capacity - 1));
  shown.copy(buffer, n);
  buffer[n] = L'\0';
}

int ShownUnitsToBytes(std::string_view text, int units, const ShownCharset& charset) {
  return charset.Rule() == Charset::Gbk ? GbkUnitsToBytes(text, units)
                                        : Utf8UnitsToBytes(text, units, Surrogates(charset));
}

int BytesToShownUnits(std::string_view text, int bytes, const ShownCharset& charset) {
  return charset.Rule() == Charset::Gbk ? GbkBytesToUnits(text, bytes)
                                        : Utf8BytesToUnits(text, bytes, Surrogates(charset));
}

std::size_t ShownUnits(std::string_view text, const ShownCharset& charset) {
  if (charset.Rule() == Charset::Gbk) return WalkCharacters(text, 0, text.size()).starts;
  return static_cast<std::size_t>(Utf8BytesToUnits(text, static_cast<int>(text.size()), Surrogates(charset)));
}

std::size_t IncompleteTail(std::string_view text, const ShownCharset& charset) {
  if (charset.Rule() == Charset::Gbk) return WalkCharacters(text, 0, text.size()).next > text.size() ? 1 : 0;
  return Utf8IncompleteTail(text, Surrogates(charset));
}

ShownChange FindShownChange(std::string_view before, std::string_view after, const ShownCharset& charset,
                            std::size_t countedBytes, std::size_t countedUnits) {
  if (charset.Rule() == Charset::Gbk) return GbkShownChange(before, after, countedBytes, countedUnits);
  return Utf8ShownChange(before, after, countedBytes, countedUnits, Surrogates(charset));
}

bool ApplyTyping(const Text& stored, const std::wstring& before, const std::wstring& after,
                 const ShownCharset& charset, Text* result) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  if (charset.Rule() != Charset::Gbk) {
    // An edge between the two halves of a surrogate pair is moved off it:
    // a character's units are kept or converted together.
    if (prefix > 0 && IsHighSurrogate(before[prefix - 1])) --prefix;
    if (suffix > 0 && IsLowSurrogate(before[before.size() - suffix])) --suffix;
  }
  Text typed;
  if (!charset.ToBytes(after.substr(prefix, after.size() - prefix - suffix), &typed)) return false;
  const auto head = static_cast<std::size_t>(ShownUnitsToBytes(stored, static_cast<int>(prefix), charset));
  const auto tail = static_cast<std::size_t>(ShownUnitsToBytes(stored, static_cast<int>(before.size() - suffix), charset));
  *result = stored.substr(0, head) + typed + stored.substr(tail);
  return true;
}
