#pragma once
#include <SDL_rect.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/InputEvent.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Window.hpp"
#include "engine/app/GamepadKeys.hpp"
#include "engine/ui/PointerRouter.hpp"

union SDL_Event;
struct SDL_Texture;

namespace eng {

class Graphics;
class Node;
class SceneTree;

// The game loop. One frame is step(): read the window's events, advance the scene tree, draw it
// letterboxed and present. A frame that would show what the screen shows already is neither
// drawn nor presented, and nothing is drawn while the window cannot be seen; the clocks, the sound
// and the network go on all the same. A frame that changes a small part of the screen redraws and
// presents only that part where the back buffer keeps the last frame (see Window::keeps_pixels);
// other renderers draw into a picture of the window's size that keeps it, copied whole to the
// screen. A frame never blocks or sleeps, so the browser can call it from its own main loop; the
// desktop calls it in a loop until the window closes.
class App {
 public:
  explicit App(const Window::Settings& settings = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // False when no window or renderer could be made.
  bool ok() const { return _window->ok(); }
  Window& window() { return *_window; }
  Graphics& graphics() { return *_graphics; }
  SceneTree& tree() { return *_tree; }

  // One frame with the time since the previous frame as its duration (clamped to 0.1 s).
  // Returns false once the program should end.
  bool step();
  // One frame of a given duration (the headless harness steps with a fixed one).
  void step_with(double dt);
  // Draws the current state into the back buffer without presenting it.
  void render();
  // Frames drawn and presented so far.
  unsigned long long frames_presented() const { return _presented; }
  // The parts of the window (in output pixels) that the last presented frame drew: all of it, or
  // only the rectangles that changed.
  const std::vector<SDL_Rect>& last_drawn() const { return _last_drawn; }

  // Runs frames until quit: a loop on the desktop, at most one frame per refresh of the display
  // whether or not presenting waits for it; the browser's main loop under emscripten.
  void run();
  // Sleeps out what is left of the display's frame since the last step began (the desktop loop
  // calls it between frames).
  void pace();
  // Creates the app through `make` and runs it; 1 when make returns nothing (having said why) or
  // the app has no window (said here), otherwise the status the app was told to quit with (0 for
  // a normal end). In the browser the app must be made
  // inside the main loop, after it is registered, which is why this takes a maker.
  static int main(std::function<std::unique_ptr<App>()> make);

  void request_quit(int exit_status = 0) {
    _quit = true;
    _exit_status = exit_status;
  }
  bool quit_requested() const { return _quit; }
  int exit_status() const { return _exit_status; }

  // Runs at the start of every frame, after the events are read (audio and network polling).
  void add_frame_hook(std::function<void()> hook) { _hooks.push_back(std::move(hook)); }
  // Keeps one of the program's services alive for the whole run. Services go after every screen
  // (which may still use them while they are released) and before the renderer, the last kept
  // first.
  template <class T>
  T& keep(std::unique_ptr<T> service) {
    T& kept = *service;
    _kept.push_back(std::shared_ptr<void>(std::move(service)));
    return kept;
  }
  // Delivers a pointer, key or focus event as if it came from the window (design coordinates).
  void inject(const InputEvent& event);
  // Colour of the design space under the scene; the bars stay black.
  Color clear_color{0, 0, 0, 1};

 private:
  void handle(const SDL_Event& event);
  // This frame's drawing, recorded into list.
  void record(DrawList& list);
  // Plays _next onto what keeps the frame, only inside `areas` when given, and leaves the whole
  // frame on the back buffer.
  void draw(const std::vector<SDL_Rect>* areas);
  // The picture that keeps the frame where the back buffer does not; null where the renderer
  // cannot draw into pictures. `fresh` tells that it holds nothing drawn yet.
  SDL_Texture* keeper(bool& fresh);
  void pointer(InputEvent::Type type, Vec2 window_point, int button);
  // Resamples the pictures for the window's scale once it has stopped changing.
  void settle_pictures(double dt);
  static constexpr double SIZE_SETTLES_AFTER = 0.2;

  std::unique_ptr<Window> _window;
  std::unique_ptr<Graphics> _graphics;
  std::unique_ptr<SceneTree> _tree;
  PointerRouter _router;
  GamepadKeys _gamepads;
  Lifetime _life;
  std::vector<std::function<void()>> _hooks;
  std::vector<std::shared_ptr<void>> _kept;
  bool _quit = false;
  int _exit_status = 0;
  // What the screen shows now, and this frame's drawing to compare with it.
  DrawList _shown;
  DrawList _next;
  // The screen's pixels may no longer be what _shown drew (uncovered, resized, shown again).
  bool _stale = true;
  SDL_Texture* _keeper = nullptr;
  // The renderer lost its pictures: the keeper is made anew.
  bool _keeper_lost = false;
  // This frame's changed rectangles, and those of the last frame presented.
  std::vector<SDL_Rect> _areas;
  std::vector<SDL_Rect> _last_drawn;
  unsigned long long _presented = 0;
  // The screen last seen, and in how many recorded frames the pictures of the one it replaced are
  // let go (0: none to let go).
  const Node* _last_screen = nullptr;
  int _forget_pictures = 0;
  // The window's scale last seen, and for how long (frame time) it has stayed so.
  double _scale_seen = 0;
  double _scale_kept_for = 0;
  double _frame_period = 1.0 / 60.0;
  unsigned long long _last_counter = 0;
  long long _finger = -1;
  // Where that finger was last seen, in window pixels.
  Vec2 _finger_at;
};

}  // namespace eng
