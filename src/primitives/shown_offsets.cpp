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

}  // namespace

std::wstring ShownText(const char* data, std::size_t size, const ShownCharset& charset, bool* endsInLoneLead) {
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
  if (endsInLoneLead) *endsInLoneLead = lone;
  return shown;
}

void CopyShownText(std::string_view text, wchar_t* buffer, int capacity, const ShownCharset& charset) {
  if (!buffer || capacity <= 0) return;
  // Only as many bytes as can show: at most two per unit.
  std::size_t take = static_cast<std::size_t>(ShownUnitsToBytes(text, capacity - 1));
  const std::wstring shown = ShownText(text.data(), take, charset);
  const std::size_t n = shown.size() < static_cast<std::size_t>(capacity - 1) ? shown.size()
                                                                               : static_cast<std::size_t>(capacity - 1);
  shown.copy(buffer, n);
  buffer[n] = L'\0';
}

int ShownUnitsToBytes(std::string_view text, int units) {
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

int BytesToShownUnits(std::string_view text, int bytes) {
  const std::size_t limit = std::min(bytes < 0 ? 0 : static_cast<std::size_t>(bytes), text.size());
  const Walk w = WalkCharacters(text, 0, limit);
  // A lead byte just before the limit whose trail lies beyond it.
  const bool cut = w.next > limit && limit < text.size();
  return static_cast<int>(w.starts - (cut ? 1 : 0));
}

std::size_t ShownUnits(std::string_view text) { return WalkCharacters(text, 0, text.size()).starts; }

bool EndsInLoneLead(std::string_view text) { return WalkCharacters(text, 0, text.size()).next > text.size(); }

ShownChange FindShownChange(std::string_view before, std::string_view after, std::size_t countedBytes,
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

  // The shared end, not reaching into the shared beginning; it starts
  // where a character begins in both texts.
  std::size_t suffix = CommonSuffix(before.data() + before.size(), after.data() + after.size(), common - prefix);
  const std::size_t fromBefore = before.size() - suffix;
  const std::size_t fromAfter = after.size() - suffix;
  if (!AfterAsciiOrStart(before, fromBefore) || !AfterAsciiOrStart(after, fromAfter)) {
    // After the first byte below 0x80 of the shared end, or nothing.
    const std::string_view shared = after.substr(fromAfter);
    const auto ascii = std::find_if(shared.begin(), shared.end(), [](char b) { return !IsLead(b); });
    suffix = ascii == shared.end() ? 0 : static_cast<std::size_t>(shared.end() - ascii) - 1;
  }
  change.tailBytes = suffix;
  change.tailUnits = WalkCharacters(after, after.size() - suffix, after.size()).starts;
  return change;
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
  Text typed;
  if (!charset.ToBytes(after.substr(prefix, after.size() - prefix - suffix), &typed)) return false;
  const auto head = static_cast<std::size_t>(ShownUnitsToBytes(stored, static_cast<int>(prefix)));
  const auto tail = static_cast<std::size_t>(ShownUnitsToBytes(stored, static_cast<int>(before.size() - suffix)));
  *result = stored.substr(0, head) + typed + stored.substr(tail);
  return true;
}
