#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointLight.hpp"
#include "engine/ui/Polygon.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/TestAssets.hpp"

namespace {

constexpr const char* TOGGLE_OFF = "common/widgets/settings_menu/img_toggle_off.png";
constexpr const char* CLOSE = "common/widgets/settings_menu/popup/img_close.png";

// What the window shows now, read without drawing anything.
eng::Image shown(eng::App& app) {
  int w = 0, h = 0;
  app.window().output_size(w, h);
  eng::Image image(w, h);
  SDL_Renderer* renderer = app.window().sdl_renderer();
  SDL_RenderSetClipRect(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4) != 0) return {};
  return image;
}

long long drawn_pixels(const eng::App& app) {
  long long pixels = 0;
  for (const SDL_Rect& r : app.last_drawn()) pixels += static_cast<long long>(r.w) * r.h;
  return pixels;
}

// A still table of everything that draws differently when cut: a stretched picture, turned ones
// (one stretched too), a light added twice over, text, a polygon; and a small half-clear dot.
struct Scene {
  explicit Scene(int width, int height) : harness(width, height) {
    eng::Node& root = harness.tree().root();
    harness.app().clear_color = {0.2f, 0.25f, 0.3f, 1};
    stretched = root.add<eng::TextureRect>();
    stretched->position = {100, 100};
    stretched->size = {333, 157};
    stretched->set_texture(TOGGLE_OFF);
    turned = root.add<eng::TextureRect>();
    turned->position = {520, 110};
    turned->size = {64, 64};
    turned->pivot = {32, 32};
    turned->rotation = 30;
    turned->set_texture(CLOSE);
    turned_stretched = root.add<eng::TextureRect>();
    turned_stretched->position = {650, 140};
    turned_stretched->size = {171, 83};
    turned_stretched->rotation = -17;
    turned_stretched->set_texture(TOGGLE_OFF);
    auto* label = root.add<eng::Label>();
    label->position = {100, 320};
    label->size = {500, 60};
    label->text = "Day 3 of the ward";
    auto* polygon = root.add<eng::Polygon>();
    polygon->points = {{700, 330}, {900, 360}, {820, 480}, {760, 420}};
    polygon->color = {0.9f, 0.6f, 0.2f, 0.7f};
    light = root.add<eng::PointLight>();
    light->position = {300, 200};
    light->texture_scale = 1.5;
    light->energy = 1.7;
    light->color = {1.0f, 0.9f, 0.6f, 1};
    dot = root.add<eng::ColorRect>();
    dot->size = {13, 11};
    dot->position = {90, 95};
    dot->color = {0.9f, 0.1f, 0.4f, 0.6f};
    harness.step(2);
  }

  eng::Headless harness;
  eng::TextureRect* stretched = nullptr;
  eng::TextureRect* turned = nullptr;
  eng::TextureRect* turned_stretched = nullptr;
  eng::PointLight* light = nullptr;
  eng::ColorRect* dot = nullptr;
};

