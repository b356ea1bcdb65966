/*
 * Builds the shared test world: assets first, then settings, element kinds and the sound service,
 * which joins the tree's root. The language service is left to the worlds that ask for it.
 */
#include "support/GameWorld.hpp"

#include <memory>

#include "engine/platform/UserFiles.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "support/TestAssets.hpp"

namespace test_support {

GameWorld::GameWorld() : mixer(TM_TEST_ASSET_DIR) {
  use_test_assets();
  // The storage is pointed at the temporary folder before the config file is initialised, so a
  // test's settings land there.
  game::ConfigStorage::use_files(eng::UserFiles(settings_dir.path()));
  game::ConfigStorage::init_config_file_if_need();
  game::GameElements::register_kinds(eng::Layout::factory());
  sound = tree().root().add_child(std::make_unique<game::SoundSingleton>(mixer));
}

game::TranslationSingleton* GameWorld::add_language() {
  return add_language(eng::Assets::path(game::TranslationSingleton::TABLE));
}

game::TranslationSingleton* GameWorld::add_language(const std::string& table) {
  return tree().root().add_child(std::make_unique<game::TranslationSingleton>(table));
}

}  // namespace test_support
