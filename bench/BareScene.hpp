// What the frame benchmarks share: frame times turned into mean and 99th percentile, and the
// bare-SDL scene (a 1280x720 background, 60 rotating alpha sprites of 128x128 on sine paths, 20
// labels of DejaVuSans 24 px of which 5 change their text every frame, drawn with nothing but SDL
// calls), the floor any engine drawing that scene must at least spend. Each program that includes
// it registers BM_BareScene beside its own scenes, so its figures come from the same run.
// Pictures come from the folder in BENCH_ASSETS (bg.png, sprite.png) when set, else the benchmark
// paints its own into the build tree.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/Image.hpp"

namespace bench_scene {

constexpr int SPRITES = 60;
constexpr int LABELS = 20;
constexpr int CHANGING_LABELS = 5;
constexpr int WARM_UP_FRAMES = 30;
constexpr int FRAMES = 600;
constexpr int SPRITE_SIZE = 128;

// Where a sprite is and how it looks at time t: the same paths in both scenes.
struct SpritePose {
  double x, y, angle;
  int alpha;
};

inline SpritePose sprite_pose(int i, double t) {
  return {640 + 520 * std::sin(0.9 * t + 0.37 * i), 360 + 280 * std::sin(1.3 * t + 0.61 * i), 90 * t + 6 * i,
          static_cast<int>(static_cast<unsigned char>(140 + 115 * std::sin(2 * t + i)))};
}

inline std::string label_text(int k, int frame) {
  std::array<char, 64> s{};
  if (k < CHANGING_LABELS) {
    std::snprintf(s.data(), s.size(), "frame %06d label %d t=%7.2f", frame, k, frame / 60.0);
  } else {
    std::snprintf(s.data(), s.size(), "static label %02d quick fox jmp", k);
  }
  return s.data();
}

inline eng::Vec2 label_position(int k) { return {24.0 + (k % 2) * 640, 24.0 + (k / 2) * 68}; }

inline std::uint32_t rgba(int r, int g, int b, int a) {
  return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
         (static_cast<std::uint32_t>(b) << 8) | static_cast<std::uint32_t>(a);
}

// A gradient with rings on it (so the picture is not trivially compressible) and a round sprite
// with a bar that shows its rotation.
inline void paint_pictures(const std::string& folder) {
  std::filesystem::create_directories(folder);
  eng::Image bg(1280, 720);
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) bg.set_pixel(x, y, rgba(x * 255 / 1279, y * 255 / 719, 128, 255));
  }
  unsigned seed = 1;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
  };
  for (int ring = 0; ring < 300; ++ring) {
    const int cx = next(1280), cy = next(720), r = 4 + next(36);
    const std::uint32_t colour = rgba(next(256), next(256), next(256), 255);
    for (int y = std::max(0, cy - r); y < std::min(720, cy + r + 1); ++y) {
      for (int x = std::max(0, cx - r); x < std::min(1280, cx + r + 1); ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d <= r && d > r - 3) bg.set_pixel(x, y, colour);
      }
    }
  }
  bg.save_png(folder + "/bg.png");
  eng::Image sprite(SPRITE_SIZE, SPRITE_SIZE);
  for (int y = 0; y < SPRITE_SIZE; ++y) {
    for (int x = 0; x < SPRITE_SIZE; ++x) {
      const double r = std::hypot(x - 63.5, y - 63.5) / 63.5;
      if (r < 1) sprite.set_pixel(x, y, rgba(255, x < 64 ? 200 : 60, 40, static_cast<int>(255 * (1 - std::pow(r, 4)))));
      if (x >= 56 && x <= 72 && y >= 4 && y <= 60) sprite.set_pixel(x, y, rgba(30, 30, 220, 255));
    }
  }
  sprite.save_png(folder + "/sprite.png");
}

inline const std::string& picture_folder() {
  static const std::string folder = [] {
    if (const char* given = std::getenv("BENCH_ASSETS"); given && *given) return std::string(given);
    const std::string own = std::string(TM_BENCH_ASSET_DIR) + "/../bench_pictures";
    if (!std::filesystem::exists(own + "/sprite.png")) paint_pictures(own);
    return own;
  }();
  return folder;
}

