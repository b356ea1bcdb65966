#pragma once
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// A picture on the graphics card. Shared by whoever draws it; released with its last holder. When
// the renderer that made it goes away first, the texture turns invalid instead of dangling.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> renderer_alive, bool opaque = false);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The SDL texture, or nullptr once its renderer is gone.
  SDL_Texture* sdl() const { return valid() ? _texture : nullptr; }
  int width() const { return _width; }
  int height() const { return _height; }
  bool valid() const { return _texture && !_renderer_alive.expired(); }
  // Every pixel is fully opaque, so an untinted draw may copy instead of blend.
  bool opaque() const { return _opaque; }
  // Whether stretching and turning filter it (linear) or pick pixels (nearest). Draws already
  // queued run with the mode they were queued under.
  bool smooth() const { return _smooth; }
  void set_smooth(SDL_Renderer* renderer, bool smooth) const;

 private:
  SDL_Texture* _texture;
  int _width;
  int _height;
  std::weak_ptr<void> _renderer_alive;
  bool _opaque;
  // A drawing setting, not content: a shared picture may be drawn both ways in one frame.
  mutable bool _smooth = false;
};

}  // namespace eng
