// Win32 file calls: wide paths converted from GBK with code page 936, and
// every sharing mode allowed so other programs may go on using the file.
#include <windows.h>

#include "primitives/os_file.h"
#include "primitives/textfile.h"
#include "primitives/win32/wide.h"

namespace os_file {

namespace {

HANDLE AsHandle(Native file) { return reinterpret_cast<HANDLE>(file); }

bool modelPathLimit = false;
OpenRefusal lastRefusal = OpenRefusal::None;

// The full form of a path; empty when there is none. ReplaceFileW is given
// full paths: Wine's refuses relative ones (ERROR_DIRECTORY).
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::wstring();
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::wstring();
  full.resize(length);
  return full;
}

// What the file calls are given for a GBK name: its full path, written in
// the long form ("\\?\") once it reaches MAX_PATH, the limit the short
// form has on Windows. False when the name is no GBK or has no full path.
bool PlatformPath(const Text& name, std::wstring* path) {
  std::wstring wide;
  if (!GbkToWide(name, &wide)) return false;
  *path = FullPath(wide);
  if (path->empty()) return false;
  if (path->size() >= MAX_PATH && path->compare(0, 4, L"\\\\?\\") != 0 && path->compare(0, 4, L"\\\\.\\") != 0) {
    if (path->compare(0, 2, L"\\\\") == 0) {
      *path = L"\\\\?\\UNC\\" + path->substr(2);
    } else {
      *path = L"\\\\?\\" + *path;
    }
  }
  // Windows refuses a short-form path of MAX_PATH or more; Wine does not,
  // so the tests can ask for Windows' rule.
  if (modelPathLimit && path->size() >= MAX_PATH && path->compare(0, 4, L"\\\\?\\") != 0) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  return true;
}

}  // namespace

OpenRefusal LastOpenRefusal() { return lastRefusal; }

bool Open(const Text& name, int mode, Native* file) {
  lastRefusal = OpenRefusal::Other;
  DWORD access = 0;
  DWORD disposition = 0;
  switch (mode) {
    case kReadOnly: access = GENERIC_READ; disposition = OPEN_EXISTING; break;
    case kReadWrite: access = GENERIC_READ | GENERIC_WRITE; disposition = OPEN_EXISTING; break;
    case kCreate: access = GENERIC_WRITE; disposition = CREATE_ALWAYS; break;
    case kCreateNew: access = GENERIC_WRITE; disposition = CREATE_NEW; break;
    default: return false;
  }
  std::wstring path;
  if (!PlatformPath(name, &path)) return false;
  // Windows refuses write access to a read-only file itself; saying so here
  // as well keeps the rule where the file system would let an administrator
  // through (as Wine does for root).
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (mode != kReadOnly && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return false;
  }
  const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) lastRefusal = OpenRefusal::Denied;
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) lastRefusal = OpenRefusal::NameTaken;
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CloseHandle(handle);
    return false;
  }
  lastRefusal = OpenRefusal::None;
  *file = reinterpret_cast<Native>(handle);
  return true;
}

std::int64_t Read(Native file, char* buffer, std::size_t size) {
  DWORD got = 0;
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (!ReadFile(AsHandle(file), buffer, want, &got, nullptr)) return -1;
  return static_cast<std::int64_t>(got);
}

bool Write(Native file, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD put = 0;
    if (!WriteFile(AsHandle(file), data, want, &put, nullptr) || put == 0) return false;
    data += put;
    size -= put;
  }
  return true;
}

bool Seek(Native file, std::int64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return SetFilePointerEx(AsHandle(file), to, nullptr, FILE_BEGIN) != 0;
}

std::int64_t Size(Native file) {
  LARGE_INTEGER size;
  return GetFileSizeEx(AsHandle(file), &size) ? static_cast<std::int64_t>(size.QuadPart) : -1;
}

bool SetLength(Native file, std::int64_t size) { return Seek(file, size) && SetEndOfFile(AsHandle(file)) != 0; }

bool Flush(Native file) { return FlushFileBuffers(AsHandle(file)) != 0; }

void Close(Native file) { CloseHandle(AsHandle(file)); }

bool Replace(const Text& from, const Text& to) {
  std::wstring source;
  std::wstring target;
  if (!PlatformPath(from, &source) || !PlatformPath(to, &target)) return false;
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // Keeps the replaced file's attributes, security and creation time.
    return ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr) != 0;
  }
  return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

bool Remove(const Text& name) {
  std::wstring path;
  return PlatformPath(name, &path) && DeleteFileW(path.c_str()) != 0;
}

bool Exists(const Text& name) {
  std::wstring path;
  return PlatformPath(name, &path) && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsProtected(const Text& name) {
  std::wstring path;
  if (!PlatformPath(name, &path)) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

void ModelPathLimit(bool on) { modelPathLimit = on; }

}  // namespace os_file

void KeepToPlatformPathLimits(bool on) { os_file::ModelPathLimit(on); }
