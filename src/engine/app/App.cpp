#include "engine/app/App.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/platform/System.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SceneDrawer.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

// A picture is decoded into a buffer of many megabytes and freed again once it is on a texture.
// After such a buffer is freed, glibc's malloc raises the size from which it maps buffers of their
// own and keeps the next ones on its heap, where their pages stay with the program after they are
// freed; with a fixed size every large buffer gives its pages back as it goes.
void give_large_buffers_back() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

App::App(const Window::Settings& settings)
    : _window(std::make_unique<Window>(settings)),
      _graphics(std::make_unique<Graphics>(_window->sdl_renderer())),
      _tree(std::make_unique<SceneTree>()) {
  give_large_buffers_back();
  // Hit-testing runs before any node sees the event, so a stopped press arrives marked handled.
  _tree->input_arrived.connect(_life, [this](InputEvent& event) { _router.route(event, _tree->root()); });
  _frame_period = _window->refresh_period();
  // Pictures loaded before the first frame already come at the window's density.
  _scale_seen = _window->letterbox().scale;
  _graphics->textures().set_pixel_scale(_scale_seen);
}

App::~App() {
  // Elements hold textures and use services: they go first, then the services, then the caches,
  // the caches before the renderer.
  _tree.reset();
  _shown.clear();
  _next.clear();
  _hooks.clear();
  while (!_kept.empty()) _kept.pop_back();
  if (_keeper) SDL_DestroyTexture(_keeper);
  _graphics.reset();
  _window.reset();
}

void App::pointer(InputEvent::Type type, Vec2 window_point, int button) {
  InputEvent event;
  event.type = type;
  event.position = _window->to_design(window_point);
  event.button = button;
  inject(event);
}

void App::inject(const InputEvent& event) { _tree->push_input(event); }

static_assert(InputEvent::KEY_RETURN == SDLK_RETURN && InputEvent::KEY_ESCAPE == SDLK_ESCAPE &&
              InputEvent::KEY_SPACE == SDLK_SPACE && InputEvent::KEY_KEYPAD_ENTER == SDLK_KP_ENTER &&
              InputEvent::KEY_TAB == SDLK_TAB && InputEvent::KEY_BACKSPACE == SDLK_BACKSPACE &&
              InputEvent::KEY_RIGHT == SDLK_RIGHT && InputEvent::KEY_LEFT == SDLK_LEFT &&
              InputEvent::KEY_DOWN == SDLK_DOWN && InputEvent::KEY_UP == SDLK_UP &&
              InputEvent::KEY_PAGE_UP == SDLK_PAGEUP && InputEvent::KEY_PAGE_DOWN == SDLK_PAGEDOWN);

void App::handle(const SDL_Event& e) {
  using Type = InputEvent::Type;
  std::vector<InputEvent> keys;
  _gamepads.handle(e, keys);
  for (const InputEvent& key : keys) inject(key);
  switch (e.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          if (!gained && _finger >= 0) {
            // The lift of a touch held while the window loses focus may never come, and a touch
            // that never ends would keep every later one out.
            _finger = -1;
            InputEvent cancel = InputEvent::cancel(_window->to_design(_finger_at));
            inject(cancel);
          }
          InputEvent event;
          event.type = gained ? Type::FocusIn : Type::FocusOut;
          inject(event);
          break;
        }
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          _window->note_change();
          [[fallthrough]];
        case SDL_WINDOWEVENT_MOVED:
          _frame_period = _window->refresh_period();
          _stale = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          _window->note_change();
          _stale = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          _stale = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      _stale = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      _stale = true;
      _keeper_lost = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key repeats its press; the game reacts to the first one only.
      if (!e.key.repeat) inject(InputEvent::key_event(static_cast<int>(e.key.keysym.sym), e.type == SDL_KEYDOWN));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pointer(Type::PointerMotion, {double(e.motion.x), double(e.motion.y)}, 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) {
        pointer(e.type == SDL_MOUSEBUTTONDOWN ? Type::PointerPress : Type::PointerRelease,
                {double(e.button.x), double(e.button.y)}, e.button.button);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // The first finger down is the pointer (as the left button) until it lifts.
      const long long finger = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN && _finger < 0) _finger = finger;
      if (finger != _finger) break;
      int w = 0, h = 0;
      SDL_GetWindowSize(_window->sdl_window(), &w, &h);
      const Vec2 at{e.tfinger.x * w, e.tfinger.y * h};
      const Type type = e.type == SDL_FINGERDOWN ? Type::PointerPress
                        : e.type == SDL_FINGERUP ? Type::PointerRelease
                                                 : Type::PointerMotion;
      pointer(type, at, SDL_BUTTON_LEFT);
      _finger_at = at;
      if (e.type == SDL_FINGERUP) _finger = -1;
      break;
    }
    default:
      break;
  }
}

