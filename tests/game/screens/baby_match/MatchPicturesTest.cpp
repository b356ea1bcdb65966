#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Assets.hpp"
#include "game/common/data/models/DayData.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/screens/baby_match/MatchPictures.hpp"
#include "support/TestAssets.hpp"

namespace {

using game::LetterData;
using game::MatchPictures;

std::shared_ptr<game::DayData> day_with(std::shared_ptr<LetterData> letter, bool feedback) {
  return std::make_shared<game::DayData>(std::vector<std::shared_ptr<game::BabyMatchData>>{}, nullptr, nullptr, 60.0,
                                         std::move(letter), feedback);
}

std::shared_ptr<LetterData> letter_from(LetterData::Type type) {
  return std::make_shared<LetterData>(type, "title", "text", "", "", "sign");
}

// The pictures only some days show are left out of what the menu reads for every day and read
// for the day that shows them: each such day gets exactly its own, and each of them is a file
// that is there, or the day would read nothing and decode it the moment it shows.
TEST(MatchPictures, ADayReadsTheSheetOfItsLetterAndThePanelItAsksWithOnly) {
  test_support::use_test_assets();
  const std::string blue = "screens/baby_match/letter/img_letter_back_blue.png";
  const std::string red = "screens/baby_match/letter/img_letter_back_red.png";
  const struct {
    const char* day;
    std::shared_ptr<game::DayData> data;
    std::vector<std::string> pictures;
  } cases[] = {
      {"no letter, no request", day_with(nullptr, false), {}},
      {"the government writes", day_with(letter_from(LetterData::Type::GOVERNMENT), false), {blue}},
      {"the Order writes and asks", day_with(letter_from(LetterData::Type::ORDER), true),
       {red, MatchPictures::FEEDBACK_PANEL}},
      {"a request alone", day_with(nullptr, true), {MatchPictures::FEEDBACK_PANEL}},
  };
  const std::vector<std::string> desk = MatchPictures::desk();
  for (const auto& c : cases) {
    const std::vector<std::string> pictures = MatchPictures::of_day(*c.data);
    EXPECT_EQ(pictures, c.pictures) << c.day;
  }
  for (const std::string& picture : {blue, red, std::string(MatchPictures::FEEDBACK_PANEL),
                                     std::string(MatchPictures::REVIEW_SHEET)}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(eng::Assets::root()) / picture)) << picture;
    EXPECT_FALSE(std::binary_search(desk.begin(), desk.end(), picture)) << picture;
  }
}

}  // namespace
