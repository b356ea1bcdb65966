#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/data/models/OrderTaskData.hpp"

namespace game {

// The story's progress after its last finished day, as the save file holds it: a tag line that
// names the record, then one "name=value" line per field, every value a whole number. Nothing in
// the file names code or a type to build; the reader only ever fills these fields.
class StorySaveGame {
 public:
  static constexpr int VERSION = 1;
  static constexpr const char* TAG = "tallowmere-story-save";
  // A record is a few hundred bytes; anything much larger is not one.
  static constexpr std::size_t MAX_BYTES = 4096;
  // Far beyond what any number of days can add up to, and far from the end of int, so adding a
  // day's counts can never overflow.
  static constexpr int MAX_TOTAL = 1000000;

  static constexpr const char* KEY_VERSION = "version";
  static constexpr const char* KEY_DAY = "day";
  static constexpr const char* KEY_TOTAL_MATCHED = "total_matched";
  static constexpr const char* KEY_TOTAL_MISSED = "total_missed";
  static constexpr const char* KEY_ORDER_TASKS[4] = {"order_task_1", "order_task_2", "order_task_3",
                                                     "order_task_4"};

  int version = VERSION;
  // The last finished story day.
  int day = 0;
  // Correct choices over all finished days.
  int total_matched = 0;
  // Wrong choices plus unresolved matches over all finished days.
  int total_missed = 0;
  // The Order's tasks of days 3, 5, 7 and 9.
  OrderTaskData::State order_task_1 = OrderTaskData::State::NONE;
  OrderTaskData::State order_task_2 = OrderTaskData::State::NONE;
  OrderTaskData::State order_task_3 = OrderTaskData::State::NONE;
  OrderTaskData::State order_task_4 = OrderTaskData::State::NONE;

  // The file's text: the tag, then every field by name.
  std::string to_text() const;
  // The record the text holds, or none when it is not a story save record: no tag on its first
  // line, a line that is not "name=integer", a field given twice, a negative day, a total below 0
  // or above MAX_TOTAL, a task state other than 0, 1 or 2, or more than MAX_BYTES. A field the
  // text lacks keeps its default; a name it does not know (a later version's field) is passed
  // over, its value still a whole number. Any version is taken as it stands.
  static std::optional<StorySaveGame> from_text(std::string_view text);

  // The same progress, whatever the version each record was written with.
  bool same_progress(const StorySaveGame& other) const;
  bool operator==(const StorySaveGame& other) const = default;
};

}  // namespace game
