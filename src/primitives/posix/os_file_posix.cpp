// POSIX file calls for the native build.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "primitives/os_file.h"
#include "primitives/textfile.h"

namespace os_file {

namespace {

// Windows refuses write access to a file with the read-only attribute, also
// to administrators. Here a file without any write permission bit plays that
// part, checked by hand because root would be let through.
bool IsReadOnlyFile(const Text& name) {
  // Only a regular file with none of the three write bits counts, and a failed stat counts as not
  // read-only.
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

namespace {
// Shared by the whole file: each Open that gets past its mode check overwrites it.
OpenRefusal lastRefusal = OpenRefusal::None;
}  // namespace

OpenRefusal LastOpenRefusal() { return lastRefusal; }

bool Open(const Text& name, int mode, Native* file) {
  int flags = 0;
  switch (mode) {
    case kReadOnly: flags = O_RDONLY; break;
    case kReadWrite: flags = O_RDWR; break;
    case kCreate: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case kCreateNew: flags = O_WRONLY | O_CREAT | O_EXCL; break;
    // An unknown mode fails without touching lastRefusal.
    default: return false;
  }
  // The refusal is taken as Other until a later step names it better or the open succeeds.
  lastRefusal = OpenRefusal::Other;
  // Every writing mode, kCreate included (which would truncate the file), refuses a read-only
  // file; the refusal stays Other, not Denied.
  if (mode != kReadOnly && IsReadOnlyFile(name)) return false;
  // The 0666 mode applies only when a file is created, and the process umask still reduces it.
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) lastRefusal = OpenRefusal::Denied;
    if (errno == EEXIST) lastRefusal = OpenRefusal::NameTaken;
    return false;
  }
  struct stat info {};
  // open() can succeed read-only on a directory, so that case is rejected here and the descriptor
  // closed.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  lastRefusal = OpenRefusal::None;
  *file = fd;
  return true;
}

std::int64_t Read(Native file, char* buffer, std::size_t size) {
  while (true) {
    const ssize_t got = ::read(static_cast<int>(file), buffer, size);
    // A read cut off by a signal is retried; a short read is returned as it is.
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

bool Write(Native file, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(static_cast<int>(file), data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write the loop writes the rest; a write of 0 bytes counts as failure, so the
    // loop cannot spin forever.
    if (put == 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool Seek(Native file, std::int64_t offset) {
  // True only when the resulting position equals `offset`.
  return ::lseek(static_cast<int>(file), static_cast<off_t>(offset), SEEK_SET) == offset;
}

std::int64_t Size(Native file) {
  struct stat info {};
  return fstat(static_cast<int>(file), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

bool SetLength(Native file, std::int64_t size) { return ::ftruncate(static_cast<int>(file), size) == 0; }

bool Flush(Native file) { return ::fsync(static_cast<int>(file)) == 0; }

void Close(Native file) { ::close(static_cast<int>(file)); }

bool Replace(const Text& from, const Text& to) {
  struct stat old {};
  // When the target exists, its permission bits are copied onto `from` first; if that fails,
  // nothing is renamed. rename() then swaps the names in one step.
  if (::stat(to.c_str(), &old) == 0 && ::chmod(from.c_str(), old.st_mode & 07777) != 0) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Remove(const Text& name) { return ::unlink(name.c_str()) == 0; }

bool Exists(const Text& name) {
  struct stat info {};
  // lstat does not follow links, so a dangling symbolic link still counts as existing.
  return ::lstat(name.c_str(), &info) == 0;
}

bool IsProtected(const Text& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return false;
  // A name that cannot be stat-ed is not protected; a folder or any other non-regular entry always
  // is.
  return !S_ISREG(info.st_mode) || IsReadOnlyFile(name);
}

}  // namespace os_file

// The system enforces its own limits (NAME_MAX, PATH_MAX) here.
void KeepToPlatformPathLimits(bool) {}
