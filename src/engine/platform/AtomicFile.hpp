#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Reading and replacing whole small files so that a reader sees either the old or the new
// content, never a mix, whatever happens mid-write (crash, power loss, full disk).
class AtomicFile {
 public:
  enum class ReadStatus {
    Ok = 0,
    Missing = 1,     // nothing at the path
    Unreadable = 2,  // a directory, a device or pipe, no permission, an I/O error
    TooLarge = 3,    // more than the caller's limit: not the kind of file the caller reads
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;  // only for Ok
  };

  // Reads a regular file of at most max_bytes. Never blocks on a pipe, never reads past the
  // limit even when the file grows meanwhile.
  static ReadResult read(const std::string& path, std::size_t max_bytes);

  // Replaces the file with bytes: a temporary file in the same folder is written, flushed,
  // fsynced and renamed over the target, then the folder is synced. False, with the old file
  // (or its absence) intact and no temporary left behind, when any step fails.
  static bool write(const std::string& path, std::string_view bytes);

  // Makes a rename or removal in folder durable (and, in the browser, pushes it to storage).
  static void sync_folder(const std::string& folder);

  // Test seam: make the next writes fail at one step, as a full disk or a crash would.
  enum class Fault {
    None = 0,
    FailWrite = 1,        // the data write fails (full disk); temp removed, false
    CrashBeforeRename = 2,  // the process "dies" after the temp is written: temp left, no rename
  };
  static void set_fault_for_tests(Fault fault);
  static Fault fault_for_tests();

  // The temporary files write() creates next to path start with this prefix.
  static std::string temp_prefix(const std::string& path);
  // True for the names write() gives its temporaries (".config.cfg.tmp-a1B2c3").
  static bool is_temp_name(std::string_view name);
  // The file a temporary of that name was to replace ("config.cfg"), "" for any other name.
  static std::string_view target_of_temp(std::string_view name);
  // Removes, from folder, the temporaries that writers of the named files (bare names) left
  // behind when killed mid-write: regular files of this user named as write() names them and not
  // being written now. A file named like a temporary of some other file is not ours to judge and
  // stays. Returns how many went.
  static int remove_stale_temps(const std::string& folder, const std::vector<std::string>& targets);
};

}  // namespace eng
