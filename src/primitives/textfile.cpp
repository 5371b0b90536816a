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
  // The buffer of read-ahead bytes: those from `position` on are
  // ahead[aheadStart, aheadEnd). Never cleared: a chunk is read into space
  // that was not zeroed first.
  std::unique_ptr<char[]> ahead;
  std::size_t aheadSize = 0;
  std::size_t aheadStart = 0;
  std::size_t aheadEnd = 0;
  bool failed = false;  // a read failed; the position is at the end until a seek
  Encoding encoding = Encoding::Gbk;  // how ReadLine reads
  int oddByte = -1;  // a UTF-16 file's odd last byte, once reached

  std::size_t Buffered() const { return aheadEnd - aheadStart; }
  const char* At(std::size_t i) const { return ahead.get() + aheadStart + i; }

  void Consume(std::size_t n) {
    aheadStart += n;
    position += static_cast<std::int64_t>(n);
  }

  // Reads one more chunk behind the buffered bytes. Returns the number of
  // bytes added, 0 at the end of the file, -1 on an error.
  std::int64_t Fill() {
    if (aheadStart > 0) {
      std::memmove(ahead.get(), ahead.get() + aheadStart, Buffered());
      aheadEnd -= aheadStart;
      aheadStart = 0;
    }
    if (aheadSize < aheadEnd + kChunkSize) {
      // A line longer than the buffer: it doubles, as a string would.
      const std::size_t size = std::max(2 * aheadSize, aheadEnd + kChunkSize);
      auto bigger = std::make_unique_for_overwrite<char[]>(size);
      if (aheadEnd > 0) std::memcpy(bigger.get(), ahead.get(), aheadEnd);
      ahead = std::move(bigger);
      aheadSize = size;
    }
    const std::int64_t got = Read(native, ahead.get() + aheadEnd, kChunkSize);
    if (got > 0) aheadEnd += static_cast<std::size_t>(got);
    return got;
  }

  // Drops the read-ahead and puts the platform position back on `position`.
  bool Resync() {
    aheadStart = 0;
    aheadEnd = 0;
    return os_file::Seek(native, position);
  }

  void FailRead() {
    aheadStart = 0;
    aheadEnd = 0;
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

// Reads the next chunk behind the buffered bytes for the line being read;
// *atEnd when the file has no more. After a failed read the partial line
// is discarded and reading is over: false.
bool ReadOn(OpenFile* file, Text& line, bool* atEnd) {
  const std::int64_t got = file->Fill();
  if (got < 0) {
    file->FailRead();
    line.clear();
    return false;
  }
  *atEnd = got == 0;
  return true;
}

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
      if (!ReadOn(file, line, &atEnd)) return;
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

// The offset of the first line feed, NUL or 0x1A byte in at[0, n), or n.
std::size_t FindLineOrTextEnd(const char* at, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t w = Word(at + i);
    if (HasZeroByte(w) || HasZeroByte(w ^ EveryByte(kLineFeed)) || HasZeroByte(w ^ EveryByte(kEndOfText))) break;
  }
  while (i < n && at[i] != kLineFeed && !EndsText(at[i])) ++i;
  return i;
}

// One CR at the end of a line is no part of it, whatever ended the line
// (a line feed, the end of the text or of the file), in every encoding.
void DropLastReturn(Text& line) {
  if (!line.empty() && line.back() == kReturn) line.pop_back();
}

// UTF-8: no byte of a sequence is a line feed, NUL or 0x1A, so the line
// ends at the first of them whatever the bytes before it.
void ReadUtf8Line(OpenFile* file, Text& line) {
  while (true) {
    const std::size_t buffered = file->Buffered();
    const std::size_t end = FindLineOrTextEnd(file->At(0), buffered);
    line.append(file->At(0), end);
    if (end < buffered) {
      const bool lineFeed = *file->At(end) == kLineFeed;
      file->Consume(lineFeed ? end + 1 : end);
      DropLastReturn(line);
      return;
    }
    file->Consume(end);
    bool atEnd = false;
    if (!ReadOn(file, line, &atEnd)) return;
    if (atEnd) {
      DropLastReturn(line);
      return;
    }
  }
}

// UTF-16 units in the byte order of the file. Words of four units are
// taken in the machine's byte order: for the other one, each unit's two
// bytes sit swapped in the word, and so do the patterns looked for.
template <bool kBigEndian>
struct Units {
  static constexpr bool kSwapped = kBigEndian == (std::endian::native == std::endian::little);
  static constexpr std::uint64_t EveryUnit(std::uint16_t unit) {
    const std::uint64_t u = kSwapped ? static_cast<std::uint16_t>((unit >> 8) | (unit << 8)) : unit;
    return 0x0001000100010001ULL * u;
  }
  // Whether any of the four units is zero (exact, as HasZeroByte).
  static constexpr bool HasZeroUnit(std::uint64_t w) {
    return ((w - 0x0001000100010001ULL) & ~w & 0x8000800080008000ULL) != 0;
  }
  static std::uint32_t At(const unsigned char* b) { return kBigEndian ? (b[0] << 8) | b[1] : b[0] | (b[1] << 8); }
  static bool EndsLineOrText(std::uint32_t unit) { return unit == 0x0A || EndsTextUnit(unit); }

