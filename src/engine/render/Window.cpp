#include "engine/render/Window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/BrowserPage.hpp"
#include "engine/platform/DebugLog.hpp"
#include "engine/render/Image.hpp"

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#define TM_GLX_PART 1
#endif

namespace eng {
namespace {

Uint32 fullscreen_flags(WindowMode mode) {
  switch (mode) {
    case WindowMode::Windowed: return 0;
    case WindowMode::Fullscreen: return SDL_WINDOW_FULLSCREEN_DESKTOP;
    case WindowMode::ExclusiveFullscreen: return SDL_WINDOW_FULLSCREEN;
  }
  return 0;
}

Window* g_current = nullptr;

constexpr int MIN_WIDTH = 320;
constexpr int MIN_HEIGHT = 180;
// What a window manager's frame (title bar, borders) takes beyond the window's own pixels.
constexpr int FRAME_WIDTH = 16;
constexpr int FRAME_HEIGHT = 48;

}  // namespace

Window* Window::current() { return g_current; }

Window::Window(const Settings& settings) {
  // Touch is read as touch; SDL's own copies of it as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    _failure = SDL_GetError();
    DebugLog::once("video-init", std::string("video: no video system: ") + _failure);
    return;
  }
  // With no display SDL falls back to a driver that draws into memory, and the game would run
  // where nobody can see it, for ever. Those drivers are taken only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !SDL_getenv("SDL_VIDEODRIVER") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _failure = "there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return;
  }
  _video_ready = true;
  _made_hidden = settings.hidden;
  IMG_Init(IMG_INIT_PNG);
  // On a high-density screen the output gets all of its pixels, so text is rendered for them
  // and pictures are not blown up; pointer positions stay in window units (see to_design).
  int width = settings.width, height = settings.height;
#ifndef __EMSCRIPTEN__
  // A window on the player's screen fits it; a hidden one (frames read back) keeps its size.
  SDL_Rect usable;
  if (settings.mode == WindowMode::Windowed && !settings.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    opening_size(width, height, usable.w, usable.h);
  }
#endif
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen_flags(settings.mode);
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
  // The browser's renderer draws with WebGL; a window made without it would be made again by
  // the renderer, resizing the canvas and its drawing buffer twice more on the way.
  flags |= SDL_WINDOW_OPENGL;
#endif
  _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             flags);
  if (!_window) {
    _failure = SDL_GetError();
    DebugLog::once("video-window", std::string("video: no window: ") + _failure);
    return;
  }
  SDL_SetWindowMinimumSize(_window, MIN_WIDTH, MIN_HEIGHT);
  g_current = this;
  // SDL_CreateRenderer honours SDL_RENDER_DRIVER when it is set; otherwise the first accelerated
  // driver wins, and the software one is the fallback.
  // The software renderer's surface goes to the window as it is: through a texture of another
  // renderer each present would copy the whole window, however little of it changed. (The
  // environment variable of the same name still wins.)
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL gathers drawing calls and drops repeated state changes only when it picked the renderer
  // itself; a renderer named in SDL_RENDER_DRIVER would get every call passed on one by one. The
  // frame flushes its calls itself before each present.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    _failure = SDL_GetError();
    DebugLog::once("video-renderer", std::string("video: no renderer: ") + _failure);
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_renderer, &info) == 0) {
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    _keeps_pixels = SDL_strcmp(info.name, "software") == 0;
    if (SDL_strcmp(info.name, "opengl") == 0) find_copy_part();
#ifdef __EMSCRIPTEN__
    // A canvas that keeps its drawing: each frame draws what changed, straight onto it, with no
    // picture of the window to draw into and copy (a switch of render target waits for the
    // browser's graphics process every time).
    if (SDL_strcmp(info.name, "opengles2") == 0) _canvas_keeps = _keeps_pixels = BrowserPage::canvas_keeps_drawing();
#endif
  }
}

void Window::find_copy_part() {
#ifdef TM_GLX_PART
  // A swap leaves the back buffer undefined; copying part of it to the window leaves it as it was
  // (GLX_MESA_copy_sub_buffer), so every present can be such a copy. Presents then no longer wait
  // for the display, which the frame loop's own pacing covers.
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(_window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
  using Query = const char* (*)(Display*, int);
  using CopyPart = void (*)(Display*, unsigned long, int, int, int, int);
  const auto query = reinterpret_cast<Query>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  const auto copy = reinterpret_cast<CopyPart>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!query || !copy) return;
  const char* extensions = query(wm.info.x11.display, DefaultScreen(wm.info.x11.display));
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
  // Xlib is already loaded by SDL's X11 driver; the program is not linked to it.
  _xlib = SDL_LoadObject("libX11.so.6");
  _geometry = _xlib ? SDL_LoadFunction(_xlib, "XGetGeometry") : nullptr;
  if (!_geometry) return;
  _copy_part = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(copy);
  _display = wm.info.x11.display;
  _drawable = static_cast<unsigned long>(wm.info.x11.window);
  _keeps_pixels = true;
#endif
}

void Window::opening_size(int& width, int& height, int usable_width, int usable_height) {
  const int room_w = usable_width - FRAME_WIDTH, room_h = usable_height - FRAME_HEIGHT;
  if (width <= 0 || height <= 0 || room_w <= 0 || room_h <= 0) return;
  if (width <= room_w && height <= room_h) return;
  const double scale = std::min(static_cast<double>(room_w) / width, static_cast<double>(room_h) / height);
  const int w = std::max(MIN_WIDTH, static_cast<int>(width * scale));
  const int h = std::max(MIN_HEIGHT, static_cast<int>(static_cast<long long>(w) * height / width));
  width = w;
  height = h;
}

