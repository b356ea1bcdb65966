#ifndef _WIN32

#include "engine/platform/FolderOps.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::folder_ops {

Kind kind_of(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Kind::Missing : Kind::Unknown;
  if (S_ISREG(st.st_mode)) return Kind::File;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  return Kind::Other;
}

bool is_read_only_file(const std::string& path) {
  // Replacing a file by rename needs no write permission on it, so it is checked here.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool make_folders(const std::string& folder) {
  if (folder.empty()) return false;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::size_t slash = folder.find_last_of('/', folder.size() > 1 ? folder.size() - 2 : 0);
  if (slash != std::string::npos && slash > 0 && !make_folders(folder.substr(0, slash))) {
    return false;
  }
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool replace_file(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// An flock on the folder itself: no lock file of its own left in the player's folder.
FolderLock::FolderLock(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  (void)folder;
  _held = true;  // one page, one program
#else
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  _handle = fd;
  // A change takes a few milliseconds; five seconds mean the holder is stuck.
  for (int tries = 0; tries < 5000; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      _held = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    ::usleep(1000);
  }
#endif
}

FolderLock::~FolderLock() {
  if (_handle >= 0) ::close(static_cast<int>(_handle));
}

}  // namespace eng::folder_ops

#endif
