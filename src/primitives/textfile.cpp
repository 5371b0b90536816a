#include "primitives/textfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "primitives/os_file.h"

namespace {

// Lines are scanned in 512-byte steps as the format defines them, but the
// platform is asked for larger chunks: the result is the same, and a big
// file then costs far fewer system calls.
constexpr std::size_t kChunkSize = 64 * 1024;

constexpr char kLineFeed = '\n';
constexpr char kReturn = '\r';
constexpr char kEndOfText = 0x1A;

bool IsLeadByte(char b) { return static_cast<unsigned char>(b) >= 0x80; }
bool EndsText(char b) { return b == '\0' || b == kEndOfText; }
bool EndsTextUnit(std::uint32_t unit) { return unit == 0 || unit == 0x1A; }

constexpr std::uint64_t EveryByte(unsigned char b) { return 0x0101010101010101ULL * b; }
// Whether any of the eight bytes is zero (exact: a borrow only runs on past
// a byte that is zero itself).
constexpr bool HasZeroByte(std::uint64_t w) { return ((w - EveryByte(1)) & ~w & EveryByte(0x80)) != 0; }
std::uint64_t Word(const char* at) {
  std::uint64_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

// Pending injected faults, one countdown per kind of call (0: none).
std::array<int, kFileSteps>& PendingFaults() {
  static std::array<int, kFileSteps> countdowns{};
  return countdowns;
}

// True when this call of `step` is the one to fail.
bool Injected(FileStep step) {
  int& countdown = PendingFaults()[static_cast<std::size_t>(step)];
  if (countdown == 0) return false;
  return --countdown == 0;
}

bool Open(const Text& name, int mode, os_file::Native* file) {
  return !Injected(FileStep::Open) && os_file::Open(name, mode, file);
}
std::int64_t Read(os_file::Native file, char* buffer, std::size_t size) {
  return Injected(FileStep::Read) ? -1 : os_file::Read(file, buffer, size);
}
bool Write(os_file::Native file, const char* data, std::size_t size) {
  if (Injected(FileStep::Write)) {
    os_file::Write(file, data, size / 2);  // as far as the disk had room
    return false;
  }
  return os_file::Write(file, data, size);
}
bool SetLength(os_file::Native file, std::int64_t size) {
  return !Injected(FileStep::SetLength) && os_file::SetLength(file, size);
}

// One open file: the platform file, the logical position, and the bytes read
// ahead from the position. The platform's own position is always the end of
// the read-ahead bytes.
struct OpenFile {
  os_file::Native native = 0;
  std::int64_t position = 0;
  std::vector<char> ahead;  // bytes from `position` on
  std::size_t aheadStart = 0;  // index in `ahead` of the byte at `position`
  bool failed = false;  // a read failed; the position is at the end until a seek
  Encoding encoding = Encoding::Gbk;  // how ReadLine reads
  int oddByte = -1;  // a UTF-16 file's odd last byte, once reached

  std::size_t Buffered() const { return ahead.size() - aheadStart; }
  const char* At(std::size_t i) const { return ahead.data() + aheadStart + i; }

  void Consume(std::size_t n) {
    aheadStart += n;
    position += static_cast<std::int64_t>(n);
  }

  // Reads one more chunk behind the buffered bytes. Returns the number of
  // bytes added, 0 at the end of the file, -1 on an error.
  std::int64_t Fill() {
    if (aheadStart > 0) {
      ahead.erase(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(aheadStart));
      aheadStart = 0;
    }
    const std::size_t old = ahead.size();
    ahead.resize(old + kChunkSize);
    const std::int64_t got = Read(native, ahead.data() + old, kChunkSize);
    ahead.resize(old + static_cast<std::size_t>(got > 0 ? got : 0));
    return got;
  }

  // Drops the read-ahead and puts the platform position back on `position`.
  bool Resync() {
    ahead.clear();
    aheadStart = 0;
    return os_file::Seek(native, position);
  }

  void FailRead() {
    ahead.clear();
    aheadStart = 0;
    const std::int64_t size = os_file::Size(native);
    if (size >= 0) position = size;
    failed = true;
  }

  // Reads on until `count` bytes are buffered or the file ends. False after
  // a failed read (then failed).
  bool Want(std::size_t count) {
    while (Buffered() < count) {
      const std::int64_t got = Fill();
      if (got < 0) {
        FailRead();
        return false;
      }
      if (got == 0) break;
    }
    return true;
  }

  // Steps over the encoding's mark when the position is at the file's
  // start and the file begins with it. False after a failed read.
  bool SkipMark() {
    const std::string_view mark = ByteOrderMark(encoding);
    if (position != 0 || mark.empty()) return true;
    if (!Want(mark.size())) return false;
    if (Buffered() >= mark.size() && std::memcmp(At(0), mark.data(), mark.size()) == 0) Consume(mark.size());
    return true;
  }

  bool Utf16() const { return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be; }
  std::uint32_t UnitAt(std::size_t i) const {
    const auto* b = reinterpret_cast<const unsigned char*>(At(i));
    return encoding == Encoding::Utf16Be ? (b[0] << 8) | b[1] : b[0] | (b[1] << 8);
  }
};

std::vector<std::unique_ptr<OpenFile>>& Files() {
  static std::vector<std::unique_ptr<OpenFile>> files;
  return files;
}

OpenFile* Find(FileHandle handle) {
  auto& files = Files();
  if (handle < 1 || static_cast<std::size_t>(handle) > files.size()) return nullptr;
  return files[static_cast<std::size_t>(handle) - 1].get();
}

}  // namespace

FileHandle OpenTextFile(const Text& name, int mode) {
  if (name.empty() || name.find('\0') != Text::npos) return 0;
  if (mode != kReadOnly && mode != kReadWrite && mode != kCreate) return 0;
  auto file = std::make_unique<OpenFile>();
  if (!Open(name, mode, &file->native)) return 0;
  auto& files = Files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i]) {
      files[i] = std::move(file);
      return static_cast<FileHandle>(i + 1);
    }
  }
  files.push_back(std::move(file));
  return static_cast<FileHandle>(files.size());
}

