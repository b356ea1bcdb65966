/*
 * Draws a texture as light around the element's origin. The constructor and set_texture update the
 * texture and its natural size together; light_size derives the extent from that, and local_rect
 * centres it for draw.
 */
#include "engine/ui/PointLight.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/Canvas.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

std::shared_ptr<const Image> PointLight::falloff() {
  static const std::shared_ptr<const Image> image = [] {
    constexpr int N = 256;
    auto out = std::make_shared<Image>(N, N);
    for (int y = 0; y < N; ++y) {
      for (int x = 0; x < N; ++x) {
        // Measures from pixel centres, scaled so the rim lies at distance 1: x = 191 gives dx =
        // 63.5 / 128, about 0.5. The cap on r below makes the corners fully transparent.
        const double dx = (x + 0.5 - N / 2.0) / (N / 2.0), dy = (y + 0.5 - N / 2.0) / (N / 2.0);
        const double r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
        const double a = (1.0 - r) * (1.0 - r);  // bright core, long soft edge
        // White fills the upper three bytes and alpha the lowest. Halfway out, r = 0.5 gives a =
        // 0.25 and an alpha of 64.
        out->set_pixel(x, y, 0xffffff00u | static_cast<std::uint32_t>(std::lround(a * 255.0)));
      }
    }
    return std::shared_ptr<const Image>(out);
  }();
  return image;
}

PointLight::PointLight() : _texture(falloff()), _natural(_texture.natural_size()) {}

void PointLight::set_texture(const std::string& asset_path) {
  _texture = TextureSource(asset_path);
  _natural = _texture.natural_size();
}

Vec2 PointLight::light_size() const {
  // One nonzero component is enough for size to win whole, and texture_scale then plays no part.
  if (size.x != 0 || size.y != 0) return size;
  return _natural * texture_scale;
}

Rect PointLight::local_rect() const {
  const Vec2 s = light_size();
  return {s * -0.5, s};
}

void PointLight::draw(Canvas& canvas) const {
  if (const Texture* t = _texture.get(canvas.graphics())) canvas.draw_light(*t, local_rect(), color, energy);
}

void PointLight::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  color = LayoutValues::color(entry, "color", color);
  energy = LayoutValues::number(entry, "energy", energy);
  texture_scale = LayoutValues::number(entry, "texture_scale", texture_scale);
  const std::string path = LayoutValues::string(entry, "texture", "");
  if (!path.empty()) set_texture(path);
}

}  // namespace eng
