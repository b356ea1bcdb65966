/*
 * Builds a story save record in memory from a day, two match totals and up to four order task
 * states, handing it back by value.
 */
#pragma once

#include "game/global/game_modes/story/save_game/StorySaveGame.hpp"

namespace story_test {

// A record of this game's version with the given progress.
inline game::StorySaveGame save_of(int day, int matched, int missed,
                                   game::OrderTaskData::State t1 = game::OrderTaskData::State::NONE,
                                   game::OrderTaskData::State t2 = game::OrderTaskData::State::NONE,
                                   game::OrderTaskData::State t3 = game::OrderTaskData::State::NONE,
                                   game::OrderTaskData::State t4 = game::OrderTaskData::State::NONE) {
  // Fields not assigned below keep what default construction gives them.
  game::StorySaveGame record;
  record.day = day;
  record.total_matched = matched;
  record.total_missed = missed;
  // Task states go by position: setting only the third means passing NONE for the first two.
  record.order_task_1 = t1;
  record.order_task_2 = t2;
  record.order_task_3 = t3;
  record.order_task_4 = t4;
  return record;
}

}  // namespace story_test
