#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/TestAssets.hpp"

namespace {

constexpr const char* SHOWN = "common/widgets/settings_menu/img_toggle_off.png";
constexpr const char* AHEAD = "common/widgets/settings_menu/popup/img_close.png";
constexpr const char* KEPT = "common/widgets/settings_menu/img_toggle_on.png";

// Pictures only a replaced screen showed leave memory with it; those read ahead for a screen to
// come, and those the new screen shows, stay.
TEST(PictureMemory, AReplacedScreenTakesItsOwnPicturesAlong) {
  test_support::use_test_assets();
  eng::Headless harness;
  eng::SceneTree& tree = harness.tree();
  eng::TextureCache& cache = harness.app().graphics().textures();
  const auto screen_showing = [](const char* picture) {
    return [picture] {
      auto screen = std::make_unique<eng::Node>();
      screen->add<eng::TextureRect>()->set_texture(picture);
      return screen;
    };
  };
  tree.change_screen(screen_showing(SHOWN));
  harness.step(2);
  cache.read_ahead(AHEAD);
  const int read = cache.loads();
  tree.change_screen(screen_showing(KEPT));
  harness.step(3);
  const int after_change = cache.loads();
  EXPECT_EQ(after_change, read + 1);
  cache.get(AHEAD);
  cache.get(KEPT);
  EXPECT_EQ(cache.loads(), after_change);
  cache.get(SHOWN);
  EXPECT_EQ(cache.loads(), after_change + 1);
}

}  // namespace
