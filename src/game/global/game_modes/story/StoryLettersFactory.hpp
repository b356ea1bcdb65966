#pragma once

#include <memory>

#include "game/common/data/models/LetterData.hpp"

namespace game {

// The letters that open the story's ten days. Whether the Government is pleased changes the
// wording of its letters on days 2, 4, 8 and 10; the Order writes the same whatever the player's
// record. Holds no state: every call gives a new letter.
class StoryLettersFactory {
 public:
  // The signatures of the two senders' letters (translation keys).
  static constexpr const char* SIGN_GOVERNMENT_GENERIC = "str_letter_sign_government";
  static constexpr const char* SIGN_ORDER_GENERIC = "str_letter_sign_order";
  // The Order's first letter is signed by a hand of its own.
  static constexpr const char* SIGN_ORDER_FIRST = "str_letter_3_sign";

  // The letter of story day `day` (1 to 10) with the Government pleased or not; null for any other
  // day.
  std::shared_ptr<LetterData> create(int day, bool is_positive) const;

 private:
  static std::shared_ptr<LetterData> _government(const char* title, const char* message, const char* positive,
                                                 const char* negative);
  static std::shared_ptr<LetterData> _order(const char* title, const char* message, const char* positive,
                                            const char* negative);
};

}  // namespace game