// A frame that redraws only what changed shows the very pixels a whole redraw of it would, in
// every frame of a short walk of one moving thing.
TEST(PartialRedraw, ShowsWhatAWholeRedrawShows) {
  test_support::use_test_assets();
  struct Case {
    const char* what;
    int width, height;
    std::function<void(Scene&, int)> move;
  };
  const Case cases[] = {
      {"a dot across the edges of a stretched picture", 1280, 720,
       [](Scene& s, int i) { s.dot->position = {90.0 + 7.3 * i, 95.0 + 4.1 * i}; }},
      {"a dot through the light", 1280, 720, [](Scene& s, int i) { s.dot->position = {250.0 + 5.7 * i, 190.0}; }},
      {"a dot over turned pictures", 1280, 720, [](Scene& s, int i) { s.dot->position = {505.0 + 11.1 * i, 150.0}; }},
      {"a picture turning", 1280, 720, [](Scene& s, int i) { s.turned->rotation = 30.0 + 7.0 * i; }},
      {"a stretched picture turning", 1280, 720,
       [](Scene& s, int i) { s.turned_stretched->rotation = -17.0 + 3.5 * i; }},
      {"the light moving over the pictures", 1280, 720,
       [](Scene& s, int i) { s.light->position = {300.0 + 9.5 * i, 200.0 - 2.5 * i}; }},
      {"a dot in a letterboxed window", 1600, 1000,
       [](Scene& s, int i) { s.dot->position = {90.0 + 7.3 * i, 95.0 + 4.1 * i}; }},
      {"a dot over the bars' edge", 1200, 600, [](Scene& s, int i) { s.dot->position = {-6.0 + 1.5 * i, 300.0}; }},
  };
  for (const Case& c : cases) {
    Scene scene(c.width, c.height);
    ASSERT_TRUE(scene.harness.ok());
    eng::App& app = scene.harness.app();
    int w = 0, h = 0;
    app.window().output_size(w, h);
    for (int i = 1; i <= 8; ++i) {
      // Reading a whole redraw back leaves the screen's content unknown: a whole frame first.
      c.move(scene, 2 * i - 1);
      scene.harness.step(1);
      c.move(scene, 2 * i);
      scene.harness.step(1);
      ASSERT_FALSE(app.last_drawn().empty()) << c.what;
      ASSERT_LT(2 * drawn_pixels(app), static_cast<long long>(w) * h) << c.what << ": drawn whole";
      const eng::Image part = shown(app);
      const eng::Image whole = scene.harness.frame();
      const eng::Image::Difference d = eng::Image::compare(part, whole, 0);
      ASSERT_TRUE(d.same_size) << c.what;
      EXPECT_EQ(d.pixels_over, 0) << c.what << ", frame " << i;
    }
  }
}

// Draw lists played on a plain surface: the first list whole, then the second only inside the
// damage between them, against the second played whole.
class DamageTest : public ::testing::Test {
 protected:
  static constexpr int W = 200, H = 120;
  using Build = std::function<void(eng::DrawList&)>;

