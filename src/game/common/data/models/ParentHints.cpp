/*
 * Builds a hint record from two independent values; a caller that wants a single hint passes NONE
 * for the other.
 */
#include "game/common/data/models/ParentHints.hpp"

namespace game {

std::shared_ptr<ParentHints> ParentHints::create(FavoriteColor favorite_color_hint,
                                                 GenderHint gender_hint) {
  auto hints = std::make_shared<ParentHints>();
  hints->favorite_color_hint = favorite_color_hint;
  hints->gender_hint = gender_hint;
  return hints;
}

}  // namespace game
