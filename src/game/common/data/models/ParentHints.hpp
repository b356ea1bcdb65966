#pragma once

#include <array>
#include <memory>

namespace game {

// An optional hint that comes with the parents; generation sets at most one of the two.
class ParentHints {
 public:
  enum class FavoriteColor : int { NONE = 0, BEIGE = 1, GREEN = 2, BLUE = 3, PINK = 4 };
  // Differs in value from HumanParams::Gender (FEMALE is 1 here): convert by member, never by number.
  enum class GenderHint : int { NONE = 0, FEMALE = 1, MALE = 2 };

  // The values a real hint can take; the clothes of babies come from this list too.
  static constexpr std::array<FavoriteColor, 4> ACTUAL_FAVORITE_COLORS{
      FavoriteColor::BEIGE, FavoriteColor::GREEN, FavoriteColor::BLUE, FavoriteColor::PINK};
  static constexpr std::array<GenderHint, 2> ACTUAL_GENDERS{GenderHint::FEMALE, GenderHint::MALE};

  ParentHints() = default;

  static std::shared_ptr<ParentHints> create(FavoriteColor favorite_color_hint,
                                             GenderHint gender_hint);

  // The correct baby wears this colour.
  FavoriteColor favorite_color_hint = FavoriteColor::NONE;
  // The correct baby has this gender.
  GenderHint gender_hint = GenderHint::NONE;
};

}  // namespace game
