/*
 * Guards two ways of keeping picture memory low. The first test follows the texture cache's load
 * counter across a screen change to learn which pictures were dropped, since a dropped picture has
 * to be loaded again. The second writes painted images to temporary PNG files, decodes them at
 * half size, and compares the result with halving the full image. It then feeds the same decoder
 * input it must turn down with a null result.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/PngHalving.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace {

// Three different files, so that every load counted can be put down to one picture.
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
  // Returns a factory, not a screen: change_screen calls it to build the node. The lambda keeps
  // only the pointer, which stays valid because the paths are string literals.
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
  // Taken after the read-ahead, so that the one further load expected below belongs to KEPT alone.
  const int read = cache.loads();
  tree.change_screen(screen_showing(KEPT));
  harness.step(3);
  const int after_change = cache.loads();
  EXPECT_EQ(after_change, read + 1);
  // Pictures still held are asked for first and must leave the counter alone. SHOWN comes last
  // because its request is the one that raises it.
  cache.get(AHEAD);
  cache.get(KEPT);
  EXPECT_EQ(cache.loads(), after_change);
  cache.get(SHOWN);
  EXPECT_EQ(cache.loads(), after_change + 1);
}

// A picture halved as it decodes has the very pixels of one decoded whole and then halved, edges
// of alpha included; what it cannot halve so (an odd size, a damaged or cut file, no PNG at all)
// it leaves to the whole decode.
TEST(PictureMemory, HalvingWhileDecodingGivesThePixelsOfHalvingAfter) {
  testing_support::TempDir dir;
  const auto bytes_of = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const auto painted = [](int w, int h, bool see_through) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Alpha wraps round to make sharp edges: along row 0 it climbs to 222 at x = 6 and falls
        // to 3 at x = 7. Averaging across such a jump shows whether colour is weighted by alpha in
        // the same way on both paths.
        const std::uint32_t alpha = see_through ? static_cast<std::uint32_t>((x * 37 + y * 11) % 256) : 255u;
        // Red sits in the top byte and alpha in the lowest, so the opaque pixel at (1, 0) is
        // 0x070001ff. Each channel is reduced modulo 256 to keep it out of its neighbour's bits.
        image.set_pixel(x, y, (static_cast<std::uint32_t>(x * 7 % 256) << 24) | (static_cast<std::uint32_t>(y * 5 % 256) << 16) |
                                  (static_cast<std::uint32_t>((x ^ y) % 256) << 8) | alpha);
      }
    }
    return image;
  };
  struct Case {
    const char* what;
    int width, height;
    bool see_through;
  };
  for (const Case& c : {Case{"opaque", 64, 32, false}, Case{"see-through", 40, 26, true}, Case{"one pair of rows", 2, 2, true}}) {
    const eng::Image whole = painted(c.width, c.height, c.see_through);
    const std::string file = dir.file(std::string(c.what) + ".png");
    ASSERT_TRUE(whole.save_png(file)) << c.what;
    const std::vector<unsigned char> bytes = bytes_of(file);
    // The surface belongs to the caller, who frees it once an Image has been made from it.
    SDL_Surface* halved = eng::PngHalving::decode(bytes.data(), bytes.size());
    ASSERT_NE(halved, nullptr) << c.what;
    const eng::Image got = eng::Image::from_surface(halved);
    SDL_FreeSurface(halved);
    // With a tolerance of 0, a difference of a single step in one channel counts as a failure.
    const eng::Image::Difference d = eng::Image::compare(got, eng::Image::halve(whole), 0);
    EXPECT_TRUE(d.same_size) << c.what;
    EXPECT_EQ(d.pixels_over, 0) << c.what;
  }

  // Only the width is odd here; the height of 4 could be halved.
  ASSERT_TRUE(painted(5, 4, true).save_png(dir.file("odd.png")));
  const std::vector<unsigned char> odd = bytes_of(dir.file("odd.png"));
  ASSERT_TRUE(painted(64, 64, true).save_png(dir.file("cut.png")));
  std::vector<unsigned char> cut = bytes_of(dir.file("cut.png"));
  // The first half keeps the header intact, so the decoder finds out about the damage only after
  // it has begun on the pixels.
  cut.resize(cut.size() / 2);
  const std::vector<unsigned char> noise = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                            0xff, 0xff, 0xff, 0xff, 0, 0, 0, 2, 8, 6, 0, 0, 0, 1, 2, 3, 4, 5, 6};
  for (const auto& [what, bytes] : {std::pair{"an odd width", odd}, std::pair{"a file cut in half", cut},
                                    std::pair{"a header of noise", noise}, std::pair{"no bytes", std::vector<unsigned char>()}}) {
    // For the empty vector data() may be null, so the decoder has to cope with a null pointer and
    // a size of 0.
    EXPECT_EQ(eng::PngHalving::decode(bytes.data(), bytes.size()), nullptr) << what;
  }
}

}  // namespace
