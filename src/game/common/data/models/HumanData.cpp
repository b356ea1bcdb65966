/*
 * Builds a person record on the heap and copies each argument into the field of the same name.
 * Nothing is checked or clamped here, so an out-of-range height or a null blood pointer is stored
 * as given.
 */
#include "game/common/data/models/HumanData.hpp"

#include <utility>

namespace game {

std::shared_ptr<HumanData> HumanData::create(std::string name, int height, double weight,
                                             HumanParams::Gender gender,
                                             HumanParams::EyeColor eye_color,
                                             HumanParams::HairColor hair_color,
                                             HumanParams::SkinColor skin_color,
                                             std::shared_ptr<HumanParams::Blood> blood,
                                             bool has_freckles) {
  auto person = std::make_shared<HumanData>();
  person->name = std::move(name);
  person->height = height;
  person->weight = weight;
  person->gender = gender;
  person->eye_color = eye_color;
  person->hair_color = hair_color;
  person->skin_color = skin_color;
  // Only the pointer is moved: a caller that keeps its own copy shares the same blood object.
  person->blood = std::move(blood);
  person->has_freckles = has_freckles;
  return person;
}

}  // namespace game
