/*
 * Maps a story day and the Government's mood to a newly built letter made of translation keys. The
 * two helpers fix the sender type and the usual signature, so the switch mainly chooses wording.
 * No text is translated here.
 */
#include "game/global/game_modes/story/StoryLettersFactory.hpp"

namespace game {

// Sets the Government type and its shared signature; the caller has already picked the keys for
// the mood.
std::shared_ptr<LetterData> StoryLettersFactory::_government(const char* title, const char* message,
                                                             const char* positive, const char* negative) {
  return std::make_shared<LetterData>(LetterData::Type::GOVERNMENT, title, message, positive, negative,
                                      SIGN_GOVERNMENT_GENERIC);
}

std::shared_ptr<LetterData> StoryLettersFactory::_order(const char* title, const char* message, const char* positive,
                                                        const char* negative) {
  return std::make_shared<LetterData>(LetterData::Type::ORDER, title, message, positive, negative,
                                      SIGN_ORDER_GENERIC);
}

// The mood is an argument rather than something remembered, so the caller must work it out from
// its totals before asking for the letter.
std::shared_ptr<LetterData> StoryLettersFactory::create(int day, bool is_positive) const {
  switch (day) {
    case 1:
      // The first day uses the same tutorial letter as the first endless day, whatever the mood.
      return LetterData::tutorial_letter();
    case 2:
      // The title and message are the same in both moods; the mood changes just the two reply
      // arguments.
      return _government("str_letter_2_title", "str_letter_2_message",
                         is_positive ? "str_letter_2_positive_positive" : "",
                         is_positive ? "" : "str_letter_2_negative_negative");
    case 3:
      // Built directly because _order would put the generic signature on it.
      return std::make_shared<LetterData>(LetterData::Type::ORDER, "str_letter_3_title", "str_letter_3_message",
                                          "str_letter_3_positive", "str_letter_3_negative", SIGN_ORDER_FIRST);
    case 4:
      return _government("str_letter_4_title", "str_letter_4_message",
                         is_positive ? "str_letter_4_positive_positive" : "",
                         is_positive ? "" : "str_letter_4_negative_negative");
    case 5:
      return _order("str_letter_5_title", "str_letter_5_message", "str_letter_5_positive", "str_letter_5_negative");
    case 6:
      // A Government letter that ignores the mood, unlike those of days 2, 4, 8 and 10.
      return _government("str_letter_6_title", "str_letter_6_message", "str_letter_6_positive",
                         "str_letter_6_negative");
    case 7:
      return _order("str_letter_7_title", "str_letter_7_message", "str_letter_7_positive", "str_letter_7_negative");
    case 8:
      return _government("str_letter_8_title", "str_letter_8_message",
                         is_positive ? "str_letter_8_positive_positive" : "str_letter_8_negative_positive",
                         is_positive ? "str_letter_8_positive_negative" : "str_letter_8_negative_negative");
    case 9:
      return _order("str_letter_9_title", "str_letter_9_message", "str_letter_9_positive", "str_letter_9_negative");
    case 10:
      return _government("str_letter_10_title",
                         is_positive ? "str_letter_10_message_positive" : "str_letter_10_message_negative",
                         is_positive ? "str_letter_10_positive_positive" : "str_letter_10_negative_positive",
                         is_positive ? "str_letter_10_positive_negative" : "str_letter_10_negative_negative");
    default:
      // Day 0 or day 11, for example, has no letter, so a caller that may pass such a day must
      // handle null.
      return nullptr;
  }
}

}  // namespace game
