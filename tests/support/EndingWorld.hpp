#pragma once

#include <memory>
#include <string>

#include "engine/render/Assets.hpp"
#include "engine/ui/Control.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/ending_slide/EndingSlideScreen.hpp"
#include "ShellWorld.hpp"

namespace ending_test {

using game::EndingSlideScreen;
using Endings = game::StoryModeController::Endings;
using shell_test::Transitions;

// The shell with the language service, the real ending screen, and a menu that only notes its
// set-ups. The ending slot is put back as the program starts with it.
struct EndingWorld : shell_test::ShellWorld {
  explicit EndingWorld(const char* locale = "en") : shell_test::ShellWorld({Transitions::MENU_SCREEN}) {
    language = tree().root().add_child(std::make_unique<game::TranslationSingleton>(
        eng::Assets::path(game::TranslationSingleton::TABLE)));
    language->set_locale(locale);
  }
  ~EndingWorld() { EndingSlideScreen::ending = Endings::COLLAPSE; }

  // Puts the ending screen up for `which`, as the story leaves it.
  EndingSlideScreen* show(Endings which) {
    EndingSlideScreen::ending = which;
    start_on(EndingSlideScreen::KIND);
    run_until(now() + 0.1);
    return dynamic_cast<EndingSlideScreen*>(tree().current_screen());
  }
  static eng::Vec2 centre(const eng::Control& c) { return c.global_rect().pos + c.global_rect().size * 0.5; }

  game::TranslationSingleton* language = nullptr;
};

}  // namespace ending_test
