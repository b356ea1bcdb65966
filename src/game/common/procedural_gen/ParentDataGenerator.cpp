/*
 * Draws one parent trait by trait and packs the results into a HumanData, with later draws using
 * earlier ones: weight needs the height, and freckles need the hair colour.
 */
#include "game/common/procedural_gen/ParentDataGenerator.hpp"

#include <utility>

namespace game {

ParentDataGenerator::ParentDataGenerator(
    std::shared_ptr<eng::Rng> rng, std::shared_ptr<CommonParamsGenerator> common_params_generator)
    : _rng(std::move(rng)), _common_params_generator(std::move(common_params_generator)) {}

std::shared_ptr<HumanData> ParentDataGenerator::generate_parent(HumanParams::Gender gender,
                                                                std::optional<std::string> name) {
  // The order of the draws below is the order the sources are consumed in; keep it.
  CommonParamsGenerator& common = *_common_params_generator;
  // A given name skips the name draws, so from the same state of the sources the traits that
  // follow can differ from those of a parent whose name is generated.
  std::string parent_name = name ? std::move(*name) : common.generate_name(gender);
  const HumanParams::HairColor hair = common.generate_random_hair_color();
  const int height = common.generate_parent_height(gender);
  const double weight = common.generate_parent_weight(gender, height);
  const HumanParams::EyeColor eyes = common.generate_random_eye_color();
  const HumanParams::SkinColor skin = eng::GlobalRandom::pick(HumanParams::SKIN_COLORS);
  auto blood = common.random_blood();
  // How many of this parent's own parents had freckles.
  const auto freckled_parents = static_cast<int>(_rng->randi_range(0, 2));
  // Only the drawn value is kept. A count of 2 means freckles for certain, while 0 allows them
  // only with red hair, on a coin flip.
  const bool freckles = common.calculate_freckles(hair, freckled_parents).actual;
  return HumanData::create(std::move(parent_name), height, weight, gender, eyes, hair, skin,
                           std::move(blood), freckles);
}

}  // namespace game
