#include "game/screens/baby_match/MatchPictures.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/screens/baby_match/CoupleLooks.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/letter/LetterUiObject.hpp"
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"

namespace game {
namespace {

// The desk itself, the shared widgets its pause card, results and letter are made of, and the
// cover that slides over the menu on the way there.
constexpr const char* FOLDERS[] = {"screens/baby_match", "common", "global/screen_transition"};
// Where the layers of portraits and babies lie.
constexpr const char* LAYER_FOLDERS[] = {"screens/baby_match/parent/portrait_object/",
                                         "screens/baby_match/baby/assets/"};

// The pictures of the desk's own that some days or moments show and others never do.
std::vector<std::string> only_sometimes() {
  return {LetterUiObject::paper_of(LetterData::Type::GOVERNMENT), LetterUiObject::paper_of(LetterData::Type::ORDER),
          MatchPictures::FEEDBACK_PANEL, MatchPictures::REVIEW_SHEET};
}

}  // namespace

std::vector<std::string> MatchPictures::of_day(const DayData& day) {
  std::vector<std::string> out;
  if (day.letter) out.push_back(LetterUiObject::paper_of(day.letter->type));
  if (day.show_feedback_request) out.push_back(FEEDBACK_PANEL);
  return out;
}

bool MatchPictures::is_layer(const std::string& picture) {
  for (const char* folder : LAYER_FOLDERS) {
    if (picture.rfind(folder, 0) == 0) return true;
  }
  return false;
}

std::vector<std::string> MatchPictures::of_couple(const BabyMatchData& couple) {
  if (couple.looks && couple.looks->babies.size() == couple.babies_data.size()) {
    return CoupleLooks::worn_pictures(couple, *couple.looks);
  }
  std::vector<std::string> out;
  for (const auto& parent : {couple.mother_data, couple.father_data}) {
    if (!parent) continue;
    const std::vector<std::string> layers = ParentPortraitObject::possible_pictures(*parent);
    out.insert(out.end(), layers.begin(), layers.end());
  }
  for (const auto& baby : couple.babies_data) {
    if (!baby) continue;
    const std::vector<std::string> layers = BabyObject::possible_pictures(*baby);
    out.insert(out.end(), layers.begin(), layers.end());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> MatchPictures::desk() {
  namespace fs = std::filesystem;
  std::vector<std::string> pictures;
  const std::vector<std::string> sometimes = only_sometimes();
  const fs::path root(eng::utf8_path(eng::Assets::root()));
  for (const char* folder : FOLDERS) {
    std::error_code error;
    fs::recursive_directory_iterator it(root / folder, error), end;
    // A folder that cannot be read only means those pictures are read when first shown.
    for (; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
      std::string picture = eng::utf8_string(it->path().lexically_relative(root));
      if (!is_layer(picture) && std::find(sometimes.begin(), sometimes.end(), picture) == sometimes.end()) {
        pictures.push_back(std::move(picture));
      }
    }
  }
  std::sort(pictures.begin(), pictures.end());
  return pictures;
}

}  // namespace game
