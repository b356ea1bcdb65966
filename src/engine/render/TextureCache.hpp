#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Image;
class Texture;

// Pictures by asset path, each loaded once per renderer, plus textures made from pictures in
// memory. Broken files are remembered as broken, so a missing picture costs one warning and no
// further disk reads.
//
// Pictures are baked dense (two pixels to a design unit). Where the window shows few pixels to a
// unit, each dense picture is halved as it loads: the software renderer then copies it pixel for
// pixel, its fast path, and it takes a quarter of the memory. When the window grows past that, the
// pictures already handed out take their dense pixels in place.
class TextureCache {
 public:
  // Window pixels per design unit up to which dense pictures are halved. At 1.25 a halved picture
  // is stretched a quarter and still looks crisp beside text; at 1.5 (1920x1080) the dense one is
  // visibly sharper.
  static constexpr double HALVE_UP_TO_SCALE = 1.25;

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture at an asset-relative (or absolute) path; nullptr when it cannot be read.
  std::shared_ptr<Texture> get(const std::string& asset_path);
  // A new texture with the picture's pixels (not cached); nullptr for an empty picture. One made
  // from a shared picture follows later changes of the window's scale; one from a reference keeps
  // the density it was made at.
  std::shared_ptr<Texture> make(const std::shared_ptr<const Image>& image);
  std::shared_ptr<Texture> make(const Image& image);
  std::shared_ptr<Texture> make(SDL_Surface* surface);
  // Takes over a texture of this cache's renderer (one drawn into, say), released with the last
  // holder of the picture; nullptr for none.
  std::shared_ptr<Texture> adopt(SDL_Texture* texture, int pixel_width, int pixel_height);
  // How many files were read from disk so far.
  int loads() const { return _loads; }

  // The window's pixels per design unit, told before each frame is drawn. True when that swapped
  // the pixels of pictures already handed out: what was drawn with them must be drawn again.
  bool set_pixel_scale(double scale);
  // Whether dense pictures are halved at the scale last told.
  bool halving() const { return _halve; }

 private:
  struct Loaded {
    std::shared_ptr<Texture> texture;
    int file_density = 1;
  };
  struct FromImage {
    std::weak_ptr<Texture> texture;
    std::weak_ptr<const Image> image;
  };
  std::shared_ptr<Texture> make(SDL_Surface* surface, bool opaque);
  // Whether a picture of this density is halved at the current scale.
  bool halves(int density) const { return _halve && density >= 2 && density % 2 == 0; }
  // Gives `texture` the pixels of `image` at the current scale; false when nothing changed.
  bool refit(Texture& texture, const Image& image);

  SDL_Renderer* _renderer;
  std::shared_ptr<int> _alive;
  std::unordered_map<std::string, Loaded> _by_path;
  std::vector<FromImage> _from_images;
  // The list's length at which its forgotten entries are swept next.
  std::size_t _sweep_at = 64;
  bool _halve = true;
  int _loads = 0;
};

}  // namespace eng
