// A document's encoding: how its file's bytes become the stored form of its
// lines and back.
//
// The stored form of a line is the file's own bytes for GBK and UTF-8, and
// UTF-8 for UTF-16 (an unpaired surrogate as the three bytes its code point
// would take, so that every unit read comes back). A byte order mark is no
// part of any line: it is told apart when the file is read and written again
// in front of the text when it is saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "primitives/charset.h"

enum class Encoding { Gbk, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// The character set of the stored form: Gbk, Utf8 (with or without the
// mark) or Utf16.
Charset CharsetOf(Encoding encoding);

// The encoding's name as the status bar shows it (GBK).
Text EncodingName(Encoding encoding);

// The bytes a file in the encoding begins with: EF BB BF, FF FE or FE FF;
// empty for GBK and UTF-8 without the mark.
std::string_view ByteOrderMark(Encoding encoding);

// Tells a file's encoding from its bytes, fed in order in pieces of any size
// (a mark or a sequence may be split across pieces):
//   FF FE: Utf16Le; FE FF: Utf16Be; EF BB BF: Utf8Bom;
//   the bytes reading takes (up to the first NUL or 0x1A byte, where
//   reading stops) strictly valid UTF-8 (no overlong form, no surrogate,
//   nothing beyond U+10FFFF, no sequence cut short where they end) holding
//   a character of three bytes or more: Utf8;
//   anything else: Gbk.
// Two-byte sequences alone do not make UTF-8: GBK text of a few characters
// is often valid UTF-8 made of them (a lead of C2..DF and a trail of
// 80..BF), while Chinese in UTF-8 takes three bytes a character.
class EncodingDetector {
 public:
  void Feed(std::string_view bytes);
  Encoding Result() const;
  // True when no further bytes can change the result (a mark, bytes that
  // are no UTF-8, or the end of what reading takes): the rest of a file
  // need not be read.
  bool Settled() const;

 private:
  unsigned char start_[3] = {};  // the first bytes, while a mark may begin them
  std::size_t started_ = 0;      // how many of them have been seen (up to 3)
  bool marked_ = false;          // they are a mark: Result() says which
  bool stopped_ = false;         // a NUL or 0x1A byte was met: no further byte counts
  bool wide_ = false;            // a byte of 0xE0 or above was met
  // Where the UTF-8 automaton stands, in its low six bits: between
  // characters, inside one, or past a byte that is no UTF-8 (encoding.cpp).
  std::uint64_t state_ = 0;
};

// DetectEncoding's answer for bytes given in one piece.
Encoding DetectEncoding(std::string_view bytes);

// The bytes Save writes for a document whose text, in the stored form of
// the encoding's character set, is `stored`: the mark, then the text (for
// UTF-16 converted back to units, little or big endian), then a UTF-16
// file's odd last byte when oddLastByte is 0..255. Stored UTF-16 text is
// well-formed (reading and typing make nothing else); a byte that begins
// no sequence would become U+FFFD.
Text FileBytesOf(std::string_view stored, Encoding encoding, int oddLastByte = -1);