void App::record(DrawList& list) {
  list.clear();
  list.clip(nullptr);
  list.clear_to({0, 0, 0, 255});
  const Letterbox box = _window->letterbox();
  if (box.scale <= 0) return;
  const Rect view = box.viewport();
  const SDL_Rect clip{static_cast<int>(view.pos.x), static_cast<int>(view.pos.y), static_cast<int>(view.size.x),
                      static_cast<int>(view.size.y)};
  list.clip(&clip);
  if (clear_color.r > 0 || clear_color.g > 0 || clear_color.b > 0) {
    const auto to8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const SDL_FRect area{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                         static_cast<float>(clip.h)};
    list.fill_rects(&area, 1, {to8(clear_color.r), to8(clear_color.g), to8(clear_color.b), 255}, SDL_BLENDMODE_NONE);
  }
  Canvas canvas(*_graphics, box, list);
  SceneDrawer::draw(canvas, _tree->root());
}

SDL_Texture* App::keeper(bool& fresh) {
  fresh = false;
  SDL_Renderer* renderer = _window->sdl_renderer();
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  int w = 0, h = 0, kw = 0, kh = 0;
  _window->output_size(w, h);
  if (_keeper && (_keeper_lost || SDL_QueryTexture(_keeper, nullptr, nullptr, &kw, &kh) != 0 || kw != w || kh != h)) {
    SDL_DestroyTexture(_keeper);
    _keeper = nullptr;
  }
  _keeper_lost = false;
  if (!_keeper && w > 0 && h > 0) {
    SDL_RendererInfo info;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[0])) {
      format = info.texture_formats[0];
    }
    _keeper = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_keeper) return nullptr;
    SDL_SetTextureBlendMode(_keeper, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_keeper, SDL_ScaleModeNearest);
    fresh = true;
  }
  return _keeper;
}

void App::draw(const std::vector<SDL_Rect>* areas) {
  SDL_Renderer* renderer = _window->sdl_renderer();
  bool fresh = false;
  SDL_Texture* target = _window->keeps_pixels() ? nullptr : keeper(fresh);
  if (target) SDL_SetRenderTarget(renderer, target);
  // A picture just made for the frame holds nothing to build on, and a back buffer that is not
  // kept holds nothing either.
  if (areas && !fresh && (target || _window->keeps_pixels())) {
    for (const SDL_Rect& area : *areas) _next.play(renderer, &area);
  } else {
    _next.play(renderer);
  }
  if (!target) return;
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderCopy(renderer, target, nullptr, nullptr);
}

void App::render() {
  SDL_Renderer* renderer = _window->sdl_renderer();
  if (!renderer) return;
  record(_next);
  draw(nullptr);
  // The back buffer no longer holds what was presented last.
  _stale = true;
}

void App::settle_pictures(double dt) {
  const double scale = _window->letterbox().scale;
  if (scale <= 0) return;
  if (scale != _scale_seen) {
    _scale_seen = scale;
    _scale_kept_for = 0;
    return;
  }
  _scale_kept_for += dt;
  // While the window is dragged to another size its pictures are stretched to it; once the size
  // has stayed a moment they are resampled for it, once, and drawn anew even where the recorded
  // drawing comes out the same.
  if (_scale_kept_for < SIZE_SETTLES_AFTER) return;
  TextureCache& textures = _graphics->textures();
  // Either may have swapped pictures; both are asked.
  const bool rescaled = textures.set_pixel_scale(scale);
  if (textures.fit_stretched() || rescaled) _stale = true;
}

