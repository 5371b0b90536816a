/*
 * Builds the benchmark INI lines in GBK from a pattern that repeats every twenty lines, and turns
 * such lines into the bytes of a file in a chosen encoding, each line followed by CR LF.
 */
#include "bench_lines.h"

#include "primitives/shown_offsets.h"

std::vector<Text> BenchLines(int count) {
  std::vector<Text> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Text n = ToText(i);
    // i % 20 picks the kind: 0 a header, 1 a comment, 7 the value case below, 19 a blank line, the
    // rest key lines; for example, i = 27 gives a case-7 line.
    switch (i % 20) {
      case 0: lines.push_back("[节" + n + "]"); break;
      case 1: lines.push_back(";注释 " + n); break;
      case 19: lines.push_back(""); break;
      case 7: lines.push_back("名称" + n + "=\xA1\x5D"); break;  // ends in a trail byte "]"
      default: lines.push_back("键" + n + "=值" + n + " enabled=1"); break;
    }
  }
  return lines;
}

Text FileOfLines(const std::vector<Text>& gbkLines, Encoding encoding) {
  Text stored;
  const ShownCharset& to = ShownCharsetOf(CharsetOf(encoding));
  Text line;
  for (const Text& gbk : gbkLines) {
    // A GBK file keeps each line's bytes as they are, and so does any line whose conversion to the
    // target charset fails.
    if (encoding == Encoding::Gbk || !to.ToBytes(ShownText(gbk, GbkShownCharset()), &line)) line = gbk;
    stored += line;
    stored += "\r\n";
  }
  return FileBytesOf(stored, encoding);
}
