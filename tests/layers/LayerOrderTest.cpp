#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The engine's layers from the bottom up. A file may include its own layer and those of a lower
// rank, never one of its own rank or above: render, audio and i18n stand side by side.
const std::map<std::string, int>& ranks() {
  static const std::map<std::string, int> r = {{"core", 0}, {"platform", 1}, {"render", 2}, {"audio", 2},
                                               {"i18n", 2}, {"ui", 3},       {"app", 4}};
  return r;
}

// Every include of every engine source that breaks the order, as "file: include".
std::vector<std::string> breaches() {
  const fs::path engine = fs::path(TM_TEST_SOURCE_DIR) / "src" / "engine";
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".hpp" && ext != ".cpp")) continue;
    const std::string layer = entry.path().parent_path().filename().string();
    const std::string file = entry.path().lexically_relative(engine).generic_string();
    const auto own = ranks().find(layer);
    if (own == ranks().end()) {
      out.push_back(file + ": in no known layer");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      if (target.rfind("engine/", 0) != 0) {
        // Only the engine and outside libraries: never the game or the program.
        if (target.rfind("game/", 0) == 0 || target.rfind("app/", 0) == 0) out.push_back(file + ": " + target);
        continue;
      }
      const std::string other = fs::path(target).parent_path().filename().string();
      const auto rank = ranks().find(other);
      if (rank == ranks().end() || (other != layer && rank->second >= own->second)) out.push_back(file + ": " + target);
    }
  }
  return out;
}

TEST(EngineLayers, IncludesFollowTheLayerOrder) { EXPECT_EQ(breaches(), std::vector<std::string>{}); }

}  // namespace
