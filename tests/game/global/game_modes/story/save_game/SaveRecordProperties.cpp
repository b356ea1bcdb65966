/*
 * Puts one byte string through the story save reader and, if a record comes out, through the
 * writer and the reader again, and returns a sentence for the first rule that breaks. The checks
 * run from the raw text to the record's values to the round trip.
 */
#include "SaveRecordProperties.hpp"

#include <optional>

#include "game/global/game_modes/story/save_game/StorySaveGame.hpp"

namespace testing_support {

namespace {

bool is_state(game::OrderTaskData::State state) {
  const int value = static_cast<int>(state);
  return value >= 0 && value <= 2;
}

}  // namespace

std::string broken_save_record_property(std::string_view bytes) {
  using game::StorySaveGame;
  const std::optional<StorySaveGame> record = StorySaveGame::from_text(bytes);
  // A refused text breaks no rule here.
  if (!record) return "";

  if (bytes.size() > StorySaveGame::MAX_BYTES) return "a text longer than a save was read";
  std::string_view body = bytes;
  // The byte order mark is optional before the tag, but it has counted towards the size limit
  // above.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  if (body.substr(0, std::string_view(StorySaveGame::TAG).size()) != StorySaveGame::TAG) {
    return "a text without the tag was read";
  }
  if (record->day < 0) return "a negative day was read";
  for (int total : {record->total_matched, record->total_missed}) {
    if (total < 0 || total > StorySaveGame::MAX_TOTAL) return "a total out of range was read";
  }
  for (auto state : {record->order_task_1, record->order_task_2, record->order_task_3, record->order_task_4}) {
    if (!is_state(state)) return "a task state other than 0, 1 or 2 was read";
  }
  const std::string written = record->to_text();
  if (written.size() > StorySaveGame::MAX_BYTES) return "a record was written longer than a save can be";
  const std::optional<StorySaveGame> again = StorySaveGame::from_text(written);
  if (!again) return "a record that was read does not read once written back";
  // Records are compared, not texts: the writer may spell the same values differently from the
  // input.
  if (!(*again == *record)) return "a record written back reads differently";
  return "";
}

}  // namespace testing_support
