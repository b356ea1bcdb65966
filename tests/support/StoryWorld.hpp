#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/UserFiles.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/game_modes/story/StoryModeController.hpp"
#include "game/screens/ending_slide/EndingSlideScreen.hpp"
#include "game/global/game_modes/story/save_game/SaveGameStorage.hpp"
#include "MenuWorld.hpp"
#include "TempDir.hpp"
#include "SaveRecords.hpp"

namespace story_test {

using game::BabyData;
using game::BabyMatchData;
using game::DayData;
using game::OrderTaskData;
using game::SaveGameStorage;
using game::StoryModeController;
using game::StorySaveGame;
using game::MenuScreen;
using menu_test::MenuWorld;
using shell_test::Transitions;
using State = OrderTaskData::State;

// Which baby of a match gets the tag.
enum class Pick { CORRECT, PLANTED, WRONG };

// The baby of that kind in the match: the couple's own, the Order's planted one, or a wrong one
// that is not planted. Null when the match has none of that kind.
inline std::shared_ptr<BabyData> baby_of(const BabyMatchData& match, Pick pick) {
  for (const auto& baby : match.babies_data) {
    const bool planted = baby->order_task == State::COMPLETED;
    if ((pick == Pick::CORRECT && baby->is_correct) || (pick == Pick::PLANTED && planted) ||
        (pick == Pick::WRONG && !baby->is_correct && !planted)) {
      return baby;
    }
  }
  return nullptr;
}

// The menu's world with the story's player folder in `folder`, which may outlive the world, as the
// player's folder outlives a run of the game.
struct StoryWorld : MenuWorld {
  explicit StoryWorld(const testing_support::TempDir& folder) : StoryWorld(folder.path()) {}
  explicit StoryWorld(const std::string& folder) : files(folder) {
    game::ConfigStorage::use_files(files);
    game::ConfigStorage::init_config_file_if_need();
  }

  StoryModeController& story() { return modes->story(); }
  std::optional<StorySaveGame> saved() const { return SaveGameStorage(files).load_game(); }
  void save(const StorySaveGame& record) const { SaveGameStorage(files).save_game(record); }
  std::string save_text() const { return files.load_text(SaveGameStorage::FILE_NAME).value; }

  // A visit to the menu (set up anew), whether Continue was offered there.
  bool menu_offers_continue() {
    start_on(Transitions::MENU_SCREEN);
    return !menu()->find<game::GameButton>(MenuScreen::CONTINUE_BUTTON)->disabled;
  }
  std::shared_ptr<DayData> start_story_from_menu() {
    start_on(Transitions::MENU_SCREEN);
    EXPECT_TRUE(modes->start_story());
    settle();
    return slot();
  }
  std::shared_ptr<DayData> continue_from_menu() {
    start_on(Transitions::MENU_SCREEN);
    EXPECT_TRUE(modes->continue_story());
    settle();
    return slot();
  }
  // Tags one baby in each of the day's matches, chosen by `pick` from the match's index, then
  // Continue on the results: the next day (or the ending).
  std::shared_ptr<DayData> play_day(const std::function<Pick(std::size_t)>& pick) {
    std::shared_ptr<DayData> day = slot();
    for (std::size_t i = 0; i < day->matches.size(); ++i) {
      std::shared_ptr<BabyData> baby = baby_of(*day->matches[i], pick(i));
      EXPECT_NE(baby, nullptr) << "match " << i;
      day->on_choice_made(baby);
    }
    return continue_to_next_day();
  }
  bool ending_shown() const {
    return !setups.empty() && setups.back().kind == game::EndingSlideScreen::KIND;
  }

  eng::UserFiles files;
};

}  // namespace story_test
