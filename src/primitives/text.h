// Byte texts and the few operations the commands build on.
//
// A Text holds raw bytes without NUL bytes: GBK (code page 936) for the
// program's own texts, the stored form of its encoding for a document's.
// Lengths and positions count bytes. The searches step over characters
// whole, as the character set given says (GBK's two-byte rule unless told
// otherwise: a byte of 0x80 or above and the byte after it are one
// character), so a match never begins inside a character. The other
// operations are plain byte operations (RightPart can cut a character in
// half, on purpose: a section header is a line whose last *byte* is "]").
#pragma once

#include <climits>
#include <string>

using Text = std::string;

#include "primitives/charset.h"

// Number of bytes.
int TextLength(const Text& text);

// Byte-wise, case-sensitive equality.
bool TextsEqual(const Text& a, const Text& b);

// 1-based position of the first match of `what` that begins at or after the
// 1-based `start` (a start below 1 counts as 1), or -1. The scan steps from
// `start` on by characters of `charset` (CharacterLength), taking `start`
// itself as a character's start. An empty `what` gives 1 while any byte
// remains to scan.
int FindText(const Text& text, const Text& what, int start = 1, Charset charset = Charset::Gbk);

// Position of the last match that lies wholly within the bytes before the
// 1-based `limit`, or -1, the characters of `charset` stepped from the
// text's first byte. Without a limit the whole text is scanned.
inline constexpr int kNoLimit = INT_MAX;
int FindTextBackward(const Text& text, const Text& what, int limit = kNoLimit, Charset charset = Charset::Gbk);

// The last `count` bytes (the whole text when it is shorter; empty when
// count <= 0).
Text RightPart(const Text& text, int count);

// `count` space bytes; empty when count < 1.
Text Spaces(int count);

// Decimal text as printf "%d" and "%.13g" give it.
Text ToText(int value);
Text ToText(double value);

// Stops the program after telling the user why (an error box where there is
// a screen), with exit code -1. Only for broken internal limits that no
// command reaches.
[[noreturn]] void StopProgram(const Text& message);
