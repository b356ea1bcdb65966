/*
 * Gives the asset tests their folders, set by build definitions, and a sorted recursive search by
 * name ending.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace asset_test {

inline std::filesystem::path asset_dir() { return TM_TEST_ASSET_DIR; }
inline std::filesystem::path work_dir() { return TM_TEST_ASSET_WORK_DIR; }
inline std::filesystem::path game_source_dir() { return std::filesystem::path(TM_TEST_SOURCE_DIR) / "src" / "game"; }

// Every regular file below `root` whose name ends with one of `extensions`, sorted.
inline std::vector<std::filesystem::path> files_with(const std::filesystem::path& root,
                                                     const std::vector<std::string>& extensions) {
  std::vector<std::filesystem::path> found;
  // A missing root gives an empty list instead of an exception, so a caller that needs files must
  // check for that.
  if (!std::filesystem::exists(root)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    for (const std::string& ext : extensions) {
      // The name must be longer than the ending: a file called just ".png" is left out.
      if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
        found.push_back(entry.path());
        break;
      }
    }
  }
  // Directory iteration has no fixed order; sorting makes runs repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace asset_test
