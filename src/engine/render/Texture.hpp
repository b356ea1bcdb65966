#pragma once
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// A picture on the graphics card. Shared by whoever draws it; released with its last holder. When
// the renderer that made it goes away first, the texture turns invalid instead of dangling.
//
// Its size is the size it is laid out at (design units); its pixels may be more dense than that
// (density 2: two pixels to a unit along each side). Whoever draws it speaks in design units only,
// and the drawing turns them into pixels, so the pixels can be swapped for a denser or a lighter
// set of the same picture without anyone noticing.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(SDL_Texture* texture, int pixel_width, int pixel_height, std::weak_ptr<void> renderer_alive,
          bool opaque = false, int density = 1);
  // Pixels resampled to any density: the design size comes with them.
  Texture(SDL_Texture* texture, int pixel_width, int pixel_height, int width, int height,
          std::weak_ptr<void> renderer_alive, bool opaque, double density);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The SDL texture, or nullptr once its renderer is gone.
  SDL_Texture* sdl() const { return valid() ? _texture : nullptr; }
  // In design units.
  int width() const { return _width; }
  int height() const { return _height; }
  // In pixels of the SDL texture.
  int pixel_width() const { return _pixel_width; }
  int pixel_height() const { return _pixel_height; }
  // Pixels per design unit along each side (resampled pictures have a fractional one).
  double density() const { return _density; }
  bool valid() const { return _texture && !_renderer_alive.expired(); }
  // Every pixel is fully opaque, so an untinted draw may copy instead of blend.
  bool opaque() const { return _opaque; }
  // Its colours are multiplied by its alpha (a picture drawn on the graphics card into a cleared
  // one): drawn with a blend and a fade that expect them so.
  bool premultiplied() const { return _premultiplied; }
  void set_premultiplied(bool premultiplied) { _premultiplied = premultiplied; }
  // Whether stretching and turning filter it (linear) or pick pixels (nearest). Draws already
  // queued run with the mode they were queued under.
  bool smooth() const { return _smooth; }
  void set_smooth(SDL_Renderer* renderer, bool smooth) const;

  // Takes `texture` (of the same renderer) as its pixels at another density; the design size
  // stays. Draws recorded before this used the old pixel measures: record the frame again.
  void replace(SDL_Texture* texture, int pixel_width, int pixel_height, double density);

 private:
  SDL_Texture* _texture;
  int _pixel_width;
  int _pixel_height;
  double _density;
  int _width;
  int _height;
  std::weak_ptr<void> _renderer_alive;
  bool _opaque;
  bool _premultiplied = false;
  // A drawing setting, not content: a shared picture may be drawn both ways in one frame.
  mutable bool _smooth = false;
};

}  // namespace eng
