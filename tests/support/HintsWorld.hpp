#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/GameElements.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"
#include "GameWorld.hpp"

namespace hints_test {

using game::MatchHintsObject;
using HintType = MatchHintsObject::HintType;
using MatchParams = game::BabyMatchData::MatchParams;

// 0.1 s, the twitch's step, and 0.2 s, the turn's, are whole numbers of these frames.
constexpr double DT = 0.025;
constexpr double EPS = 1e-6;
// Where the book lies on the table in these tests.
constexpr eng::Vec2 BOOK_AT{442, 96};

// The headless game with the language service and one hint book on a plain table.
struct HintsWorld : test_support::GameWorld {
  HintsWorld() {
    language = add_language(std::string(TM_TEST_ASSET_DIR) + "/" + game::TranslationSingleton::TABLE);
    language->set_locale("en");
    auto* table = tree().screen_layer().add<eng::ColorRect>();
    table->size = {1280, 720};
    table->color = {0.91, 0.82, 0.67, 1.0};
    auto node = eng::Layout::factory().create(MatchHintsObject::KIND);
    book = dynamic_cast<MatchHintsObject*>(node.get());
    book->position = BOOK_AT;
    table->add_child(std::move(node));
    harness.step(1, 0.0);
  }

  void run_for(double seconds, double dt = DT) {
    const double until = now() + seconds;
    while (now() < until - EPS) harness.step(1, dt);
  }
  // Frames of the real clock only (while the game is paused).
  void run_frames(int frames) { harness.step(frames, DT); }

  // The middle of the part of a bookmark that sticks out above the stack.
  eng::Vec2 tab(HintType type) {
    const eng::Rect r = book->bookmark(type)->global_rect();
    return {r.pos.x + r.size.x * 0.5, r.pos.y + 14};
  }
  void press(HintType type) { harness.click(tab(type)); }
  // The pointer comes onto a bookmark from empty table.
  void point_at(HintType type) {
    harness.move({40, 40});
    harness.move(tab(type));
  }

  game::TranslationSingleton* language = nullptr;
  MatchHintsObject* book = nullptr;
};

}  // namespace hints_test
