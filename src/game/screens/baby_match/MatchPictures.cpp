#include "game/screens/baby_match/MatchPictures.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"

namespace game {
namespace {

// The desk itself, the shared widgets its pause card, results and letter are made of, and the
// cover that slides over the menu on the way there.
constexpr const char* FOLDERS[] = {"screens/baby_match", "common", "global/screen_transition"};

}  // namespace

std::vector<std::string> MatchPictures::list() {
  namespace fs = std::filesystem;
  std::vector<std::string> pictures;
  const fs::path root(eng::utf8_path(eng::Assets::root()));
  for (const char* folder : FOLDERS) {
    std::error_code error;
    fs::recursive_directory_iterator it(root / folder, error), end;
    // A folder that cannot be read only means those pictures are read when first shown.
    for (; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
      pictures.push_back(eng::utf8_string(it->path().lexically_relative(root)));
    }
  }
  std::sort(pictures.begin(), pictures.end());
  return pictures;
}

}  // namespace game
