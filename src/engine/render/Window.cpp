#include "engine/render/Window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/BrowserPage.hpp"
#include "engine/platform/DebugLog.hpp"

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
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen_flags(settings.mode);
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
  // The browser's renderer draws with WebGL; a window made without it would be made again by
  // the renderer, resizing the canvas and its drawing buffer twice more on the way.
  flags |= SDL_WINDOW_OPENGL;
#endif
  _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (!_window) {
    _failure = SDL_GetError();
    DebugLog::once("video-window", std::string("video: no window: ") + _failure);
    return;
  }
  SDL_SetWindowMinimumSize(_window, 320, 180);
  g_current = this;
  // SDL_CreateRenderer honours SDL_RENDER_DRIVER when it is set; otherwise the first accelerated
  // driver wins, and the software one is the fallback.
  // The software renderer's surface goes to the window as it is: through a texture of another
  // renderer each present would copy the whole window, however little of it changed. (The
  // environment variable of the same name still wins.)
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  _copy_part = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(copy);
  _display = wm.info.x11.display;
  _drawable = static_cast<unsigned long>(wm.info.x11.window);
  _keeps_pixels = true;
#endif
}

void Window::present(const SDL_Rect* areas, int count) {
  if (!_renderer) return;
  int w = 0, h = 0;
  output_size(w, h);
  const SDL_Rect all{0, 0, w, h};
  if (!areas || count <= 0) {
    areas = &all;
    count = 1;
  }
  if (_copy_part) {
    SDL_RenderFlush(_renderer);
    // GL counts rows from the bottom.
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = areas[i];
      _copy_part(_display, _drawable, r.x, h - r.y - r.h, r.w, r.h);
    }
    return;
  }
  if (areas != &all && _keeps_pixels && !_canvas_keeps) {
    SDL_RenderFlush(_renderer);
    SDL_UpdateWindowSurfaceRects(_window, areas, count);
    return;
  }
  SDL_RenderPresent(_renderer);
}

Window::~Window() {
  if (g_current == this) g_current = nullptr;
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_video_ready) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

bool Window::set_icon(const std::string& png_path) {
  if (!_window) return false;
  SDL_Surface* icon = IMG_Load(png_path.c_str());
  if (!icon) return false;
  SDL_SetWindowIcon(_window, icon);
  SDL_FreeSurface(icon);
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
