#pragma once
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Image;
class Texture;

// Pictures by asset path, each loaded once per renderer, plus textures made from pictures in
// memory. Broken files are remembered as broken, so a missing picture costs one warning and no
// further disk reads.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture at an asset-relative (or absolute) path; nullptr when it cannot be read.
  std::shared_ptr<Texture> get(const std::string& asset_path);
  // A new texture with the picture's pixels (not cached); nullptr for an empty picture.
  std::shared_ptr<Texture> make(const Image& image);
  std::shared_ptr<Texture> make(SDL_Surface* surface);
  // How many files were read from disk so far.
  int loads() const { return _loads; }

 private:
  std::shared_ptr<Texture> make(SDL_Surface* surface, bool opaque);
  SDL_Renderer* _renderer;
  std::shared_ptr<int> _alive;
  std::unordered_map<std::string, std::shared_ptr<Texture>> _by_path;
  int _loads = 0;
};

}  // namespace eng