void App::step_with(double dt) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  for (auto& hook : _hooks) hook();
  _tree->step(dt);
  if (_tree->current_screen() != _last_screen) {
    _last_screen = _tree->current_screen();
    _forget_pictures = 2;
  }
  SDL_Renderer* renderer = _window->sdl_renderer();
  if (!renderer) return;
  if (!_window->can_be_seen()) {
    _stale = true;
    return;
  }
  settle_pictures(dt);
  record(_next);
  // A screen that was replaced is gone, and the drawing shown last may hold its pictures until
  // the frame after the one that replaced it is recorded: the pictures only it showed go then.
  if (_forget_pictures > 0 && --_forget_pictures == 0) _graphics->textures().forget_unheld();
  // A back buffer that should hold the last frame and does not (the window changed) takes whole
  // frames until it does again, changed or not.
  if (_window->keeps_pixels() && !_window->holds_last_frame()) _stale = true;
  if (!_stale && _next == _shown) return;
  int w = 0, h = 0;
  _window->output_size(w, h);
  // Where the frame that was shown is still there to build on, only what changed is drawn, unless
  // that is nearly all of the window anyway: each rectangle costs a pass of its own, and a card
  // leaving at the top while the cots sink at the bottom is half the window, which drawn apart
  // still costs a renderer without a graphics card far less than a whole frame.
  const bool can_keep = _window->keeps_pixels() || (_keeper && SDL_RenderTargetSupported(renderer));
  bool part = !_stale && can_keep && _next.damage(_shown, w, h, _areas, _graphics->software());
  if (part) {
    long long changed = 0;
    for (const SDL_Rect& r : _areas) changed += static_cast<long long>(r.w) * r.h;
    part = 4 * changed <= 3 * static_cast<long long>(w) * h;
  }
  if (part && _areas.empty()) {
    // Different calls, and not one pixel that differs.
    std::swap(_shown, _next);
    return;
  }
  if (!part) _areas.assign(1, SDL_Rect{0, 0, w, h});
  draw(part ? &_areas : nullptr);
  _window->present(part ? _areas.data() : nullptr, part ? static_cast<int>(_areas.size()) : 0);
  std::swap(_shown, _next);
  _stale = false;
  _last_drawn = _areas;
  ++_presented;
}

bool App::step() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt =
      _last_counter == 0 ? 1.0 / 60.0 : static_cast<double>(now - _last_counter) / static_cast<double>(SDL_GetPerformanceFrequency());
  _last_counter = now;
  step_with(dt);
  return !_quit;
}

void App::run() {
#ifdef __EMSCRIPTEN__
  // The browser calls the frame once per refresh of the display, drawn or not.
  emscripten_set_main_loop_arg([](void* self) { static_cast<App*>(self)->step(); }, this, 0, 0);
#else
  while (step()) pace();
#endif
}

void App::pace() {
  // Between frames, never inside one. A present that waited for the display has used up the frame
  // already; a frame that drew nothing, or a present that returned at once (SDL's software
  // renderer claims vsync without waiting), would spin a core at hundreds of frames a second.
  const double hz = static_cast<double>(SDL_GetPerformanceFrequency());
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - _last_counter) / hz;
  const double left = _frame_period - spent;
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

namespace {

void report_no_window(const Window& window) {
  const std::string why = window.failure().empty() ? SDL_GetError() : window.failure();
  System::report_fatal("The game cannot start", "The game could not open its window: " + why + ".");
}

}  // namespace

int App::main(std::function<std::unique_ptr<App>()> make) {
#ifdef __EMSCRIPTEN__
  static std::function<std::unique_ptr<App>()> maker = std::move(make);
  static std::unique_ptr<App> app;
  emscripten_set_main_loop(
      [] {
        if (!app) {
          app = maker();
          if (!app || !app->ok()) {
            if (app) report_no_window(app->window());
            emscripten_cancel_main_loop();
            return;
          }
        }
        app->step();
      },
      0, 0);
  return 0;
#else
  // A maker that returns nothing has told the player why already.
  std::unique_ptr<App> app = make();
  if (!app) return 1;
  if (!app->ok()) {
    report_no_window(app->window());
    return 1;
  }
  app->run();
  return app->exit_status();
#endif
}

}  // namespace eng
