/*
 * Fills a letter from translation keys taken by value and moved into place, and builds the first
 * day's letter from fixed keys.
 */
#include "game/common/data/models/LetterData.hpp"

#include <utility>

namespace game {

LetterData::LetterData(Type type, std::string title, std::string description, std::string positive,
                       std::string negative, std::string postscript)
    : title(std::move(title)),
      description(std::move(description)),
      postscript(std::move(postscript)),
      type(type),
      positive(std::move(positive)),
      negative(std::move(negative)) {}

// Each call makes a separate object, so changing one returned letter leaves the others as they
// were.
std::shared_ptr<LetterData> LetterData::tutorial_letter() {
  return std::make_shared<LetterData>(Type::GOVERNMENT, "str_letter_tutorial_title",
                                      "str_letter_tutorial_description",
                                      "str_letter_tutorial_positive",
                                      "str_letter_tutorial_negative", "str_letter_tutorial_sign");
}

}  // namespace game
