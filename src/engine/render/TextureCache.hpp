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
// Pictures are baked dense (two pixels to a design unit). Each dense picture is resampled once for
// the window's pixels per design unit as it loads: halved with an exact box filter in a 1280x720
// window, kept as it is at 2560x1440, resampled to three quarters at 1920x1080, and so on. Every
// frame then copies it texel for pixel, the renderers' fast path, instead of stretching it with a
// filter. When the window's scale changes, the pictures already handed out take the pixels for
// the new one in place.
class TextureCache {
 public:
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
  // The picture at the path, read now for a screen still to come: it stays in memory from here
  // on, whoever holds it, so that screen never waits on the disk for it.
  std::shared_ptr<Texture> read_ahead(const std::string& asset_path);
  // Lets go of the pictures from files that no one holds and that were not read ahead: those of
  // a screen that is gone. Each is read again should it be shown again.
  void forget_unheld();
  // Starts decoding a picture file on a thread of its own while the program is still opening its
  // window: the first cache to ask for that picture takes the decoded pixels instead of reading
  // the file itself. Where they want more than halving for the window, they are handed out as
  // they are, drawn stretched, until fit_stretched resamples them. Where there are no threads
  // (the browser) nothing is started.
  static void decode_early(const std::string& asset_path);
  // Lets go of the picture from that file if no one holds it and it was not read ahead; true when
  // it is gone (or was never there).
  bool forget(const std::string& asset_path);
  // Whether the picture from that file is in memory, ready to be drawn.
  bool holds(const std::string& asset_path) const {
    const auto it = _by_path.find(asset_path);
    return it != _by_path.end() && it->second.texture;
  }
  // How many files were read from disk so far.
  int loads() const { return _loads; }

  // The window's pixels per design unit, told when the window's size has settled. True when that
  // swapped the pixels of pictures already handed out: what was drawn with them must be drawn
  // again.
  bool set_pixel_scale(double scale);
  // The density dense pictures are resampled to now.
  double pixel_scale() const { return _scale; }
  // Resamples the pictures of the first frame that were handed out stretched (see decode_early),
  // once the window's size has settled. True when any changed: what was drawn with them must be
  // drawn again.
  bool fit_stretched();

 private:
  struct Loaded {
    std::shared_ptr<Texture> texture;
    int file_density = 1;
    bool read_ahead = false;
  };
  struct FromImage {
    std::weak_ptr<Texture> texture;
    std::weak_ptr<const Image> image;
  };
  // A picture drawn stretched until fit_stretched, with the decoded pixels it is resampled from.
  struct Stretched {
    std::string path;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> decoded;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels;
    int density = 1;
  };
  void drop_stretched(const std::string& asset_path);
  std::shared_ptr<Texture> make(SDL_Surface* surface, bool opaque);
  // Whether a picture of this density is resampled for the window (dense ones are).
  static bool fits(int density) { return density >= 2; }
  // The size in pixels a dense picture takes at the current scale.
  void fitted_size(const Image& image, int& width, int& height) const;
  // The picture's pixels at the current scale.
  Image fitted(const Image& image) const;
  // A texture of the image's pixels at the current scale.
  std::shared_ptr<Texture> upload_fitted(const Image& image);
  // Gives `texture` the pixels of `image` at the current scale; false when nothing changed.
  bool refit(Texture& texture, const Image& image);

  SDL_Renderer* _renderer;
  std::shared_ptr<int> _alive;
  std::unordered_map<std::string, Loaded> _by_path;
  std::vector<FromImage> _from_images;
  std::vector<Stretched> _stretched;
  // The list's length at which its forgotten entries are swept next.
  std::size_t _sweep_at = 64;
  double _scale = 1.0;
  int _loads = 0;
};

}  // namespace eng