  // The offset of the first unit 0x000A, 0x0000 or 0x001A in at[0, n), or
  // the end of the whole units there.
  static std::size_t FindLineOrTextEnd(const char* at, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const std::uint64_t w = Word(at + i);
      if (HasZeroUnit(w) || HasZeroUnit(w ^ EveryUnit(0x0A)) || HasZeroUnit(w ^ EveryUnit(0x1A))) break;
    }
    const auto* const b = reinterpret_cast<const unsigned char*>(at);
    for (; i + 2 <= n; i += 2) {
      if (EndsLineOrText(At(b + i))) return i;
    }
    return i;
  }

  // Appends the stored form of the units at[0, n) to the line: UTF-8, a
  // surrogate pair as its code point's four bytes, any other surrogate as
  // three. No unit gives more than three bytes.
  static void Append(const char* at, std::size_t n, Text& line) {
    const std::size_t old = line.size();
    line.resize(old + n / 2 * 3);
    char* o = line.data() + old;
    const auto* const b = reinterpret_cast<const unsigned char*>(at);
    constexpr std::uint64_t kNotAscii = ~EveryUnit(0x7F);
    constexpr std::size_t kLow = kBigEndian ? 1 : 0;
    for (std::size_t i = 0; i < n;) {
      if (i + 8 <= n && (Word(at + i) & kNotAscii) == 0) {
        o[0] = at[i + kLow];
        o[1] = at[i + 2 + kLow];
        o[2] = at[i + 4 + kLow];
        o[3] = at[i + 6 + kLow];
        o += 4;
        i += 8;
        continue;
      }
      const std::uint32_t u = At(b + i);
      i += 2;
      if (u < 0x80) {
        *o++ = static_cast<char>(u);
      } else if (u < 0x800) {
        o[0] = static_cast<char>(0xC0 | (u >> 6));
        o[1] = static_cast<char>(0x80 | (u & 0x3F));
        o += 2;
      } else if ((u & 0xF800) != 0xD800 || u >= 0xDC00 || i + 2 > n || (At(b + i) & 0xFC00) != 0xDC00) {
        // Not a surrogate, or one without its partner: three bytes.
        o[0] = static_cast<char>(0xE0 | (u >> 12));
        o[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        o[2] = static_cast<char>(0x80 | (u & 0x3F));
        o += 3;
      } else {
        const std::uint32_t c = 0x10000 + ((u - 0xD800) << 10) + (At(b + i) - 0xDC00);
        i += 2;
        o[0] = static_cast<char>(0xF0 | (c >> 18));
        o[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        o[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o[3] = static_cast<char>(0x80 | (c & 0x3F));
        o += 4;
      }
    }
    line.resize(static_cast<std::size_t>(o - line.data()));
  }
};

// UTF-16: the line's end is found first, then its units are converted in
// one go. A high surrogate at the end of the buffered bytes waits for the
// unit after it.
template <bool kBigEndian>
void ReadUtf16Line(OpenFile* file, Text& line) {
  using U = Units<kBigEndian>;
  bool atEnd = false;  // no bytes follow the buffered ones
  while (true) {
    const char* const at = file->At(0);
    const std::size_t n = file->Buffered();
    const std::size_t end = U::FindLineOrTextEnd(at, n);
    if (end + 2 <= n) {
      const bool lineFeed = U::At(reinterpret_cast<const unsigned char*>(at + end)) == 0x0A;
      U::Append(at, end, line);
      file->Consume(lineFeed ? end + 2 : end);
      DropLastReturn(line);
      return;
    }
    std::size_t whole = end;
    if (!atEnd && whole >= 2) {
      const std::uint32_t last = U::At(reinterpret_cast<const unsigned char*>(at + whole - 2));
      if (last >= 0xD800 && last <= 0xDBFF) whole -= 2;
    }
    U::Append(at, whole, line);
    file->Consume(whole);
    if (atEnd) {
      // Nothing or a last byte is left, which is no unit.
      if (file->Buffered() == 1) file->oddByte = static_cast<unsigned char>(*file->At(0));
      DropLastReturn(line);
      return;
    }
    if (!ReadOn(file, line, &atEnd)) return;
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
