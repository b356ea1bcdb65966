/*
 * Holds the asset tree against what depends on it. String literals in the sources must name a file
 * in the tree, each game source with a listed extension must have its counterpart there, and the
 * fonts must come with their licence text. The literals are picked out of raw file text with a
 * regular expression, so no code is parsed, and names are looked up by path or by bare file name.
 */
#include "AssetTree.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using asset_test::asset_dir;
using asset_test::files_with;

namespace {

// String literals in code and layouts that name an asset file, e.g. "global/sound/music_menu_main.mp3".
std::vector<std::string> asset_literals(const std::string& text) {
  // Quotes and spaces are outside the character class, so a match stays within one pair of quotes.
  // The first character may not be a dot, which rules out a lone ".png".
  static const std::regex LITERAL(R"re("([A-Za-z0-9_][A-Za-z0-9_./-]*\.(png|mp3|ogg|json|ttf|csv))")re");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), LITERAL); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

bool exists_in_tree(const std::string& literal, const std::set<std::string>& baked_names) {
  // A name with a slash must exist at exactly that path; a bare name may lie in any folder of the
  // tree.
  if (literal.find('/') != std::string::npos) return fs::exists(asset_dir() / literal);
  return baked_names.count(literal) > 0;
}

}  // namespace

TEST(AssetLiterals, FindsPathsAndSkipsFragments) {
  const auto found = asset_literals(R"(load("screens/menu/img_bg.png"); x = "img_" + c + ".png"; "a.b";)"
                                    R"( {"picture": "fonts/DejaVuSans.ttf"} "table.csv")");
  EXPECT_EQ(found, (std::vector<std::string>{"screens/menu/img_bg.png", "fonts/DejaVuSans.ttf", "table.csv"}));
}

TEST(AssetTree, EveryAssetNamedInTheSourcesIsBaked) {
  std::set<std::string> baked_names;
  // Every file name ends with the empty extension, so this takes in all files.
  for (const fs::path& file : files_with(asset_dir(), {""})) baked_names.insert(file.filename().string());
  const fs::path src = fs::path(TM_TEST_SOURCE_DIR) / "src";
  std::vector<std::string> missing;
  int named = 0;
  for (const fs::path& file : files_with(src, {".cpp", ".hpp", ".h", ".json"})) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& literal : asset_literals(text.str())) {
      ++named;
      if (!exists_in_tree(literal, baked_names)) {
        missing.push_back(fs::relative(file, src).string() + ": " + literal);
      }
    }
  }
  std::string report;
  for (const std::string& line : missing) report += "\n  " + line;
  EXPECT_TRUE(missing.empty()) << "named in the sources but not in " << asset_dir() << ":" << report;
  RecordProperty("asset_paths_named", named);
}

TEST(AssetTree, EverySourceHasItsBakedFile) {
  const std::vector<std::pair<std::string, std::string>> rules{
      {".svg", ".png"}, {".sfx", ".mp3"}, {".babble", ".mp3"}, {".music", ".mp3"}, {".music", ".ogg"}, {".json", ".json"}, {".csv", ".csv"}};
  for (const auto& [from, to] : rules) {
    for (const fs::path& source : files_with(asset_test::game_source_dir(), {from})) {
      // The folder below src/game is kept and only the extension changes: a/b.svg needs a/b.png. A
      // .music file matches two rules and needs both an .mp3 and an .ogg.
      fs::path baked = asset_dir() / fs::relative(source, asset_test::game_source_dir());
      baked.replace_extension(to);
      EXPECT_TRUE(fs::exists(baked)) << baked;
    }
  }
}

TEST(AssetTree, FontsComeWithTheirLicence) {
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "LICENSE-DejaVu.txt"}) {
    EXPECT_TRUE(fs::exists(asset_dir() / "fonts" / name)) << name;
  }
}
