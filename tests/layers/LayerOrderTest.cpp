#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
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

// Every include of every source under src/<area> that breaks its order, as "file: include".
// `rank_of` gives a file's layer (below 0: none), `breaks` whether an include leaves its order.
template <class RankOf, class Breaks>
std::vector<std::string> breaches_under(const char* area, RankOf rank_of, Breaks breaks) {
  const fs::path root = fs::path(TM_TEST_SOURCE_DIR) / "src" / area;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".hpp" && ext != ".cpp")) continue;
    const std::string file = entry.path().lexically_relative(root).generic_string();
    const int own = rank_of(file);
    if (own < 0) {
      out.push_back(file + ": in no known layer");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, include) && breaks(file, own, m[1].str())) out.push_back(file + ": " + m[1].str());
    }
  }
  return out;
}

int engine_rank(const std::string& file) {
  const auto r = ranks().find(fs::path(file).parent_path().filename().string());
  return r == ranks().end() ? -1 : r->second;
}

std::vector<std::string> breaches() {
  return breaches_under("engine", engine_rank, [](const std::string& file, int own, const std::string& target) {
    // Only the engine and outside libraries: never the game or the program.
    if (target.rfind("engine/", 0) != 0) return target.rfind("game/", 0) == 0 || target.rfind("app/", 0) == 0;
    const int rank = engine_rank(target.substr(7));
    const bool same_layer = fs::path(target).parent_path().filename() == fs::path(file).parent_path().filename();
    return rank < 0 || (!same_layer && rank >= own);
  });
}

TEST(EngineLayers, IncludesFollowTheLayerOrder) { EXPECT_EQ(breaches(), std::vector<std::string>{}); }

// The game's layers from the bottom up: records and generation, the services, the widgets the
// screens share, the screens, and the registry of every element. A file's layer is that of the
// longest entry its path under src/game starts with. A file may include its own layer and those
// below it, never one above.
const std::vector<std::pair<std::string, int>>& game_ranks() {
  static const std::vector<std::pair<std::string, int>> r = {
      {"common/CommonUtils.", 0}, {"common/LinkAddresses.", 0}, {"common/data/", 0}, {"common/procedural_gen/", 0},
      {"BuildAddresses.", 0},     {"global/", 1},               {"common/objects/", 1}, {"common/widgets/", 2},
      {"screens/", 3},            {"GameElements.", 4}};
  return r;
}

// The one way up: the game modes fill the class-level slots of the screens they start (the match
// screen's day, the ending slide's ending), as the game's design has them.
bool allowed_upward(const std::string& file, const std::string& target) {
  return file.rfind("global/game_modes/", 0) == 0 &&
         (target == "screens/baby_match/BabyMatchScreen.hpp" || target == "screens/ending_slide/EndingSlideScreen.hpp");
}

int game_rank(const std::string& path) {
  std::size_t best = 0;
  int rank = -1;
  for (const auto& [prefix, r] : game_ranks()) {
    if (path.rfind(prefix, 0) == 0 && prefix.size() > best) {
      best = prefix.size();
      rank = r;
    }
  }
  return rank;
}

std::vector<std::string> game_breaches() {
  return breaches_under("game", game_rank, [](const std::string& file, int own, const std::string& target) {
    if (target.rfind("app/", 0) == 0) return true;
    if (target.rfind("game/", 0) != 0) return false;
    const std::string inside = target.substr(5);
    const int rank = game_rank(inside);
    return rank < 0 || (rank > own && !allowed_upward(file, inside));
  });
}

TEST(GameLayers, IncludesFollowTheLayerOrder) { EXPECT_EQ(game_breaches(), std::vector<std::string>{}); }

// The order itself is checked, or a table that let everything through would pass: each case is
// a file, an include and whether the order takes it.
TEST(GameLayers, OrderTakesDownwardIncludesOnly) {
  struct Case {
    const char* file;
    const char* target;
    bool taken;
  };
  const Case cases[] = {
      {"common/widgets/button/GameButton.cpp", "global/sound/SoundSingleton.hpp", true},
      {"screens/menu/MenuScreen.cpp", "common/widgets/button/GameButton.hpp", true},
      {"common/data/models/DayData.cpp", "common/procedural_gen/BabyDataGenerator.hpp", true},
      {"common/data/models/DayData.cpp", "global/sound/SoundSingleton.hpp", false},
      {"global/sound/SoundSingleton.cpp", "common/widgets/button/GameButton.hpp", false},
      {"common/widgets/button/GameButton.cpp", "screens/menu/MenuScreen.hpp", false},
      {"global/game_modes/endless/EndlessModeController.cpp", "screens/baby_match/BabyMatchScreen.hpp", true},
      {"global/game_modes/endless/EndlessModeController.cpp", "screens/menu/MenuScreen.hpp", false},
      {"global/sound/SoundSingleton.cpp", "screens/baby_match/BabyMatchScreen.hpp", false},
  };
  for (const Case& c : cases) {
    const bool taken = game_rank(c.target) <= game_rank(c.file) || allowed_upward(c.file, c.target);
    EXPECT_EQ(taken, c.taken) << c.file << " -> " << c.target;
  }
}

}  // namespace
