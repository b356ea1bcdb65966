#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextureButton.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "support/SettingsWorld.hpp"

namespace settings_test {
namespace {

// The overlay over the ward as a player sees it, half-way (the card on its way down) and open,
// in both languages, plus the card alone with its switches under the pointer.
TEST(SettingsGallery, OverlayHalfOpenAndOpenInBothLanguages) {
  for (const char* locale : {"en", "ru"}) {
    SCOPED_TRACE(locale);
    OverlayWorld world;
    world.language->set_locale(locale);
    auto gear = eng::Layout::factory().create(game::SettingsButtonObject::KIND);
    gear->position = {1160, 24};
    world.screen->add_child(std::move(gear));
    const double t0 = world.real_now();
    world.overlay->appear();
    world.run_real_until(t0 + 0.5);
    world.shot(std::string("overlay_dimmed_") + locale + ".png");
    world.run_real_until(t0 + 0.9);
    world.shot(std::string("overlay_half_open_") + locale + ".png");
    world.run_real_until(t0 + 1.0);
    ASSERT_EQ(world.overlay->state(), SettingsOverlayObject::State::OPEN);
    world.shot(std::string("overlay_open_") + locale + ".png");
    // Music off, the pointer over the effects switch.
    world.click(world.part<eng::ToggleButton>(world.menu(), SettingsMenuObject::MUSIC_TOGGLE));
    world.harness.move(world.centre(world.part<eng::Control>(world.menu(), SettingsMenuObject::EFFECTS_TOGGLE)));
    world.harness.step(1, 0.0);
    world.shot(std::string("overlay_music_off_hover_") + locale + ".png");
  }
}

}  // namespace
}  // namespace settings_test
