// Where the element benchmarks set their element down: the game's baked assets and fonts, player
// files in a folder of the benchmark's own, the game's element kinds and its translations, and a
// plain table colour under it all, in the headless harness's software renderer.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"

namespace bench_scene {

class TableScene {
 public:
  // `name` names the benchmark's folder of player files under the system's temporary folder.
  explicit TableScene(const std::string& name) : _files(name) {}

  // False, with the benchmark marked skipped, when there is no renderer to draw with.
  bool ready(benchmark::State& state) {
    if (!harness.ok()) {
      state.SkipWithError("no renderer");
      return false;
    }
    game::GameElements::register_kinds(eng::Layout::factory());
    eng::Node& root = harness.tree().root();
    root.add_child(std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
    auto* table = root.add<eng::ColorRect>();
    table->size = {1280, 720};
    table->color = eng::Color::rgb(0xE8D1AC);
    return true;
  }
  eng::Node& root() { return harness.tree().root(); }

 private:
  // Ready before the harness: the window and the services it makes read them.
  struct GameFiles {
    explicit GameFiles(const std::string& name) {
      eng::Assets::set_root(TM_BENCH_ASSET_DIR);
      eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
      const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
      std::filesystem::create_directories(folder);
      game::ConfigStorage::use_files(eng::UserFiles(folder.string()));
    }
  };
  GameFiles _files;

 public:
  eng::Headless harness;
};

}  // namespace bench_scene
