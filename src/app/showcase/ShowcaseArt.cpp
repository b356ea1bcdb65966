/*
 * Paints the showcase's bell picture pixel by pixel and computes the outline of its star. At each
 * pixel the bell is built back to front, clapper, knob, then body, each laid over the earlier ones
 * by its coverage, and the result is packed into the image. Measures are fractions of the
 * picture's side, so the shape scales with it.
 */
#include "app/showcase/ShowcaseArt.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.hpp"

namespace app {
namespace {

constexpr double PI = 3.14159265358979323846;

std::uint32_t pack(double r, double g, double b, double a) {
  // Clamping comes before the rounding, so a channel outside 0 to 1 cannot spill into its
  // neighbour's byte; 0.5 becomes 128.
  const auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace

std::shared_ptr<const eng::Image> ShowcaseArt::bell(int size, eng::Color light, eng::Color dark) {
  auto image = std::make_shared<eng::Image>(size, size);
  const double n = size;
  const double top = 0.18 * n, bottom = 0.78 * n;
  // Anti-aliased coverage of a disc at (cx, cy) for the pixel centre (x, y).
  const auto disc = [](double x, double y, double cx, double cy, double r) {
    return std::clamp(r - std::hypot(x - cx, y - cy) + 0.5, 0.0, 1.0);
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5 - n / 2, py = y + 0.5;
      double r = 0, g = 0, b = 0, a = 0;
      const auto over = [&](double cr, double cg, double cb, double ca) {
        r = cr * ca + r * (1 - ca);
        g = cg * ca + g * (1 - ca);
        b = cb * ca + b * (1 - ca);
        a = ca + a * (1 - ca);
      };
      // The clapper hangs below the lip; the knob sits on the crown.
      const double clapper = disc(px, py, 0, bottom + 0.055 * n, 0.06 * n);
      if (clapper > 0) over(dark.r * 0.55, dark.g * 0.55, dark.b * 0.55, clapper);
      const double knob = disc(px, py, 0, top - 0.02 * n, 0.05 * n);
      if (knob > 0) over(dark.r * 0.85, dark.g * 0.85, dark.b * 0.85, knob);
      // The body: a dome on top, widening towards a flared lip.
      const double t = (py - top) / (bottom - top);
      if (t > -0.05 && t < 1.02) {
        const double tc = std::clamp(t, 0.0, 1.0);
        // At size 200 this runs from 34 pixels at tc = 0 to 78 at the lip, where the flare adds 10
        // more; the dome then narrows the top.
        double half = n * (0.17 + 0.1 * tc + 0.12 * tc * tc * tc);
        if (tc > 0.86) half += n * 0.05 * (tc - 0.86) / 0.14;
        // The factor is 1 at t = 0.22 and 0 at t = 0; above that, max keeps the root's argument
        // from going negative.
        if (t < 0.22) half *= std::sqrt(std::max(0.0, 1.0 - std::pow((0.22 - t) / 0.22, 2)));
        const double side = std::clamp(half - std::abs(px) + 0.5, 0.0, 1.0);
        const double lip = std::clamp((bottom - py) + 0.5, 0.0, 1.0);
        const double cover = side * lip;
        // half is 0 at the very top, where the division by it below must not run.
        if (cover > 0 && half > 0) {
          // Round metal: lit from the left, a bright streak, a darker band at the lip.
          const double across = px / half;
          // Full at across = -0.3, down to about 0.73 at the left edge and 0.07 at the right.
          double shade = std::clamp(1.0 - 0.55 * std::pow(across + 0.3, 2), 0.0, 1.0);
          if (tc > 0.84 && tc < 0.9) shade *= 0.7;
          double cr = dark.r + (light.r - dark.r) * shade, cg = dark.g + (light.g - dark.g) * shade,
                 cb = dark.b + (light.b - dark.b) * shade;
          const double streak = std::exp(-std::pow((across + 0.5) / 0.12, 2)) * (tc > 0.1 && tc < 0.8 ? 0.5 : 0.0);
          cr += (1 - cr) * streak;
          cg += (1 - cg) * streak;
          cb += (1 - cb) * streak;
          over(cr, cg, cb, cover);
        }
      }
      // The sums hold colour weighted by coverage, so dividing by a restores the plain colour: an
      // edge pixel half covered keeps its hue at alpha 0.5 instead of darkening.
      if (a > 0) image->set_pixel(x, y, pack(r / a, g / a, b / a, a));
    }
  }
  return image;
}

std::vector<eng::Vec2> ShowcaseArt::star(int tips, double outer, double inner) {
  std::vector<eng::Vec2> points;
  for (int i = 0; i < tips * 2; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    // Starts at (0, -outer) and steps by half a tip: 5 tips give 10 points, 36 degrees apart,
    // outer and inner in turn.
    const double angle = -PI / 2 + PI * i / tips;
    points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
  }
  return points;
}

}  // namespace app
