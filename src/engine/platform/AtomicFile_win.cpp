#ifdef _WIN32

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>

#include <windows.h>

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/BoundedRead.hpp"
#include "engine/platform/FolderOps.hpp"
#include "engine/platform/WideText.hpp"

namespace eng {

namespace {

// Closes a handle at the end of its scope.
class Handle {
 public:
  explicit Handle(HANDLE h) : _h(h) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return _h != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return _h; }
  void close() {
    if (valid()) ::CloseHandle(_h);
    _h = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE _h;
};

// Six letters and digits, as mkstemp gives on POSIX systems: different for every call in this
// process and, through the process id and the clock, from other processes' too. A name that is
// taken anyway is caught by CREATE_NEW and the next one tried.
std::string unique_tail() {
  static std::atomic<std::uint64_t> counter{0};
  static constexpr char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uint64_t n = (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32) ^ ::GetTickCount64();
  std::string out;
  for (int i = 0; i < 6; ++i) {
    out += digits[n % 62];
    n /= 62;
  }
  return out;
}

bool write_all(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

AtomicFile::ReadResult AtomicFile::read(const std::string& path, std::size_t max_bytes) {
  ReadResult result;
  const std::wstring wide = widen(path);
  if (wide.empty()) {
    result.status = path.empty() ? ReadStatus::Missing : ReadStatus::Unreadable;
    return result;
  }
  // Shared for deleting too: a reader never keeps a writer from replacing the file.
  // A writer's replace of the file at this moment refuses the open; it is over in a moment.
  auto open = [&wide] {
    return ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE opened = open();
  DWORD e = opened == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
  for (int tries = 0; opened == INVALID_HANDLE_VALUE && tries < 400 && folder_ops::is_transient_refusal(e, wide);
       ++tries) {
    ::Sleep(tries < 20 ? 0 : 5);
    opened = open();
    e = opened == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
  }
  Handle file(opened);
  if (!file.valid()) {
    result.status = e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                            : ReadStatus::Unreadable;
    return result;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    result.status = ReadStatus::Unreadable;
    return result;
  }
  const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > max_bytes) {
    result.status = ReadStatus::TooLarge;
    return result;
  }
  return detail::read_bounded(static_cast<std::size_t>(size), max_bytes, [&file](char* buffer, std::size_t want) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(want, 1u << 30));
    return ::ReadFile(file.get(), buffer, chunk, &n, nullptr) ? static_cast<long long>(n) : -1LL;
  });
}

bool AtomicFile::write(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/' || path.back() == '\\') return false;
  const std::string prefix = temp_prefix(path);
  std::string temp;
  std::wstring wide_temp;
  HANDLE opened = INVALID_HANDLE_VALUE;
  // Shared for reading only: while it is written, remove_stale_temps (which asks for sole use)
  // cannot take it.
  for (int tries = 0; tries < 100 && opened == INVALID_HANDLE_VALUE; ++tries) {
    temp = prefix + unique_tail();
    wide_temp = widen(temp);
    if (wide_temp.empty()) return false;
    opened = ::CreateFileW(wide_temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  Handle file(opened);
  if (!file.valid()) return false;

  const Fault fault = fault_for_tests();
  bool ok = fault != Fault::FailWrite && write_all(file.get(), bytes);
  ok = ok && ::FlushFileBuffers(file.get());
  file.close();
  if (ok && fault == Fault::CrashBeforeRename) return false;  // as if the process died here
  // Windows cannot rename over a file by rename(); the replace is its own call, written through.
  if (ok) ok = folder_ops::replace_file(temp, path);
  if (!ok) ::DeleteFileW(wide_temp.c_str());
  return ok;
}

int AtomicFile::remove_stale_temps(const std::string& folder, const std::vector<std::string>& targets) {
  const std::wstring pattern = widen(folder + "/*");
  if (pattern.empty()) return 0;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return 0;
  std::vector<std::string> candidates;
  do {
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
    std::string name = narrow(found.cFileName);
    const std::string_view target = target_of_temp(name);
    if (!target.empty() && std::find(targets.begin(), targets.end(), target) != targets.end()) {
      candidates.push_back(std::move(name));
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  int removed = 0;
  for (const std::string& name : candidates) {
    const std::wstring path = widen(folder + "/" + name);
    // Sole use, or nothing: a temp whose writer still runs (another instance of the game) is
    // open and stays. A link is opened as itself, never what it points at.
    Handle file(::CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) continue;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_DISPOSITION_INFO gone{};
    gone.DeleteFile = TRUE;
    if (::GetFileInformationByHandle(file.get(), &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &gone, sizeof gone)) {
      ++removed;
    }
  }
  return removed;
}

void AtomicFile::sync_folder(const std::string& folder) {
  // Every replace on Windows is written through (MOVEFILE_WRITE_THROUGH); a folder has no
  // flush of its own there.
  (void)folder;
}

}  // namespace eng

#endif
