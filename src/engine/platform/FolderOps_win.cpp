#ifdef _WIN32

#include "engine/platform/FolderOps.hpp"

#include <cstdio>
#include <cwctype>

#include <windows.h>

#include "engine/platform/WideText.hpp"

namespace eng::folder_ops {

namespace {

constexpr DWORD NO_ATTRIBUTES = INVALID_FILE_ATTRIBUTES;

DWORD attributes_of(const std::string& path) {
  const std::wstring wide = widen(path);
  return wide.empty() ? NO_ATTRIBUTES : ::GetFileAttributesW(wide.c_str());
}

}  // namespace

bool is_transient_refusal(DWORD error, const std::wstring& target) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  // A file that is open (a reader of ours for a moment, a virus scanner, the search indexer)
  // cannot be replaced or opened meanwhile, and Windows says "access denied"; a read-only file or
  // a folder says the same, and for good.
  if (error != ERROR_ACCESS_DENIED) return false;
  const DWORD a = ::GetFileAttributesW(target.c_str());
  return a != NO_ATTRIBUTES && (a & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

namespace {

}  // namespace

Kind kind_of(const std::string& path) {
  const DWORD a = attributes_of(path);
  if (a == NO_ATTRIBUTES) {
    const DWORD e = ::GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? Kind::Missing : Kind::Unknown;
  }
  if ((a & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) return Kind::Other;
  if ((a & FILE_ATTRIBUTE_DIRECTORY) != 0) return Kind::Folder;
  return Kind::File;
}

bool is_read_only_file(const std::string& path) {
  return kind_of(path) == Kind::File && (attributes_of(path) & FILE_ATTRIBUTE_READONLY) != 0;
}

bool make_folders(const std::string& folder) {
  if (folder.empty()) return false;
  const DWORD a = attributes_of(folder);
  if (a != NO_ATTRIBUTES) return (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  std::size_t slash = folder.find_last_of("/\\", folder.size() > 1 ? folder.size() - 2 : 0);
  // Down to the drive ("C:"), which is there or not, never made.
  if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':' &&
      !make_folders(folder.substr(0, slash))) {
    return false;
  }
  const std::wstring wide = widen(folder);
  // The folder inherits the rights of the player's profile, where only they can reach it.
  return !wide.empty() && (::CreateDirectoryW(wide.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
}

bool remove_file(const std::string& path) {
  const std::wstring wide = widen(path);
  return !wide.empty() && ::DeleteFileW(wide.c_str());
}

bool replace_file(const std::string& from, const std::string& to) {
  const std::wstring a = widen(from);
  const std::wstring b = widen(to);
  if (a.empty() || b.empty()) return false;
  // Written through: the call returns once the new name is on disk, as a synced folder would be.
  // Two seconds at most: a reader of ours holds a file for a moment only, a scanner not much longer.
  for (int tries = 0; tries < 400; ++tries) {
    if (::MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    if (!is_transient_refusal(::GetLastError(), b)) return false;
    ::Sleep(tries < 20 ? 0 : 5);
  }
  return false;
}

// A folder cannot be locked on Windows, so the lock is a mutex named after the folder, in the
// player's own session: nothing is left in the folder, and Windows hands the mutex on (as
// abandoned) when its holder dies.
FolderLock::FolderLock(const std::string& folder) {
  std::wstring wide = widen(folder);
  if (wide.empty()) return;
  for (wchar_t& c : wide) {
    if (c == L'\\') c = L'/';
    c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));  // names ignore case
  }
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (wchar_t c : wide) {
    hash ^= static_cast<std::uint64_t>(c);
    hash *= 1099511628211ull;
  }
  wchar_t name[64];
  std::swprintf(name, 64, L"Local\\tallowmere-folder-%016llx", static_cast<unsigned long long>(hash));
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name);
  if (!mutex) return;
  _handle = reinterpret_cast<std::intptr_t>(mutex);
  const DWORD got = ::WaitForSingleObject(mutex, 5000);
  _held = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
}

FolderLock::~FolderLock() {
  if (_handle == -1) return;
  HANDLE mutex = reinterpret_cast<HANDLE>(_handle);
  if (_held) ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
}

}  // namespace eng::folder_ops

#endif