std::int64_t TextFileSize(FileHandle handle) {
  OpenFile* file = Find(handle);
  return file ? os_file::Size(file->native) : -1;
}

bool SeekToStart(FileHandle handle) {
  OpenFile* file = Find(handle);
  if (!file) return false;
  file->position = 0;
  file->failed = false;
  file->oddByte = -1;
  return file->Resync();
}

namespace {

// GBK: the two-byte rule, and one CR before any end of the line dropped.
void ReadGbkLine(OpenFile* file, Text& line) {
  std::size_t i = 0;  // scan offset from the position
  bool atEnd = false;  // no bytes follow the buffered ones
  while (true) {
    if (!atEnd && i + 1 >= file->Buffered()) {
      // The next byte, or the trail byte of a lead byte at the end of the
      // buffer, is not there yet: keep the scanned bytes and read on.
      line.append(file->At(0), i);
      file->Consume(i);
      i = 0;
      const std::int64_t got = file->Fill();
      if (got < 0) {
        file->FailRead();
        line.clear();
        return;
      }
      atEnd = got == 0;
      continue;
    }
    if (i >= file->Buffered()) {
      line.append(file->At(0), i);
      file->Consume(i);
      break;
    }
    {
      // Most bytes are plain: none of the checks below applies to them.
      const char* const at = file->At(0);
      const std::size_t buffered = file->Buffered();
      while (i + 1 < buffered && !IsLeadByte(at[i]) && at[i] != kLineFeed && !EndsText(at[i])) ++i;
      if (!atEnd && i + 1 >= buffered) continue;
    }
    const char b = *file->At(i);
    if (b == kLineFeed) {
      line.append(file->At(0), i);
      file->Consume(i + 1);
      break;
    }
    if (EndsText(b)) {
      line.append(file->At(0), i);
      file->Consume(i);
      break;
    }
    // A lead byte takes its trail byte with it, unless that is a NUL or
    // the file ends after it.
    const bool pairs = IsLeadByte(b) && i + 1 < file->Buffered() && *file->At(i + 1) != '\0';
    i += pairs ? 2 : 1;
  }
  if (!line.empty() && line.back() == kReturn) line.pop_back();
}

// The offset of the first line feed, NUL or 0x1A byte in at[i, n), or n.
std::size_t FindLineOrTextEnd(const char* at, std::size_t i, std::size_t n) {
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t w = Word(at + i);
    if (HasZeroByte(w) || HasZeroByte(w ^ EveryByte(kLineFeed)) || HasZeroByte(w ^ EveryByte(kEndOfText))) break;
  }
  while (i < n && at[i] != kLineFeed && !EndsText(at[i])) ++i;
  return i;
}

