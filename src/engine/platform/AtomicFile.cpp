#include "engine/platform/AtomicFile.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/platform/BoundedRead.hpp"
#include "engine/platform/BrowserPage.hpp"

namespace eng {

namespace {

std::atomic<AtomicFile::Fault> g_fault{AtomicFile::Fault::None};

std::string folder_of(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

#ifndef _WIN32
bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
#endif

}  // namespace

#ifndef _WIN32
AtomicFile::ReadResult AtomicFile::read(const std::string& path, std::size_t max_bytes) {
  ReadResult result;
  // O_NONBLOCK: opening a pipe that someone named like our file must not wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing
                                                         : ReadStatus::Unreadable;
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = ReadStatus::Unreadable;
    return result;
  }
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > max_bytes) {
    ::close(fd);
    result.status = ReadStatus::TooLarge;
    return result;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

  result = detail::read_bounded(static_cast<std::size_t>(st.st_size), max_bytes, [fd](char* buffer, std::size_t size) {
    for (;;) {
      const ssize_t n = ::read(fd, buffer, size);
      if (n >= 0 || errno != EINTR) return n;
    }
  });
  ::close(fd);
  return result;
}

#endif

std::string AtomicFile::temp_prefix(const std::string& path) {
  std::string folder = folder_of(path);
  std::string name = path.substr(path.find_last_of('/') == std::string::npos
                                     ? 0
                                     : path.find_last_of('/') + 1);
  return (folder == "/" ? "" : folder) + "/." + name + ".tmp-";
}

#ifndef _WIN32
bool AtomicFile::write(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') return false;
#ifdef SIGXFSZ
  // A file-size limit (ulimit -f) would kill the whole program on the write that crosses it;
  // ignored, the write fails with EFBIG instead and is handled as a full disk.
  static const bool size_limit_ignored = [] { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
  (void)size_limit_ignored;
#endif
  std::string temp = temp_prefix(path) + "XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  // mkstemp: a unique name, so two writers of the same file never rename each other's halves.
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  temp.assign(name.data());
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // Held until the temp is renamed or removed: remove_stale_temps takes only unlocked temps, and
  // the kernel drops the lock of a writer that was killed.
  ::flock(fd, LOCK_EX | LOCK_NB);

  Fault fault = g_fault.load();
  bool ok = fault != Fault::FailWrite && write_all(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  if (ok && fault == Fault::CrashBeforeRename) {  // as if the process died here
    ::close(fd);
    return false;
  }
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  // The data is on disk already (fsync reported any error), so close has nothing left to say.
  ::close(fd);
  if (!ok) return false;
  sync_folder(folder_of(path));
  return true;
}

#endif

bool AtomicFile::is_temp_name(std::string_view name) {
  static constexpr std::string_view mark = ".tmp-";
  constexpr std::size_t unique = 6;  // mkstemp's XXXXXX
  if (name.size() < 1 + 1 + mark.size() + unique || name.front() != '.') return false;
  std::string_view tail = name.substr(name.size() - unique);
  for (char c : tail) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return name.substr(name.size() - unique - mark.size(), mark.size()) == mark;
}

std::string_view AtomicFile::target_of_temp(std::string_view name) {
  if (!is_temp_name(name)) return {};
  constexpr std::size_t tail = 5 + 6;  // ".tmp-" and mkstemp's XXXXXX
  return name.substr(1, name.size() - 1 - tail);
}

#ifndef _WIN32
int AtomicFile::remove_stale_temps(const std::string& folder, const std::vector<std::string>& targets) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> candidates;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view target = target_of_temp(entry->d_name);
    if (!target.empty() && std::find(targets.begin(), targets.end(), target) != targets.end()) {
      candidates.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& name : candidates) {
    const std::string path = folder + "/" + name;
    // O_NOFOLLOW and the checks below: only regular files of our own, never what a link points at.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    const bool ours = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                      opened.st_uid == ::geteuid() && ::lstat(path.c_str(), &named) == 0 &&
                      named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
    // A temp whose writer still runs (another instance of the game) is locked: left alone.
    if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) ++removed;
    ::close(fd);
  }
  if (removed > 0) sync_folder(folder);
  return removed;
}

void AtomicFile::sync_folder(const std::string& folder) {
  // Makes the rename itself durable; some file systems refuse fsync on a folder, which is fine.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  // In the browser, player files live on an IndexedDB mount; every change is pushed to it.
  BrowserPage::flush_player_files();
}

#endif

void AtomicFile::set_fault_for_tests(Fault fault) { g_fault.store(fault); }

AtomicFile::Fault AtomicFile::fault_for_tests() { return g_fault.load(); }

}  // namespace eng
