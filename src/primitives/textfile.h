// Line-oriented reading and writing of text files, as raw bytes.
//
// A file is named by a FileHandle, 0 meaning none. Every operation accepts
// the handle 0 and then does nothing. Lines are read in the file's encoding
// (GBK unless told otherwise, see ReadAs) and come back in its stored form;
// writing passes bytes unchanged: no newline translation, and other
// programs may keep reading and writing a file while it is open here.
#pragma once

#include <cstdint>

#include "primitives/encoding.h"
#include "primitives/text.h"

using FileHandle = int;

// Opening modes.
inline constexpr int kReadOnly = 1;   // an existing file, read access only
inline constexpr int kReadWrite = 3;  // an existing file, read and write access
inline constexpr int kCreate = 4;     // created, or emptied when it exists; write access only

// Opens `name` (a GBK path). Returns 0 for an empty name, a name the
// platform cannot represent, a mode not listed above, or a file that cannot
// be opened in that mode; a read-only file opens in kReadOnly only. Shows
// no message: the calling command reports the failure.
FileHandle OpenTextFile(const Text& name, int mode = kReadWrite);

// The file's size in bytes; -1 for the handle 0 or when the platform
// cannot tell.
std::int64_t TextFileSize(FileHandle handle);

// Moves the position to byte 0. False for the handle 0 or when the
// platform refuses.
bool SeekToStart(FileHandle handle);

// The next line, without its line end. No length limit. In GBK, a line
// ends at the first line feed, NUL or 0x1A byte, where a byte of 0x80 or
// above and the byte after it are one character (so a trail byte never ends
// a line); one CR before the end is dropped. After a line feed the position
// moves past it; a NUL or 0x1A byte ends the text and the position stays on
// it. A lead byte followed by NUL or by the end of the file stands alone.
// In the other encodings see ReadAs.
Text ReadLine(FileHandle handle);
// The same into *line, whose buffer is reused: reading many lines this way
// allocates only when a line is longer than all before it.
void ReadLine(FileHandle handle, Text* line);

// Tells the encoding of the file by DetectEncoding's rules, reading it from
// its start (only as far as the answer can still change), and puts the
// position back at the start. Gbk for the handle 0. When a read fails the
// answer is Gbk and the failure stays, as after a failed ReadLine: the
// position is at the end and HowReadingStops reports it.
Encoding DetectFileEncoding(FileHandle handle);

// From now on ReadLine, AtEndOfFile and HowReadingStops read the file as
// `encoding`; a new handle reads GBK. Whenever the position is at the
// file's start, a mark of the encoding there is skipped.
//   Utf8, Utf8Bom: a line ends at the first line feed (no two-byte rule),
//     a NUL or 0x1A byte ends the text as in GBK, and one CR at a line's
//     end is dropped as in GBK. The lines are the file's bytes.
//   Utf16Le, Utf16Be: the file is read as 16-bit units; a line ends at the
//     unit 0x000A (one unit 0x000D at its end dropped, any other stays);
//     the units 0x0000 and 0x001A end the text, the position staying
//     on them. The lines come back in the stored form: UTF-8, a surrogate
//     pair as the four bytes of its code point, an unpaired surrogate as
//     three. A file of odd length ends its text at its last byte, which is
//     no unit: see OddLastByte.
void ReadAs(FileHandle handle, Encoding encoding);

// A UTF-16 file's odd last byte (0..255) once reading has reached it, or -1
// (also after SeekToStart).
int OddLastByte(FileHandle handle);

// True at or past the end of the file (a UTF-16 file's odd last byte
// included), on the unit that ends the text, after a read failure, and for
// the handle 0.
bool AtEndOfFile(FileHandle handle);

// Why reading stops where it does, for the caller that must tell the user
// (a text cut short at a NUL or 0x1A byte or unit, or a failed read).
struct ReadingStop {
  // Byte offset of the NUL or 0x1A byte (in UTF-16 the unit) at the
  // position, or -1 when the position is not on one.
  std::int64_t endMarkOffset = -1;
  // A read failed: its partial line was discarded and the position moved
  // to the end of the file. Cleared by SeekToStart.
  bool readFailed = false;
};
ReadingStop HowReadingStops(FileHandle handle);

// Writes the text's bytes at the current position and moves past them. An
// empty text writes nothing and succeeds. On a write error the position
// goes back to where the write began and the result is false.
bool WriteText(FileHandle handle, const Text& text);

// Closes the file and frees the handle.
void CloseTextFile(FileHandle handle);

// What became of the file ReplaceFileContent was asked to write.
enum class Replaced {
  Written,       // it holds the new bytes
  LeftAsItWas,   // it holds exactly what it held (or, when new, does not exist)
  MayBeDamaged,  // written in place, the write failed part-way, and its old
                 // bytes could not all be put back: it may be neither
};

// Makes `bytes` the whole content of the file `name` without ever leaving
// it half written: the bytes go to a new temporary file in the same folder,
// which is flushed and then put in the place of `name` in one step, taking
// over its attributes where the platform allows. On any failure (`name`
// read-only or not a plain file, a write, the flush or the replacement
// failing, a path the platform cannot represent) the file at `name` is as
// it was and the temporary file is removed again (it stays when that
// removal fails too). Should the platform lose the old file while failing
// to replace it, the new bytes still take its name, or stay in the
// temporary file when they cannot: never is the last copy removed.
//
// A temporary name another program took meanwhile is passed over for the
// next. Where the folder refuses the temporary file for lack of rights, or
// every temporary name is taken, an existing file is written in place
// instead, its old bytes put back if the new ones do not all go in: only
// when that too fails is the file MayBeDamaged. A new file is then written
// under its own name, and removed again should that fail.
Replaced ReplaceFileContent(const Text& name, const Text& bytes);

// For tests: makes the nth next platform call of one kind fail (1 the very
// next one) as a full disk, a locked file or a vanished file would. A write
// fails after writing half of its bytes, as a disk that fills up does.
// HalfReplace fails a replacement after removing the old file, as Windows'
// ReplaceFile may; CreateDenied refuses a new file for lack of rights, as
// a folder that takes no new files does; NameTaken refuses a new file as
// one another program made under that name since it was looked for. Faults
// of different kinds may be pending together; a second one of a kind
// replaces the first. nth 0 clears every fault.
enum class FileStep { Open, Read, Write, Flush, SetLength, Replace, HalfReplace, Remove, CreateDenied, NameTaken };
inline constexpr int kFileSteps = 10;
void InjectFileFault(FileStep step, int nth = 1);

// For tests: the file calls keep to the limits the platform sets for
// paths even where the system they run on is more lenient (Wine takes a
// short-form path of any length, Windows none of MAX_PATH or more).
void KeepToPlatformPathLimits(bool on);