  struct Target {
    Target() {
      surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
      renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Target() {
      if (renderer) SDL_DestroyRenderer(renderer);
      if (surface) SDL_FreeSurface(surface);
    }
    std::vector<std::uint8_t> pixels() {
      SDL_RenderFlush(renderer);
      const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
      return {p, p + static_cast<std::size_t>(surface->pitch) * H};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
  };

  static void base(eng::DrawList& list) {
    list.clip(nullptr);
    list.clear_to({10, 20, 30, 255});
  }
  static void rect(eng::DrawList& list, float x, float y, float w, float h, SDL_Color c) {
    const SDL_FRect r{x, y, w, h};
    list.fill_rects(&r, 1, c, SDL_BLENDMODE_BLEND);
  }
};

TEST_F(DamageTest, PixelsOutsideTheDamageAreTheSame) {
  const SDL_Rect left{0, 0, 90, 120}, right{110, 0, 90, 120}, inner{20, 20, 60, 60}, inner_cut{30, 30, 20, 40};
  const SDL_Color red{200, 30, 30, 160}, blue{30, 30, 200, 255};
  const SDL_Color green{30, 200, 30, 200};
  // Where a case's unchanged calls lie: no rectangle may reach into it.
  const SDL_Rect middle_kept{95, 40, 20, 40}, bottom_kept{60, 90, 30, 20}, corner_kept{10, 45, 80, 60};
  struct Case {
    const char* what;
    Build before, after;
    SDL_Rect kept = {0, 0, 0, 0};
  };
  const Case cases[] = {
      {"a rect moved, the rest the same",
       [&](eng::DrawList& l) {
         rect(l, 10, 10, 20, 20, red);
         rect(l, 100, 50, 30, 30, blue);
       },
       [&](eng::DrawList& l) {
         rect(l, 14, 12, 20, 20, red);
         rect(l, 100, 50, 30, 30, blue);
       }},
      {"the same calls under a moved clip",
       [&](eng::DrawList& l) {
         l.clip(&left);
         rect(l, 0, 40, 200, 20, red);
         l.clip(nullptr);
         rect(l, 5, 5, 4, 4, blue);
       },
       [&](eng::DrawList& l) {
         l.clip(&right);
         rect(l, 0, 40, 200, 20, red);
         l.clip(nullptr);
         rect(l, 5, 5, 4, 4, blue);
       }},
      {"a clip cut smaller over the same calls",
       [&](eng::DrawList& l) {
         l.clip(&inner);
         rect(l, 0, 0, 200, 120, red);
       },
       [&](eng::DrawList& l) {
         l.clip(&inner_cut);
         rect(l, 0, 0, 200, 120, red);
       }},
      {"a call put in the middle, the calls after it kept elsewhere",
       [&](eng::DrawList& l) {
         rect(l, 10, 10, 20, 20, red);
         rect(l, 150, 80, 30, 30, blue);
       },
       [&](eng::DrawList& l) {
         rect(l, 10, 10, 20, 20, red);
         rect(l, 60, 60, 8, 8, blue);
         rect(l, 150, 80, 30, 30, blue);
       }},
      {"the same count of rects in other places",
       [&](eng::DrawList& l) {
         const SDL_FRect rs[2] = {{10, 10, 5, 5}, {40, 40, 5, 5}};
         l.fill_rects(rs, 2, red, SDL_BLENDMODE_NONE);
       },
       [&](eng::DrawList& l) {
         const SDL_FRect rs[2] = {{10, 10, 5, 5}, {160, 90, 5, 5}};
         l.fill_rects(rs, 2, red, SDL_BLENDMODE_NONE);
       }},
      {"a triangle moved",
       [&](eng::DrawList& l) {
         const float xy[6] = {20, 20, 60, 25, 30, 70};
         const int ix[3] = {0, 1, 2};
         l.fill_triangles(xy, 3, ix, 3, red, SDL_BLENDMODE_BLEND);
       },
       [&](eng::DrawList& l) {
         const float xy[6] = {120, 20, 160, 25, 130, 70};
         const int ix[3] = {0, 1, 2};
         l.fill_triangles(xy, 3, ix, 3, red, SDL_BLENDMODE_BLEND);
       }},
      // A card slides at the top and a cot sinks at the bottom; what is drawn between them stays.
      {"two calls changed around the same calls between them",
       [&](eng::DrawList& l) {
         rect(l, 10, 5, 60, 20, red);
         rect(l, 95, 40, 20, 40, green);
         rect(l, 60, 90, 30, 20, blue);
         rect(l, 150, 90, 30, 20, red);
       },
       [&](eng::DrawList& l) {
         rect(l, 10, 2, 60, 20, red);
         rect(l, 95, 40, 20, 40, green);
         rect(l, 60, 90, 30, 20, blue);
         rect(l, 150, 96, 30, 20, red);
       },
       middle_kept},
      {"a call gone and one come between the same calls",
       [&](eng::DrawList& l) {
         rect(l, 10, 5, 30, 20, red);
         rect(l, 95, 40, 20, 40, green);
         rect(l, 60, 90, 30, 20, blue);
       },
       [&](eng::DrawList& l) {
         rect(l, 95, 40, 20, 40, green);
         rect(l, 160, 10, 20, 20, red);
         rect(l, 60, 90, 30, 20, blue);
       },
       middle_kept},
      // The box around both would take in the corner neither reaches.
      {"a change reaching into the corner of another",
       [&](eng::DrawList& l) {
         rect(l, 10, 10, 120, 20, red);
         rect(l, 110, 25, 80, 90, blue);
       },
       [&](eng::DrawList& l) {
         rect(l, 12, 10, 120, 20, red);
         rect(l, 110, 28, 80, 90, blue);
       },
       corner_kept},
      // Drawn in the other order, the two differ where they overlap, though each call is kept.
      {"two overlapping calls in the other order",
       [&](eng::DrawList& l) {
         rect(l, 20, 20, 40, 40, red);
         rect(l, 40, 40, 40, 40, green);
         rect(l, 150, 80, 20, 20, blue);
       },
       [&](eng::DrawList& l) {
         rect(l, 40, 40, 40, 40, green);
         rect(l, 20, 20, 40, 40, red);
         rect(l, 150, 80, 20, 20, blue);
       }},
      {"the same call in the middle under another clip",
       [&](eng::DrawList& l) {
         rect(l, 10, 5, 30, 20, red);
         l.clip(&left);
         rect(l, 0, 40, 200, 20, green);
         l.clip(nullptr);
         rect(l, 60, 90, 30, 20, blue);
       },
       [&](eng::DrawList& l) {
         rect(l, 12, 5, 30, 20, red);
         l.clip(&right);
         rect(l, 0, 40, 200, 20, green);
         l.clip(nullptr);
         rect(l, 60, 90, 30, 20, blue);
       },
       bottom_kept},
  };
  for (const Case& c : cases) {
    eng::DrawList before, after;
    base(before);
    c.before(before);
    base(after);
    c.after(after);
    std::vector<SDL_Rect> areas;
    ASSERT_TRUE(after.damage(before, W, H, areas)) << c.what;
    Target part, whole;
    ASSERT_TRUE(part.renderer && whole.renderer);
    before.play(part.renderer);
    for (const SDL_Rect& area : areas) after.play(part.renderer, &area);
    after.play(whole.renderer);
    EXPECT_TRUE(part.pixels() == whole.pixels()) << c.what;
    long long spared = W * H;
    for (const SDL_Rect& area : areas) spared -= static_cast<long long>(area.w) * area.h;
    EXPECT_GT(spared, 0) << c.what << ": nothing spared";
    for (const SDL_Rect& area : areas) {
      SDL_Rect both;
      EXPECT_FALSE(SDL_IntersectRect(&area, &c.kept, &both))
          << c.what << ": redrawn at " << area.x << "," << area.y << " " << area.w << "x" << area.h;
    }
  }
}

// A graphics card draws the pixels of a stretched picture that a rectangle cuts as it draws them
// whole; SDL's software renderer samples the cut part afresh, so there the picture is redrawn whole.
TEST_F(DamageTest, AStretchedPictureIsTakenWholeOnlyWhereACutOneResamples) {
  Target target;
  ASSERT_TRUE(target.renderer);
  SDL_Texture* sdl = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8);
  auto alive = std::make_shared<int>(0);
  const auto picture = std::make_shared<eng::Texture>(sdl, 8, 8, alive, true);
  const SDL_FRect stretched{100, 10, 90, 90};
  for (const bool resamples : {true, false}) {
    eng::DrawList before, after;
    for (eng::DrawList* l : {&before, &after}) {
      base(*l);
      l->copy(*picture, {0, 0, 8, 8}, stretched, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, true);
    }
    rect(before, 80, 80, 30, 30, {200, 30, 30, 255});
    rect(after, 84, 80, 30, 30, {200, 30, 30, 255});
    std::vector<SDL_Rect> areas;
    ASSERT_TRUE(after.damage(before, W, H, areas, resamples));
    bool whole = false;
    for (const SDL_Rect& a : areas) whole = whole || (a.x <= 100 && a.y <= 10 && a.x + a.w >= 190 && a.y + a.h >= 100);
    EXPECT_EQ(whole, resamples) << (resamples ? "resampled" : "cut alike");
  }
}

TEST_F(DamageTest, NothingCanBeSaidOfAListThatDoesNotClearFirst) {
  eng::DrawList before, after;
  base(before);
  rect(before, 1, 1, 5, 5, {255, 0, 0, 255});
  rect(after, 2, 1, 5, 5, {255, 0, 0, 255});
  std::vector<SDL_Rect> areas;
  EXPECT_FALSE(after.damage(before, W, H, areas));
}

}  // namespace

