#include "primitives/text.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool IsLeadByte(unsigned char b) { return b >= 0x80; }

// Finds the first match of `what` in text[from, end) that starts on a
// character boundary, where `from` itself is taken as a boundary (the scan
// starts there whatever lies before it). Returns the byte offset or npos.
//
// Candidates come from a plain substring search; each one is then checked
// for alignment. A byte below 0x80 always ends a character (it is either a
// character of its own or a trail byte), so the byte after it is a boundary,
// and the bytes from there to the candidate are all lead/trail bytes that
// pair up: the candidate is a boundary when their count is even. `synced` is
// the last known boundary, which keeps the backward look linear overall.
size_t FindAligned(std::string_view text, std::string_view what, size_t from, size_t end) {
  std::string_view region = text.substr(0, end);
  size_t synced = from;
  size_t pos = from;
  while (true) {
    const size_t found = region.find(what, pos);
    if (found == std::string_view::npos) return found;
    size_t run_start = found;
    while (run_start > synced && IsLeadByte(static_cast<unsigned char>(region[run_start - 1]))) {
      --run_start;
    }
    if ((found - run_start) % 2 == 0) return found;
    // `found` is a trail byte: found - 1 starts a character, so found + 1
    // is the next boundary.
    synced = found + 1;
    pos = found + 1;
  }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// In UTF-8 steps (Utf8 and Utf16 alike), whether `at` lies inside a
// character that began before it, stepping from `from` on. Only a
// continuation byte can, and only inside a whole sequence whose lead is the
// nearest other byte before it, at most three bytes back and not before
// `from`. Such a lead is always a character's start itself: no character
// holds a lead byte but as its first. A surrogate's three bytes are a
// sequence in UTF-16's stored form only (`surrogates`).
bool InsideSequence(std::string_view text, size_t at, size_t from, bool surrogates) {
  if (!IsContinuation(static_cast<unsigned char>(text[at]))) return false;
  for (size_t back = 1; back <= 3 && back <= at - from; ++back) {
    const size_t lead = at - back;
    if (IsContinuation(static_cast<unsigned char>(text[lead]))) continue;
    const Utf8Character c = DecodeUtf8(text, lead, surrogates);
    return c.valid && c.length > back;
  }
  return false;
}

// FindAligned in UTF-8 steps: candidates from a plain substring search,
// each checked where it lies.
size_t FindAlignedUtf8(std::string_view text, std::string_view what, size_t from, size_t end, bool surrogates) {
  const std::string_view region = text.substr(0, end);
  size_t pos = from;
  while (true) {
    const size_t found = region.find(what, pos);
    if (found == std::string_view::npos || !InsideSequence(text, found, from, surrogates)) return found;
    pos = found + 1;
  }
}

// The last match within text[0, end) in UTF-8 steps from the text's start.
// The scan runs forwards, as the forward search's does: a search backwards
// byte by byte takes several times as long over a text without a match.
size_t FindLastAlignedUtf8(std::string_view text, std::string_view what, size_t end, bool surrogates) {
  const std::string_view region = text.substr(0, end);
  size_t last = std::string_view::npos;
  for (size_t found = region.find(what); found != std::string_view::npos; found = region.find(what, found + 1)) {
    if (!InsideSequence(text, found, 0, surrogates)) last = found;
  }
  return last;
}

}  // namespace

int TextLength(const Text& text) { return static_cast<int>(text.size()); }

bool TextsEqual(const Text& a, const Text& b) { return a == b; }

int FindText(const Text& text, const Text& what, int start, Charset charset) {
  const long long length = static_cast<long long>(text.size());
  const long long s = start < 1 ? 0 : static_cast<long long>(start) - 1;
  if (s >= length) return -1;
  if (what.empty()) return 1;
  const size_t found = charset == Charset::Gbk ? FindAligned(text, what, static_cast<size_t>(s), text.size())
                                               : FindAlignedUtf8(text, what, static_cast<size_t>(s), text.size(),
                                                                 charset == Charset::Utf16);
  return found == std::string_view::npos ? -1 : static_cast<int>(found) + 1;
}

int FindTextBackward(const Text& text, const Text& what, int limit, Charset charset) {
  const long long length = static_cast<long long>(text.size());
  long long m = 0;
  if (limit > 1) m = static_cast<long long>(limit) - 1 > length ? length : static_cast<long long>(limit) - 1;
  if (m == 0) return -1;
  if (what.empty()) return 1;
  const size_t end = static_cast<size_t>(m);
  if (charset != Charset::Gbk) {
    const size_t found = FindLastAlignedUtf8(text, what, end, charset == Charset::Utf16);
    return found == std::string_view::npos ? -1 : static_cast<int>(found) + 1;
  }
  int last = -1;
  size_t from = 0;
  while (from + what.size() <= end) {
    const size_t found = FindAligned(text, what, from, end);
    if (found == std::string_view::npos) break;
    last = static_cast<int>(found) + 1;
    // Resume at the character after the match's first character.
    from = found + (IsLeadByte(static_cast<unsigned char>(text[found])) ? 2 : 1);
  }
  return last;
}

Text RightPart(const Text& text, int count) {
  if (count <= 0) return Text();
  if (static_cast<size_t>(count) >= text.size()) return text;
  return text.substr(text.size() - static_cast<size_t>(count));
}

Text Spaces(int count) { return count < 1 ? Text() : Text(static_cast<size_t>(count), ' '); }

Text ToText(int value) {
  char buffer[16];
  const int n = std::snprintf(buffer, sizeof buffer, "%d", value);
  return Text(buffer, static_cast<size_t>(n));
}

Text ToText(double value) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.13g", value);
  return Text(buffer, static_cast<size_t>(n));
}
