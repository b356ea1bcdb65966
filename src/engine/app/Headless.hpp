#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/app/App.hpp"
#include "engine/render/Image.hpp"

namespace eng {

class SceneTree;

// The game loop without a screen, for tests and tools: SDL's dummy video and audio drivers, the
// software renderer (bit-exact from run to run), frames stepped with a fixed duration, pointer
// events injected at design coordinates, frames read back as pictures.
class Headless {
 public:
  explicit Headless(int window_width = 1280, int window_height = 720);

  App& app() { return *_app; }
  SceneTree& tree() { return _app->tree(); }
  bool ok() const { return _app->ok(); }

  // Steps `frames` frames of `dt` seconds each.
  void step(int frames = 1, double dt = 1.0 / 60.0);
  // Pointer events at design coordinates, each delivered at once by a frame of no duration.
  void press(Vec2 design_point, int button = 1);
  void release(Vec2 design_point, int button = 1);
  void move(Vec2 design_point);
  // The held press ends without a release (a touch the system took away).
  void cancel(Vec2 design_point);
  // Press and release at the same point.
  void click(Vec2 design_point);
  // A key going down and coming up again (InputEvent::KEY_...), delivered at once.
  void key(int key_code);

  // The whole window as it looks now (bars included).
  Image frame();
  bool save_frame(const std::string& png_path);
  // Compares the current frame with a stored PNG: true when no pixel differs by more than
  // `tolerance` in any channel beyond `allowed_pixels` pixels. `difference` receives the counts.
  bool matches(const std::string& png_path, int tolerance, long long allowed_pixels = 0,
               Image::Difference* difference = nullptr);

 private:
  void pointer(InputEvent::Type type, Vec2 at, int button);
  std::unique_ptr<App> _app;
};

}  // namespace eng