// Calls that a later call paints over without blending are not drawn, and the picture is the one
// every call drawn in turn makes: each case's list against its calls played one at a time (a
// call alone hides nothing), whole and inside a limit.
TEST_F(DamageTest, CallsPaintedOverAreSkippedAndChangeNoPixel) {
  struct Call {
    enum { Blend, Opaque, Picture } what;
    SDL_FRect at;
    const SDL_Rect* clip = nullptr;
  };
  const SDL_Rect left{0, 0, 90, 120}, limit{5, 5, 150, 100};
  const SDL_FRect everywhere{0, 0, W, H};
  struct Case {
    const char* what;
    std::vector<Call> calls;
    std::size_t played, played_in_limit;
  };
  const Case cases[] = {
      {"a blend inside an opaque rect after it",
       {{Call::Blend, {20, 20, 40, 30}}, {Call::Opaque, {10, 10, 80, 60}}}, 2, 2},
      {"a blend reaching past the opaque rect", {{Call::Blend, {20, 20, 75, 30}}, {Call::Opaque, {10, 10, 80, 60}}}, 3, 3},
      {"a blend beyond the clip of the opaque rect",
       {{Call::Blend, {60, 20, 40, 30}}, {Call::Opaque, {10, 10, 180, 60}, &left}}, 3, 3},
      {"a blend under a blend", {{Call::Blend, {20, 20, 40, 30}}, {Call::Blend, {10, 10, 80, 60}}}, 3, 3},
      {"a blend after the opaque rect", {{Call::Opaque, {10, 10, 80, 60}}, {Call::Blend, {20, 20, 40, 30}}}, 3, 3},
      {"the clear under a picture over everything", {{Call::Blend, {20, 20, 40, 30}}, {Call::Picture, everywhere}}, 1, 1},
      {"the clear under a picture over the limit only",
       {{Call::Picture, {limit.x - 0.5f, limit.y - 0.5f, limit.w + 1.0f, limit.h + 1.0f}}}, 2, 1},
      // Filled by SDL's software renderer up to x 70 (truncated corner plus truncated width), though
      // the centre of pixel 70 lies inside.
      {"a blend inside a cover's fractional edges", {{Call::Blend, {64, 30, 4, 4}}, {Call::Opaque, {10.2f, 10, 60.9f, 60}}}, 2, 2},
      {"a blend in the pixel a cover's fractional edge leaves",
       {{Call::Blend, {66, 30, 3, 4}}, {Call::Opaque, {10.2f, 10, 60.9f, 60}}}, 3, 3},
  };
  const SDL_Color red{200, 30, 30, 160}, blue{30, 30, 200, 255};
  for (const Case& c : cases) {
    for (const SDL_Rect* within : {static_cast<const SDL_Rect*>(nullptr), &limit}) {
      Target listed, alone;
      ASSERT_TRUE(listed.renderer && alone.renderer);
      // A picture of one opaque colour, made on each renderer.
      const auto picture = [](Target& t, std::shared_ptr<int>& alive) {
        SDL_Texture* sdl = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8);
        const std::vector<std::uint32_t> pixels(64, 0xff40a060u);
        SDL_UpdateTexture(sdl, nullptr, pixels.data(), 8 * 4);
        return std::make_shared<eng::Texture>(sdl, 8, 8, alive, true);
      };
      auto alive = std::make_shared<int>(0);
      const auto listed_picture = picture(listed, alive), alone_picture = picture(alone, alive);
      const auto add = [&](eng::DrawList& l, const Call& call, const eng::Texture& texture) {
        l.clip(call.clip);
        if (call.what == Call::Picture) {
          l.copy(texture, {0, 0, 8, 8}, call.at, {255, 255, 255, 255}, SDL_BLENDMODE_NONE, false);
        } else {
          l.fill_rects(&call.at, 1, call.what == Call::Blend ? red : blue,
                       call.what == Call::Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
      };
      eng::DrawList list;
      base(list);
      for (const Call& call : c.calls) add(list, call, *listed_picture);
      list.play(listed.renderer, within);
      EXPECT_EQ(list.played(), within ? c.played_in_limit : c.played) << c.what << (within ? ", in a limit" : "");
      eng::DrawList first;
      base(first);
      first.play(alone.renderer, within);
      for (const Call& call : c.calls) {
        eng::DrawList one;
        add(one, call, *alone_picture);
        one.play(alone.renderer, within);
      }
      EXPECT_TRUE(listed.pixels() == alone.pixels()) << c.what << (within ? ", in a limit" : "");
    }
  }
}
