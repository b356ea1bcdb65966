#include "engine/platform/AtomicFile.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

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

  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  // Reads until end of file, one byte past the limit at most so that growth is noticed.
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > max_bytes) break;
      bytes.resize(std::min(max_bytes + 1, bytes.size() * 2 + 64));
    }
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      result.status = ReadStatus::Unreadable;
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > max_bytes) {
    result.status = ReadStatus::TooLarge;
    return result;
  }
  bytes.resize(got);
  result.status = ReadStatus::Ok;
  result.bytes = std::move(bytes);
  return result;
}

std::string AtomicFile::temp_prefix(const std::string& path) {
  std::string folder = folder_of(path);
  std::string name = path.substr(path.find_last_of('/') == std::string::npos
                                     ? 0
                                     : path.find_last_of('/') + 1);
  return (folder == "/" ? "" : folder) + "/." + name + ".tmp-";
}

bool AtomicFile::write(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') return false;
  std::string temp = temp_prefix(path) + "XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  // mkstemp: a unique name, so two writers of the same file never rename each other's halves.
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  temp.assign(name.data());
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);

  Fault fault = g_fault.load();
  bool ok = fault != Fault::FailWrite && write_all(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && fault == Fault::CrashBeforeRename) return false;  // as if the process died here
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  sync_folder(folder_of(path));
  return true;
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

void AtomicFile::set_fault_for_tests(Fault fault) { g_fault.store(fault); }

}  // namespace eng
