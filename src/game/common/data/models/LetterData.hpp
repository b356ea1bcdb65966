#pragma once

#include <memory>
#include <string>

namespace game {

// The letter that opens a day. Every text is a translation key; an empty one hides that line.
class LetterData {
 public:
  // The sender: the Government writes blue letters, the Order red ones.
  enum class Type : int { GOVERNMENT = 0, ORDER = 1 };

  // Note the argument order differs from the field order.
  LetterData(Type type, std::string title, std::string description, std::string positive,
             std::string negative, std::string postscript);

  // A new letter of the first day, in both modes.
  static std::shared_ptr<LetterData> tutorial_letter();

  std::string title;
  std::string description;
  // The signature line.
  std::string postscript;
  Type type;
  std::string positive;
  std::string negative;
};

}  // namespace game