// Frame times of one run, turned into the counters the report shows.
class FrameTimes {
 public:
  FrameTimes() { _ms.reserve(FRAMES); }
  void frame_done() {
    const auto now = std::chrono::steady_clock::now();
    if (_started) _ms.push_back(std::chrono::duration<double, std::milli>(now - _last).count());
    _started = true;
    _last = now;
  }
  // The time since the last frame is not a frame's: the next one is timed from now.
  void restart() { _last = std::chrono::steady_clock::now(); }
  void report(benchmark::State& state) {
    if (_ms.empty()) return;
    double sum = 0;
    for (double v : _ms) sum += v;
    std::vector<double> sorted = _ms;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t p99 = std::min(sorted.size() - 1, static_cast<std::size_t>(std::ceil(sorted.size() * 0.99)) - 1);
    state.counters["mean_ms"] = sum / static_cast<double>(_ms.size());
    state.counters["p99_ms"] = sorted[p99];
    state.counters["frames"] = static_cast<double>(_ms.size());
  }

 private:
  std::vector<double> _ms;
  std::chrono::steady_clock::time_point _last;
  bool _started = false;
};

// Where the bare scene draws: by default the dummy driver's software renderer, as the headless
// harness does; on a display, a shown window on whatever video driver SDL finds, with the renderer
// SDL_RENDER_DRIVER names. SDL draws every sprite with the nearest texel unless told otherwise;
// `turning` is the filter of the turning sprites, so both scenes can draw the same pictures.
struct BareTarget {
  bool display = false;
  SDL_ScaleMode turning = SDL_ScaleModeNearest;
};

// The same scene in plain SDL: what any engine drawing it must at least spend.
inline void bare_scene(benchmark::State& state, BareTarget target) {
  if (!target.display) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  SDL_Init(SDL_INIT_VIDEO);
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  SDL_Window* window = SDL_CreateWindow("bare scene", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        target.display ? 0 : SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont(eng::Assets::font_path("DejaVuSans.ttf").c_str(), 24);
  if (!renderer || !font) {
    state.SkipWithError("no renderer or font");
    if (window) SDL_DestroyWindow(window);
    return;
  }
  SDL_RenderSetLogicalSize(renderer, 1280, 720);
  SDL_Texture* bg = IMG_LoadTexture(renderer, (picture_folder() + "/bg.png").c_str());
  SDL_Texture* sprite = IMG_LoadTexture(renderer, (picture_folder() + "/sprite.png").c_str());
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sprite, target.turning);
  if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
  std::array<SDL_Texture*, LABELS> label_textures{};
  std::array<SDL_Rect, LABELS> label_rects{};
  std::array<std::string, LABELS> label_texts;
  const auto draw = [&](int frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    for (int k = 0; k < LABELS; ++k) {
      std::string text = label_text(k, frame);
      if (text == label_texts[k]) continue;
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (label_textures[k]) SDL_DestroyTexture(label_textures[k]);
      label_textures[k] = SDL_CreateTextureFromSurface(renderer, surface);
      const eng::Vec2 at = label_position(k);
      label_rects[k] = {static_cast<int>(at.x), static_cast<int>(at.y), surface->w, surface->h};
      SDL_FreeSurface(surface);
      label_texts[k] = std::move(text);
    }
    SDL_RenderCopy(renderer, bg, nullptr, nullptr);
    const double t = frame / 60.0;
    for (int i = 0; i < SPRITES; ++i) {
      const SpritePose p = sprite_pose(i, t);
      const SDL_Rect d{static_cast<int>(p.x) - 64, static_cast<int>(p.y) - 64, SPRITE_SIZE, SPRITE_SIZE};
      SDL_SetTextureAlphaMod(sprite, static_cast<Uint8>(p.alpha));
      SDL_RenderCopyEx(renderer, sprite, nullptr, &d, p.angle, nullptr, SDL_FLIP_NONE);
    }
    for (int k = 0; k < LABELS; ++k) SDL_RenderCopy(renderer, label_textures[k], nullptr, &label_rects[k]);
    SDL_RenderPresent(renderer);
  };
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) draw(frame);
  FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    draw(frame++);
    times.frame_done();
  }
  times.report(state);
  for (SDL_Texture* texture : label_textures) {
    if (texture) SDL_DestroyTexture(texture);
  }
  SDL_DestroyTexture(sprite);
  SDL_DestroyTexture(bg);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

inline void BM_BareScene(benchmark::State& state) { bare_scene(state, {}); }

}  // namespace bench_scene
