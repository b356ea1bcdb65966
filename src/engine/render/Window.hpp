#pragma once
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/WindowMode.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Rect;

namespace eng {

// The game's window and its renderer. The renderer is accelerated when the system has one (or the
// one SDL_RENDER_DRIVER names), else software.
class Window {
 public:
  struct Settings {
    std::string title = "Tallowmere";
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    bool vsync = true;
    bool hidden = false;
  };

  explicit Window(const Settings& settings);
  ~Window();
  // The game's window: the last one made that is still open; null when there is none. Elements
  // that change how the game covers the screen (a settings menu) reach it here.
  static Window* current();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False when SDL, the window or every renderer failed; the rest then does nothing.
  bool ok() const { return _renderer != nullptr; }
  // Why not, in words for the player, when ok() is false.
  const std::string& failure() const { return _failure; }
  SDL_Window* sdl_window() const { return _window; }
  SDL_Renderer* sdl_renderer() const { return _renderer; }
  std::string renderer_name() const;
  // Whether the renderer claims that presenting waits for the display (SDL's software renderer
  // claims it and does not wait).
  bool vsync() const { return _vsync; }
  // Whether the pixels drawn stay on the back buffer from one present to the next, so that a
  // present may show part of them: SDL's software renderer, which draws into the window's own
  // surface, and OpenGL under X where the driver copies part of the back buffer to the window
  // (Mesa does). Elsewhere the back buffer is undefined after a present.
  bool keeps_pixels() const { return _keeps_pixels; }
  // Whether the back buffer holds the frame presented last, so that the next frame may draw and
  // present only what changed. False after a change of the window's size, mode or display until
  // whole frames have been presented the ordinary way again: a driver may go on drawing into a
  // back buffer of the old size until it swaps, and a swap leaves the back buffer undefined.
  bool holds_last_frame() const;
  // Shows what was drawn: only the `count` rectangles of `areas` (output pixels) where the back
  // buffer holds the last frame, else all.
  void present(const SDL_Rect* areas = nullptr, int count = 0);
  // The window's size, mode or display changed (or may have): the next presents are whole frames.
  void note_change();
  // False while minimised, or hidden after being shown: nothing drawn then would be seen. A
  // window made hidden (a headless run, whose frames are read back) counts as seen.
  bool can_be_seen() const;
  // The display's refresh interval in seconds (1/60 when the display does not say).
  double refresh_period() const;

  WindowMode mode() const;
  // Shows the picture in the PNG file as the window's icon; false (and no icon) when it cannot
  // be read.
  bool set_icon(const std::string& png_path);

  // Switches the mode; false when the system refused (the mode then stays as it was).
  bool set_mode(WindowMode mode);

  // The size a window opens at on a display whose usable area (without panels and docks) is
  // usable_width x usable_height: the size asked for, or the largest of its shape that fits with
  // room for the window's frame, never under the window's minimum.
  static void opening_size(int& width, int& height, int usable_width, int usable_height);

  // Where the design space sits in the render output now.
  Letterbox letterbox() const;
  // A position in window coordinates (SDL's mouse units) -> design coordinates.
  Vec2 to_design(Vec2 window_point) const;
  // Size of the render output in pixels.
  void output_size(int& width, int& height) const;

 private:
  void find_copy_part();
  // The size of the window's drawable as the X server has it now; false where it is not known.
  bool drawable_size(int& width, int& height) const;

  bool _video_ready = false;
  bool _made_hidden = false;
  bool _vsync = false;
  bool _keeps_pixels = false;
  // The browser's canvas keeps its drawing buffer: a present is the usual one.
  bool _canvas_keeps = false;
  // Set where OpenGL presents by copying part of the back buffer (see keeps_pixels).
  void (*_copy_part)(void* display, unsigned long drawable, int x, int y, int w, int h) = nullptr;
  void* _display = nullptr;
  unsigned long _drawable = 0;
  void* _xlib = nullptr;
  // XGetGeometry, where the partial copy is used (never in the browser).
  [[maybe_unused]] void* _geometry = nullptr;
  // Presents still to be made by swapping whole frames, and whether the back buffer holds the
  // frame presented last (a partial copy leaves it so, a swap does not).
  int _swaps_due = 0;
  bool _back_kept = false;
  // The output size of the last present and the mode then: a different one is a change.
  int _presented_w = 0;
  int _presented_h = 0;
  WindowMode _presented_mode = WindowMode::Windowed;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _failure;
};

}  // namespace eng
