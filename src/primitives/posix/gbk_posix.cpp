// GBK as the C library knows it (its code page 936), for the native build:
// what the memory body's controls show and what typed text becomes, as
// Windows' code page 936 gives them in the Win32 body.
#include <iconv.h>

#include <cerrno>
#include <vector>

#include "primitives/shown_offsets.h"

namespace {

// Converts `in` with the conversion `cd`; false when a character has no
// form in the target.
bool Convert(iconv_t cd, const char* in, std::size_t size, std::vector<char>* out) {
  out->assign(size * 4 + 8, '\0');
  char* from = const_cast<char*>(in);
  char* to = out->data();
  std::size_t left = size;
  std::size_t room = out->size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &from, &left, &to, &room) == static_cast<std::size_t>(-1)) return false;
  out->resize(out->size() - room);
  return true;
}

iconv_t Opened(const char* to, const char* from) {
  const iconv_t cd = iconv_open(to, from);
  return cd;
}

class LibraryGbk final : public ShownCharset {
 public:
  LibraryGbk() : ShownCharset(Charset::Gbk), toWide_(Opened("UTF-16LE", "CP936")), toGbk_(Opened("CP936", "UTF-16LE")) {
    table_.assign(128 * 256, kShownReplacement);
    if (toWide_ == reinterpret_cast<iconv_t>(-1)) return;
    std::vector<char> out;
    // Every two-byte character, by lead and trail byte: one unit per
    // character, also where the code page would read a pair as two
    // characters (0x80 is a byte of its own there).
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        if (Convert(toWide_, pair, 2, &out) && out.size() == 2) {
          const auto unit = static_cast<wchar_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
          table_[static_cast<std::size_t>((lead - 0x80) * 256 + trail)] = unit;
        }
      }
    }
  }

  wchar_t PairUnit(unsigned char lead, unsigned char trail) const override {
    return table_[static_cast<std::size_t>((lead - 0x80) * 256 + trail)];
  }

  bool ToBytes(const std::wstring& wide, Text* bytes) const override {
    bytes->clear();
    if (wide.empty()) return true;
    if (toGbk_ == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> units;
    units.reserve(wide.size() * 2);
    for (const wchar_t unit : wide) {
      if (unit < 0 || unit > 0xFFFF) return false;
      units.push_back(static_cast<char>(unit & 0xFF));
      units.push_back(static_cast<char>(unit >> 8));
    }
    std::vector<char> out;
    if (!Convert(toGbk_, units.data(), units.size(), &out)) return false;
    bytes->assign(out.begin(), out.end());
    return true;
  }

 private:
  iconv_t toWide_;
  iconv_t toGbk_;
  std::vector<wchar_t> table_;
};

}  // namespace

const ShownCharset& GbkShownCharset() {
  static const LibraryGbk charset;
  return charset;
}
