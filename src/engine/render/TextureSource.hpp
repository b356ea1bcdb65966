#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace eng {

class Graphics;
class Image;
class Texture;

// Where an element's picture comes from: an asset path (through the shared texture cache) or a
// picture made in memory. The texture itself is made on first draw and kept.
class TextureSource {
 public:
  TextureSource() = default;
  explicit TextureSource(std::string asset_path);
  explicit TextureSource(std::shared_ptr<const Image> image);

  bool empty() const { return _path.empty() && !_image; }
  const std::string& path() const { return _path; }
  // The picture in memory it was made from; nullptr for one from a file.
  const Image* image() const { return _image.get(); }
  // The texture, made now if needed; nullptr for no picture or a broken file.
  const Texture* get(Graphics& graphics) const;
  // The picture's design size without a renderer (read from the PNG header or the image): its
  // pixels over its density. Zero when unknown.
  Vec2 natural_size() const;

 private:
  std::string _path;
  std::shared_ptr<const Image> _image;
  mutable std::shared_ptr<Texture> _texture;
};

}  // namespace eng
