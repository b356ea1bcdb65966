#include "engine/render/TextureSource.hpp"

#include <cstdint>
#include <fstream>

#include "engine/render/Assets.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"

namespace eng {
namespace {

// Width and height from a PNG's IHDR chunk; zero for anything that is not a PNG.
Vec2 png_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (head[i] != signature[i]) return {};
  }
  const auto be32 = [&head](int at) {
    return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
           std::uint32_t(head[at + 3]);
  };
  return {static_cast<double>(be32(16)), static_cast<double>(be32(20))};
}

}  // namespace

TextureSource::TextureSource(std::string asset_path) : _path(std::move(asset_path)) {}

TextureSource::TextureSource(std::shared_ptr<const Image> image) : _image(std::move(image)) {}

const Texture* TextureSource::get(Graphics& graphics) const {
  if (_texture && _texture->valid()) return _texture.get();
  if (!_path.empty()) {
    _texture = graphics.textures().get(_path);
  } else if (_image) {
    _texture = graphics.textures().make(*_image);
  }
  return _texture && _texture->valid() ? _texture.get() : nullptr;
}

Vec2 TextureSource::natural_size() const {
  if (_image) return {static_cast<double>(_image->width()), static_cast<double>(_image->height())};
  if (_path.empty()) return {};
  return png_size(Assets::path(_path));
}

}  // namespace eng
