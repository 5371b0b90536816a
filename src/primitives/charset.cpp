/*
 * Converts between bytes and characters under the Charset rules. DecodeUtf8 checks one UTF-8
 * sequence byte by byte, CharacterLength uses it (or the GBK two-byte rule) to step over one
 * character, and AppendUtf8 encodes in the other direction. Malformed input never fails outright;
 * it falls back to a one-byte invalid character, so every scan advances by at least one byte.
 */
#include "primitives/charset.h"

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Example: E4 B8 AD gives length 3 with payload 0x04, then (0x04 << 6) | 0x38 = 0x138, then (0x138
// << 6) | 0x2D = 0x4E2D.
Utf8Character DecodeUtf8(std::string_view text, std::size_t at, bool surrogates) {
  const auto b = static_cast<unsigned char>(text[at]);
  if (b < 0x80) return {1, b, true};
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The second byte's range excludes overlong forms and code points beyond
  // U+10FFFF, and surrogates (ED A0..BF) unless they are asked for.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    codePoint = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    codePoint = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED && !surrogates) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    codePoint = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    // C0, C1, F5..FF and lone continuation bytes begin no sequence.
    return {};
  }
  // A sequence cut off by the end of the text counts as an invalid single byte.
  if (at + length > text.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[at + k]);
    if (k == 1 ? (c < low || c > high) : !IsContinuation(c)) return {};
    codePoint = (codePoint << 6) | (c & 0x3F);
  }
  return {length, codePoint, true};
}

std::size_t CharacterLength(std::string_view text, std::size_t at, Charset charset) {
  if (charset == Charset::Gbk) {
    // Only the lead byte is examined; whatever byte follows it is taken as the trail byte.
    return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
  }
  if (static_cast<unsigned char>(text[at]) < 0x80) return 1;
  return DecodeUtf8(text, at, charset == Charset::Utf16).length;
}

// The range is not checked here; for example, 0x4E2D splits into E4 B8 AD.
void AppendUtf8(char32_t codePoint, Text* out) {
  if (codePoint < 0x80) {
    out->push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out->push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}