void Window::note_change() {
  // The first swap makes the driver take the drawable's new size, possibly after drawing this
  // frame at the old one; the second shows a frame drawn at the new size.
  _swaps_due = 2;
  _back_kept = false;
}

bool Window::holds_last_frame() const {
  if (!_keeps_pixels) return false;
  int w = 0, h = 0;
  output_size(w, h);
  if (w != _presented_w || h != _presented_h || mode() != _presented_mode) return false;
  return !_copy_part || (_back_kept && _swaps_due == 0);
}

void Window::present(const SDL_Rect* areas, int count) {
  if (!_renderer) return;
  int w = 0, h = 0;
  output_size(w, h);
  const WindowMode now = mode();
  if (w != _presented_w || h != _presented_h || now != _presented_mode) note_change();
  _presented_w = w;
  _presented_h = h;
  _presented_mode = now;
  const SDL_Rect all{0, 0, w, h};
  if (!areas || count <= 0) {
    areas = &all;
    count = 1;
  }
  if (_copy_part) {
    // The window's pixels as the X server has them: until they are the size the renderer draws
    // at, a copy would read past the driver's back buffer (an X error, which stops the program).
    int drawable_w = 0, drawable_h = 0;
    if (!drawable_size(drawable_w, drawable_h) || drawable_w != w || drawable_h != h) note_change();
    if (_swaps_due > 0) {
      --_swaps_due;
      _back_kept = false;
      SDL_RenderPresent(_renderer);
      return;
    }
    SDL_RenderFlush(_renderer);
    // Only parts of a back buffer that holds the frame before; a whole frame was drawn otherwise.
    if (!_back_kept) {
      areas = &all;
      count = 1;
    }
    // GL counts rows from the bottom.
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = areas[i];
      _copy_part(_display, _drawable, r.x, h - r.y - r.h, r.w, r.h);
    }
    _back_kept = true;
    return;
  }
  if (areas != &all && _keeps_pixels && !_canvas_keeps) {
    SDL_RenderFlush(_renderer);
    SDL_UpdateWindowSurfaceRects(_window, areas, count);
    return;
  }
  SDL_RenderPresent(_renderer);
}

bool Window::drawable_size(int& width, int& height) const {
  width = height = 0;
#ifdef TM_GLX_PART
  using Geometry = Status (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  if (!_geometry) return false;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!reinterpret_cast<Geometry>(_geometry)(static_cast<Display*>(_display), _drawable, &root, &x, &y, &w, &h, &border,
                                             &depth)) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
#else
  return false;
#endif
}

Window::~Window() {
  if (g_current == this) g_current = nullptr;
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_xlib) SDL_UnloadObject(_xlib);
  if (_video_ready) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

bool Window::set_icon(const std::string& png_path) {
  if (!_window) return false;
  SDL_Surface* icon = IMG_Load(png_path.c_str());
  if (!icon) return false;
  // SDL keeps a copy of the icon for as long as the window lives, and no taskbar or switcher shows
  // one larger than this.
  constexpr int LARGEST = 256;
  if (icon->w <= LARGEST && icon->h <= LARGEST) {
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
    return true;
  }
  Image smaller = Image::from_surface(icon);
  SDL_FreeSurface(icon);
  while (smaller.width() > LARGEST || smaller.height() > LARGEST) smaller = Image::halve(smaller);
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(smaller.pixels().data(), smaller.width(), smaller.height(), 32,
                                                         smaller.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!view) return false;
  SDL_SetWindowIcon(_window, view);
  SDL_FreeSurface(view);
  return true;
}

bool Window::can_be_seen() const {
  if (!_window) return false;
  const Uint32 flags = SDL_GetWindowFlags(_window);
  if (flags & SDL_WINDOW_MINIMIZED) return false;
  return !(flags & SDL_WINDOW_HIDDEN) || _made_hidden;
}

double Window::refresh_period() const {
  SDL_DisplayMode mode;
  const int display = _window ? SDL_GetWindowDisplayIndex(_window) : -1;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate < 30) return 1.0 / 60.0;
  return 1.0 / mode.refresh_rate;
}

std::string Window::renderer_name() const {
  SDL_RendererInfo info;
  if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0) return {};
  return info.name;
}

WindowMode Window::mode() const {
  if (!_window) return WindowMode::Windowed;
  const Uint32 flags = SDL_GetWindowFlags(_window);
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return WindowMode::Fullscreen;
  if (flags & SDL_WINDOW_FULLSCREEN) return WindowMode::ExclusiveFullscreen;
  return WindowMode::Windowed;
}

bool Window::set_mode(WindowMode mode) {
  if (!_window) return false;
  if (mode == this->mode()) return true;
  if (SDL_SetWindowFullscreen(_window, fullscreen_flags(mode)) != 0) {
    DebugLog::once("video-mode", std::string("video: cannot change the window mode: ") + SDL_GetError());
    return false;
  }
  note_change();
  return true;
}

void Window::output_size(int& width, int& height) const {
  width = height = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

Letterbox Window::letterbox() const {
  int w = 0, h = 0;
  output_size(w, h);
  return Letterbox::fit(w, h);
}

Vec2 Window::to_design(Vec2 window_point) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  if (_window) SDL_GetWindowSize(_window, &ww, &wh);
  output_size(pw, ph);
  // On high-density screens the output has more pixels than the window has mouse units.
  const double kx = ww > 0 ? static_cast<double>(pw) / ww : 1.0;
  const double ky = wh > 0 ? static_cast<double>(ph) / wh : 1.0;
  return Letterbox::fit(pw, ph).to_design({window_point.x * kx, window_point.y * ky});
}

}  // namespace eng
