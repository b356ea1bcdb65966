/*
 * Assembles a shared match record from parents, babies, traits and hints, moving the lists in
 * instead of copying them.
 */
#include "game/common/data/models/BabyMatchData.hpp"

#include <utility>

namespace game {

std::shared_ptr<BabyMatchData> BabyMatchData::create(std::shared_ptr<HumanData> mother,
                                                     std::shared_ptr<HumanData> father,
                                                     std::vector<std::shared_ptr<BabyData>> babies,
                                                     std::vector<MatchParams> match_params,
                                                     std::shared_ptr<ParentHints> parent_hints) {
  // The parts are stored unchecked, so having exactly one correct baby is up to the caller. The
  // looks stay empty here.
  auto match = std::make_shared<BabyMatchData>();
  match->mother_data = std::move(mother);
  match->father_data = std::move(father);
  match->babies_data = std::move(babies);
  match->match_params = std::move(match_params);
  match->parent_hints = std::move(parent_hints);
  return match;
}

}  // namespace game