// UTF-8: no byte of a sequence is a line feed, NUL or 0x1A, so the line
// ends at the first of them whatever the bytes before it.
void ReadUtf8Line(OpenFile* file, Text& line) {
  std::size_t i = 0;  // scan offset from the position
  while (true) {
    const std::size_t buffered = file->Buffered();
    i = FindLineOrTextEnd(file->At(0), i, buffered);
    if (i < buffered) {
      const bool lineFeed = *file->At(i) == kLineFeed;
      line.append(file->At(0), i);
      file->Consume(lineFeed ? i + 1 : i);
      if (lineFeed && !line.empty() && line.back() == kReturn) line.pop_back();
      return;
    }
    line.append(file->At(0), i);
    file->Consume(i);
    i = 0;
    const std::int64_t got = file->Fill();
    if (got < 0) {
      file->FailRead();
      line.clear();
      return;
    }
    if (got == 0) return;
  }
}

// Four UTF-16 units from `at` on, all below 0x80 and none of them 0x0000,
// 0x000A or 0x001A: the eight bytes of the plain text most lines hold.
template <bool kBigEndian>
bool PlainUnits(const char* at) {
  // The units' high bytes and the low bytes' top bits, in the word's bit
  // order; then the high bytes are made non-zero so that only a low byte
  // can be found zero or equal to 0x0A or 0x1A.
  constexpr bool kSwapped = kBigEndian == (std::endian::native == std::endian::little);
  constexpr std::uint64_t kNotPlain = kSwapped ? 0x80FF80FF80FF80FFULL : 0xFF80FF80FF80FF80ULL;
  constexpr std::uint64_t kHighBits = kSwapped ? 0x0080008000800080ULL : 0x8000800080008000ULL;
  const std::uint64_t w = Word(at);
  if ((w & kNotPlain) != 0) return false;
  const std::uint64_t x = w | kHighBits;
  return !HasZeroByte(x) && !HasZeroByte(x ^ EveryByte(kLineFeed)) && !HasZeroByte(x ^ EveryByte(kEndOfText));
}

