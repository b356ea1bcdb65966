#include "engine/app/Headless.hpp"

#include <SDL.h>

#include <cstdlib>

namespace eng {
namespace {

Window::Settings headless_settings(int width, int height) {
  // SDL's own setenv: Windows has none of its own.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
  Window::Settings settings;
  settings.width = width;
  settings.height = height;
  settings.vsync = false;
  settings.hidden = true;
  return settings;
}

}  // namespace

Headless::Headless(int window_width, int window_height)
    : _app(std::make_unique<App>(headless_settings(window_width, window_height))) {}

void Headless::step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) _app->step_with(dt);
}

void Headless::pointer(InputEvent::Type type, Vec2 at, int button) {
  InputEvent event;
  event.type = type;
  event.position = at;
  event.button = button;
  _app->inject(event);
  // Delivered by a frame that takes no time, so a test sees the effect at once and every
  // animation stays where the fixed steps left it.
  _app->step_with(0.0);
}

void Headless::press(Vec2 design_point, int button) { pointer(InputEvent::Type::PointerPress, design_point, button); }

void Headless::release(Vec2 design_point, int button) { pointer(InputEvent::Type::PointerRelease, design_point, button); }

void Headless::move(Vec2 design_point) { pointer(InputEvent::Type::PointerMotion, design_point, 0); }

void Headless::cancel(Vec2 design_point) { pointer(InputEvent::Type::PointerCancel, design_point, 1); }

void Headless::click(Vec2 design_point) {
  press(design_point);
  release(design_point);
}

void Headless::key(int key_code) {
  // Through the platform's own event queue, so the same translation as a real keyboard's runs.
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key_code;
    SDL_PushEvent(&e);
  }
  _app->step_with(0.0);
}

Image Headless::frame() {
  SDL_Renderer* renderer = _app->window().sdl_renderer();
  if (!renderer) return {};
  _app->render();
  int w = 0, h = 0;
  _app->window().output_size(w, h);
  Image image(w, h);
  SDL_RenderSetClipRect(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4) != 0) return {};
  return image;
}

bool Headless::save_frame(const std::string& png_path) { return frame().save_png(png_path); }

bool Headless::matches(const std::string& png_path, int tolerance, long long allowed_pixels, Image::Difference* difference) {
  const Image stored = Image::load(png_path);
  const Image::Difference d = Image::compare(frame(), stored, tolerance);
  if (difference) *difference = d;
  return d.same_size && d.pixels_over <= allowed_pixels;
}

}  // namespace eng
