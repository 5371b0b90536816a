// How a control that shows UTF-16 shows stored bytes, in the character set
// of the text (primitives/charset.h), so that offsets in the control map
// exactly to byte offsets in the stored text:
//   GBK: one unit per character under the two-byte rule of the text search
//   (a byte of 0x80 or above and the byte after it are one character; a
//   lone last byte is one character too);
//   UTF-8 (and UTF-16 documents' stored form): a character's code point,
//   two units (a surrogate pair) beyond U+FFFF, one for an unpaired
//   surrogate.
// A byte that is no character shows as U+FFFD, one unit, so nothing is lost
// when the bytes are mapped back.
//
// The mapping itself needs no platform: the GBK table it rests on is handed
// in, the code page's on Windows, the C library's elsewhere and a stand-in
// in the fuzz target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "primitives/charset.h"
#include "primitives/text.h"

inline constexpr wchar_t kShownReplacement = 0xFFFD;

// The character set behind the shown form.
class ShownCharset {
 public:
  constexpr explicit ShownCharset(Charset rule) : rule_(rule) {}
  Charset Rule() const { return rule_; }
  // GBK: the unit of a two-byte character (lead >= 0x80), U+FFFD when the
  // pair is no character. Not asked of the others.
  virtual wchar_t PairUnit(unsigned char lead, unsigned char trail) const = 0;
  // The exact bytes of typed text (UTF-16 units); false when a character
  // has none.
  virtual bool ToBytes(const std::wstring& wide, Text* bytes) const = 0;

 protected:
  ~ShownCharset() = default;

 private:
  Charset rule_;
};

// The character set of texts stored under `charset`. GBK's is the
// platform's code page 936 (GbkShownCharset, one body per platform).
const ShownCharset& ShownCharsetOf(Charset charset);
const ShownCharset& GbkShownCharset();

// The shown form of `size` bytes at `data`; *incompleteTail (when given)
// the bytes at the end that begin a character more bytes would complete
// (a lone lead byte, a UTF-8 sequence cut short), each shown as U+FFFD.
std::wstring ShownText(const char* data, std::size_t size, const ShownCharset& charset,
                       std::size_t* incompleteTail = nullptr);
inline std::wstring ShownText(std::string_view text, const ShownCharset& charset) {
  return ShownText(text.data(), text.size(), charset);
}

// Copies the shown form of the text's beginning into a buffer of `capacity`
// units, NUL-terminated (what a control asks for in its display callback);
// a character that does not fit whole is left out.
void CopyShownText(std::string_view text, wchar_t* buffer, int capacity, const ShownCharset& charset);

// Bytes taken by the characters lying wholly within the first `units` units
// (all bytes when there are fewer units).
int ShownUnitsToBytes(std::string_view text, int units, const ShownCharset& charset);
// Units of the characters lying wholly within the first `bytes` bytes.
int BytesToShownUnits(std::string_view text, int bytes, const ShownCharset& charset);
// The units of the whole text.
std::size_t ShownUnits(std::string_view text, const ShownCharset& charset);
// The bytes at the text's end that begin a character more bytes would
// complete; they show as one unit each until then.
std::size_t IncompleteTail(std::string_view text, const ShownCharset& charset);

// What a control showing `before` must change to show `after`: the bytes
// both texts begin with and end with, cut back so that each edge lies
// between two characters in both texts (a character at the edge of the
// beginning may go on with different bytes, or end in one text only, and
// the bytes before a shared end may leave it starting inside a character
// in one text), and the units they show as, the same in both. The control
// then replaces its units [headUnits, units of before - tailUnits) with
// the shown form of after's bytes [headBytes, size - tailBytes).
struct ShownChange {
  std::size_t headBytes = 0;
  std::size_t tailBytes = 0;
  std::size_t headUnits = 0;
  std::size_t tailUnits = 0;
};
// `countedBytes` is where a character ends in `before` after a byte below
// 0x80 (or 0), `countedUnits` the units before it: the beginning is
// counted on from there when both texts share it.
ShownChange FindShownChange(std::string_view before, std::string_view after, const ShownCharset& charset,
                            std::size_t countedBytes = 0, std::size_t countedUnits = 0);

// The stored bytes after the user changed a control's shown text from
// `before` (the shown form of `stored`) to `after`: the unchanged beginning
// and end keep their stored bytes, and only the typed middle is converted,
// exactly. False when the character set cannot represent what was typed.
bool ApplyTyping(const Text& stored, const std::wstring& before, const std::wstring& after,
                 const ShownCharset& charset, Text* result);