// UTF-16: units are converted into the stored form as they are scanned,
// through a small buffer so that a line costs one append.
template <bool kBigEndian>
void ReadUtf16Line(OpenFile* file, Text& line) {
  constexpr std::size_t kOut = 1024;
  char out[kOut];
  std::size_t o = 0;  // bytes in `out`
  std::size_t i = 0;  // scan offset from the position: the bytes before it are in `out` or `line`
  bool atEnd = false;  // no bytes follow the buffered ones
  const auto put = [&](std::uint32_t codePoint) {
    if (codePoint < 0x800) {
      out[o++] = static_cast<char>(0xC0 | (codePoint >> 6));
      out[o++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
      out[o++] = static_cast<char>(0xE0 | (codePoint >> 12));
      out[o++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      out[o++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
      out[o++] = static_cast<char>(0xF0 | (codePoint >> 18));
      out[o++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
      out[o++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      out[o++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
  };
  const auto unitAt = [&](const unsigned char* b) -> std::uint32_t {
    return kBigEndian ? (b[0] << 8) | b[1] : b[0] | (b[1] << 8);
  };
  while (true) {
    const char* const bytes = file->At(0);
    const auto* const at = reinterpret_cast<const unsigned char*>(bytes);
    const std::size_t n = file->Buffered();
    bool lineEnd = false;
    bool textEnd = false;
    while (i + 2 <= n) {
      if (o + 4 > kOut) {
        line.append(out, o);
        o = 0;
      }
      if (i + 8 <= n && PlainUnits<kBigEndian>(bytes + i)) {
        const std::size_t low = kBigEndian ? 1 : 0;
        out[o] = bytes[i + low];
        out[o + 1] = bytes[i + 2 + low];
        out[o + 2] = bytes[i + 4 + low];
        out[o + 3] = bytes[i + 6 + low];
        o += 4;
        i += 8;
        continue;
      }
      const std::uint32_t unit = unitAt(at + i);
      if (unit < 0x80) {
        if (unit == 0x0A) {
          lineEnd = true;
          break;
        }
        if (EndsTextUnit(unit)) {
          textEnd = true;
          break;
        }
        out[o++] = static_cast<char>(unit);
      } else if (unit < 0xD800 || unit > 0xDBFF) {
        // A low surrogate here has no high one before it: it stands alone.
        put(unit);
      } else if (i + 4 <= n) {
        const std::uint32_t next = unitAt(at + i + 2);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          put(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
          i += 4;
          continue;
        }
        put(unit);
      } else if (atEnd) {
        put(unit);
      } else {
        break;  // the unit after a high surrogate is not there yet
      }
      i += 2;
    }
    line.append(out, o);
    o = 0;
    if (lineEnd || textEnd) {
      file->Consume(lineEnd ? i + 2 : i);
      if (lineEnd && !line.empty() && line.back() == kReturn) line.pop_back();
      return;
    }
    file->Consume(i);
    i = 0;
    if (atEnd) {
      // Nothing or a last byte is left, which is no unit.
      if (file->Buffered() == 1) file->oddByte = static_cast<unsigned char>(*file->At(0));
      return;
    }
    const std::int64_t got = file->Fill();
    if (got < 0) {
      file->FailRead();
      line.clear();
      return;
    }
    atEnd = got == 0;
  }
}

}  // namespace

Text ReadLine(FileHandle handle) {
  Text line;
  ReadLine(handle, &line);
  return line;
}

void ReadLine(FileHandle handle, Text* into) {
  Text& line = *into;
  line.clear();
  OpenFile* file = Find(handle);
  if (!file || file->failed || !file->SkipMark()) return;
  switch (file->encoding) {
    case Encoding::Gbk:
      ReadGbkLine(file, line);
      break;
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
      ReadUtf8Line(file, line);
      break;
    case Encoding::Utf16Le:
      ReadUtf16Line<false>(file, line);
      break;
    case Encoding::Utf16Be:
      ReadUtf16Line<true>(file, line);
      break;
  }
}

Encoding DetectFileEncoding(FileHandle handle) {
  OpenFile* file = Find(handle);
  if (!file || !SeekToStart(handle)) return Encoding::Gbk;
  EncodingDetector detector;
  while (!detector.Settled()) {
    const std::int64_t got = file->Fill();
    if (got < 0) {
      file->FailRead();
      return Encoding::Gbk;
    }
    if (got == 0) break;
    detector.Feed(std::string_view(file->At(0), file->Buffered()));
    file->Consume(file->Buffered());
  }
  SeekToStart(handle);
  return detector.Result();
}

void ReadAs(FileHandle handle, Encoding encoding) {
  if (OpenFile* file = Find(handle)) file->encoding = encoding;
}

int OddLastByte(FileHandle handle) {
  OpenFile* file = Find(handle);
  return file ? file->oddByte : -1;
}

bool AtEndOfFile(FileHandle handle) {
  OpenFile* file = Find(handle);
  if (!file || file->failed || !file->SkipMark()) return true;
  if (file->Utf16()) {
    if (!file->Want(2)) return true;
    if (file->Buffered() < 2) {
      if (file->Buffered() == 1) file->oddByte = static_cast<unsigned char>(*file->At(0));
      return true;
    }
    return EndsTextUnit(file->UnitAt(0));
  }
  if (file->Buffered() == 0) {
    const std::int64_t got = file->Fill();
    if (got < 0) {
      file->FailRead();
      return true;
    }
    if (got == 0) return true;
  }
  return EndsText(*file->At(0));
}

ReadingStop HowReadingStops(FileHandle handle) {
  ReadingStop stop;
  OpenFile* file = Find(handle);
  if (!file) return stop;
  stop.readFailed = file->failed;
  if (!AtEndOfFile(handle)) return stop;
  const bool onEndMark = file->Utf16() ? file->Buffered() >= 2 && EndsTextUnit(file->UnitAt(0))
                                       : file->Buffered() > 0 && EndsText(*file->At(0));
  if (onEndMark) stop.endMarkOffset = file->position;
  return stop;
}

bool WriteText(FileHandle handle, const Text& text) {
  OpenFile* file = Find(handle);
  if (!file) return false;
  if (text.empty()) return true;
  if (!file->Resync()) return false;
  if (!Write(file->native, text.data(), text.size())) {
    file->Resync();
    return false;
  }
  file->position += static_cast<std::int64_t>(text.size());
  return true;
}

void CloseTextFile(FileHandle handle) {
  OpenFile* file = Find(handle);
  if (!file) return;
  os_file::Close(file->native);
  Files()[static_cast<std::size_t>(handle) - 1].reset();
}

namespace {

// Puts the temporary file in the place of `name`; the fault that models
// a replacement failing half-way takes the old file away first.
bool PutInPlace(const Text& temporary, const Text& name) {
  if (Injected(FileStep::Replace)) return false;
  if (Injected(FileStep::HalfReplace)) {
    os_file::Remove(name);
    return false;
  }
  return os_file::Replace(temporary, name);
}

// The folder part of `name` up to and with its last separator; empty for a
// bare name. By character: a two-byte character's trail byte may be a
// backslash.
Text FolderPrefix(const Text& name) {
  const int slash = std::max(FindTextBackward(name, "\\"), FindTextBackward(name, "/"));
  return slash > 0 ? name.substr(0, static_cast<std::size_t>(slash)) : Text();
}

// Writes `bytes` over the file's own content and ends it after them. What
// the file held is read first, and put back should the new bytes not all
// go in: the file ends as it was or as it should be, unless putting the
// old bytes back fails too.
Replaced WriteInPlace(const Text& name, const Text& bytes) {
  os_file::Native file = 0;
  if (!Open(name, kReadWrite, &file)) return Replaced::LeftAsItWas;
  std::vector<char> old;
  const std::int64_t size = os_file::Size(file);
  bool read = size >= 0 && os_file::Seek(file, 0);
  if (read) {
    old.resize(static_cast<std::size_t>(size));
    for (std::size_t at = 0; read && at < old.size();) {
      const std::int64_t got = Read(file, old.data() + at, old.size() - at);
      read = got > 0;
      if (read) at += static_cast<std::size_t>(got);
    }
  }
  if (!read) {
    os_file::Close(file);
    return Replaced::LeftAsItWas;
  }
  const auto length = static_cast<std::int64_t>(bytes.size());
  const bool written = os_file::Seek(file, 0) && Write(file, bytes.data(), bytes.size()) &&
                       SetLength(file, length) && !Injected(FileStep::Flush) && os_file::Flush(file);
  bool restored = true;
  if (!written) {
    restored = os_file::Seek(file, 0) && Write(file, old.data(), old.size()) &&
               SetLength(file, static_cast<std::int64_t>(old.size())) && os_file::Flush(file);
  }
  os_file::Close(file);
  if (written) return Replaced::Written;
  return restored ? Replaced::LeftAsItWas : Replaced::MayBeDamaged;
}

// Writes a file that does not exist yet under its own name; removes it
// again when not all of it can be written.
Replaced WriteNewFile(const Text& name, const Text& bytes) {
  os_file::Native file = 0;
  if (!Open(name, os_file::kCreateNew, &file)) return Replaced::LeftAsItWas;
  const bool written = Write(file, bytes.data(), bytes.size()) && !Injected(FileStep::Flush) && os_file::Flush(file);
  os_file::Close(file);
  if (written) return Replaced::Written;
  os_file::Remove(name);
  return Replaced::LeftAsItWas;
}

// Names tried for the temporary file before the file is written in place.
constexpr int kTemporaryNames = 100;

// Makes a new temporary file; *refusal says why it could not be made.
bool CreateTemporary(const Text& path, os_file::Native* file, os_file::OpenRefusal* refusal) {
  if (Injected(FileStep::CreateDenied)) {
    *refusal = os_file::OpenRefusal::Denied;
    return false;
  }
  if (Injected(FileStep::NameTaken)) {
    *refusal = os_file::OpenRefusal::NameTaken;
    return false;
  }
  if (Open(path, os_file::kCreateNew, file)) return true;
  *refusal = os_file::LastOpenRefusal();
  return false;
}

}  // namespace

Replaced ReplaceFileContent(const Text& name, const Text& bytes) {
  if (name.empty() || name.find('\0') != Text::npos || os_file::IsProtected(name)) return Replaced::LeftAsItWas;
  const bool replacing = os_file::Exists(name);
  // A short name beside the target that nothing else uses, whatever the
  // target's own length (a name built from it could pass the platform's
  // limit where the target's does not); made new, never opened over an
  // existing file. Another program may make one between the look and the
  // creation: the next name is tried then.
  Text temporary;
  os_file::Native file = 0;
  os_file::OpenRefusal refusal = os_file::OpenRefusal::NameTaken;
  bool created = false;
  for (int attempt = 0; attempt < kTemporaryNames && refusal == os_file::OpenRefusal::NameTaken; ++attempt) {
    temporary = FolderPrefix(name) + "~varnel" + ToText(attempt) + ".tmp";
    if (os_file::Exists(temporary)) continue;
    created = CreateTemporary(temporary, &file, &refusal);
    if (created) break;
  }
  if (!created) {
    // A folder that takes no new file for lack of rights may still hold a
    // file that can be written (a configuration file under a protected
    // program folder, made writable by itself), and a folder full of
    // leftover temporary files still takes the file itself: either is
    // written in place.
    if (refusal == os_file::OpenRefusal::Denied) {
      return replacing ? WriteInPlace(name, bytes) : Replaced::LeftAsItWas;
    }
    if (refusal == os_file::OpenRefusal::NameTaken) {
      return replacing ? WriteInPlace(name, bytes) : WriteNewFile(name, bytes);
    }
    return Replaced::LeftAsItWas;
  }
  const bool written = Write(file, bytes.data(), bytes.size()) && !Injected(FileStep::Flush) && os_file::Flush(file);
  os_file::Close(file);
  if (written && PutInPlace(temporary, name)) return Replaced::Written;
  if (written && replacing && !os_file::Exists(name)) {
    // The old file went away although the replacement failed (Windows'
    // ReplaceFile can end so): the temporary file may be the only copy of
    // anything now, so it takes the name, or stays where it is.
    return PutInPlace(temporary, name) ? Replaced::Written : Replaced::LeftAsItWas;
  }
  if (!Injected(FileStep::Remove)) os_file::Remove(temporary);
  return Replaced::LeftAsItWas;
}

void InjectFileFault(FileStep step, int nth) {
  if (nth > 0) {
    PendingFaults()[static_cast<std::size_t>(step)] = nth;
  } else {
    PendingFaults().fill(0);
  }
}
