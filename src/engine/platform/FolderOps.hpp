#pragma once

#include <cstdint>
#include <string>

namespace eng::folder_ops {

// The few calls on the file system that the player's folder needs, for POSIX systems
// (FolderOps_posix.cpp) and for Windows (FolderOps_win.cpp). Paths are UTF-8 with '/' between
// names; links are never followed.

enum class Kind { Missing, File, Folder, Other, Unknown };  // Unknown: the system would not say
Kind kind_of(const std::string& path);

// A regular file the player made read-only: theirs to keep as it is.
bool is_read_only_file(const std::string& path);

// mkdir -p, new folders private to the player; true when the folder is there afterwards.
bool make_folders(const std::string& folder);

// Removes one file (never a folder); false when it stays.
bool remove_file(const std::string& path);

// Renames from over to, replacing what was there.
bool replace_file(const std::string& from, const std::string& to);

#ifdef _WIN32
// True when Windows refused to open or replace target for a moment only: it is open elsewhere.
bool is_transient_refusal(unsigned long error, const std::wstring& target);
#endif

// An exclusive advisory lock on a folder, given up after five seconds on a stuck holder (stopped
// in a debugger, say), so that this instance never freezes with it. The system drops the lock of
// a holder that dies.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return _held; }

 private:
  std::intptr_t _handle = -1;  // a file descriptor or a Windows handle
  bool _held = false;
};

}  // namespace eng::folder_ops
