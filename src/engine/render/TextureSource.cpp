/*
 * Turns an asset path or an in-memory picture into a texture on demand, keeping the result for
 * later calls. Measuring takes a separate route that needs no texture.
 */
#include "engine/render/TextureSource.hpp"

#include "engine/render/Assets.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

TextureSource::TextureSource(std::string asset_path) : _path(std::move(asset_path)) {}

TextureSource::TextureSource(std::shared_ptr<const Image> image) : _image(std::move(image)) {}

const Texture* TextureSource::get(Graphics& graphics) const {
  // A kept texture that is no longer valid falls through and is fetched or made again.
  if (_texture && _texture->valid()) return _texture.get();
  if (!_path.empty()) {
    _texture = graphics.textures().get(_path);
  } else if (_image) {
    _texture = graphics.textures().make(_image);
  }
  return _texture && _texture->valid() ? _texture.get() : nullptr;
}

Vec2 TextureSource::natural_size() const {
  if (_image) return {_image->design_width(), _image->design_height()};
  if (_path.empty()) return {};
  const Image::PngHeader header = Image::png_header(Assets::path(_path));
  // Guards the divisions below; at density 2, a 200-pixel width gives 100.
  if (header.density <= 0) return {};
  return {static_cast<double>(header.width / header.density), static_cast<double>(header.height / header.density)};
}

}  // namespace eng
