#include "app/showcase/ShowcaseArt.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.hpp"

namespace app {
namespace {

constexpr double PI = 3.14159265358979323846;

std::uint32_t pack(double r, double g, double b, double a) {
  const auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace

std::shared_ptr<const eng::Image> ShowcaseArt::bell(int size, eng::Color light, eng::Color dark) {
  auto image = std::make_shared<eng::Image>(size, size);
  const double half = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = (x + 0.5 - half) / half, dy = (y + 0.5 - half) / half;
      const double r = std::sqrt(dx * dx + dy * dy);
      // Anti-aliased rim: one pixel of fade.
      const double alpha = std::clamp((1.0 - r) * half, 0.0, 1.0);
      if (alpha <= 0) continue;
      // Light falls from the top left.
      const double lx = dx + 0.35, ly = dy + 0.4;
      const double t = std::clamp(std::sqrt(lx * lx + ly * ly) / 1.6, 0.0, 1.0);
      double cr = light.r + (dark.r - light.r) * t, cg = light.g + (dark.g - light.g) * t, cb = light.b + (dark.b - light.b) * t;
      // A darker ring near the rim and a clapper below the centre.
      if (r > 0.86) {
        cr *= 0.7;
        cg *= 0.7;
        cb *= 0.7;
      }
      const double kx = dx, ky = dy - 0.42;
      if (kx * kx + ky * ky < 0.018) {
        cr = dark.r * 0.6;
        cg = dark.g * 0.6;
        cb = dark.b * 0.6;
      }
      // Bell body: a dome shape drawn as a lighter band.
      const double band = std::abs(dy + 0.05);
      if (band < 0.05 && r < 0.8) {
        cr = std::min(1.0, cr * 1.15);
        cg = std::min(1.0, cg * 1.15);
        cb = std::min(1.0, cb * 1.15);
      }
      image->set_pixel(x, y, pack(cr, cg, cb, alpha));
    }
  }
  return image;
}

std::vector<eng::Vec2> ShowcaseArt::star(int tips, double outer, double inner) {
  std::vector<eng::Vec2> points;
  for (int i = 0; i < tips * 2; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    const double angle = -PI / 2 + PI * i / tips;
    points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
  }
  return points;
}

}  // namespace app
