// How the stored bytes of a text form characters. The program's own texts
// are GBK; a document's texts are in the character set of its encoding,
// which every step over characters asks: the search, the line reader, what
// the controls show and the positions they map, and typed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The same alias as text.h's: the two headers include each other (text.h's
// searches take a Charset), and either may come first.
using Text = std::string;

enum class Charset {
  // The two-byte rule: a byte of 0x80 or above and the byte after it are
  // one character. The program's own texts and GBK documents.
  Gbk,
  // UTF-8 sequences; a byte that begins no whole sequence is a character of
  // its own. UTF-8 documents.
  Utf8,
  // UTF-16 documents, kept as UTF-8 in which an unpaired surrogate takes
  // the three bytes its code point would, so that every unit read comes
  // back. Read as Utf8; only typing differs: it holds an unpaired
  // surrogate, which UTF-8 cannot.
  Utf16,
};

// The characters of Utf8 and Utf16 texts.
struct Utf8Character {
  std::size_t length = 1;  // bytes
  char32_t codePoint = 0;  // meaningful when valid
  bool valid = false;      // false: a byte that begins no whole sequence
};
// The sequence that begins at `at` (< text.size()): well-formed UTF-8 is
// one character, and so are a surrogate's three bytes when `surrogates`
// (the stored form of UTF-16 documents); any other byte is a character of
// one byte, not valid.
Utf8Character DecodeUtf8(std::string_view text, std::size_t at, bool surrogates = true);

// Bytes of the character that begins at `at` (< text.size()). In GBK a
// lead byte at the end of the text stands alone.
std::size_t CharacterLength(std::string_view text, std::size_t at, Charset charset);

// Appends the UTF-8 form of a code point below 0x110000 (a surrogate's
// included: the stored form of UTF-16 documents).
void AppendUtf8(char32_t codePoint, Text* out);

// The text operations come with this header, as they always did; text.h
// itself includes it above its searches, which take a Charset.
#include "primitives/text.h"
