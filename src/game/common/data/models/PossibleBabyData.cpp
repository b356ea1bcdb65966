/*
 * Counts the traits that can tell babies apart, from the sizes of the sets of possible values.
 */
#include "game/common/data/models/PossibleBabyData.hpp"

namespace game {

bool PossibleBabyData::is_rh_reliable() const { return correct_blood_rhs.size() == 1; }

bool PossibleBabyData::is_freckles_reliable() const { return correct_freckles.size() == 1; }

int PossibleBabyData::get_size() const {
  int size = 0;
  size += correct_eyes.empty() ? 0 : 1;
  size += correct_hairs.empty() ? 0 : 1;
  size += correct_skins.empty() ? 0 : 1;
  size += correct_blood_types.empty() ? 0 : 1;
  // Rh has two values, so a set holding both rules nothing out and adds 0.
  size += is_rh_reliable() ? 1 : 0;
  size += is_freckles_reliable() ? 1 : 0;
  return size;
}

}  // namespace game
