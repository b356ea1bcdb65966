#include "game/common/CommonUtils.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Node.hpp"
#include "engine/platform/System.hpp"
#include "game/common/LinkAddresses.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"

namespace game {

double CommonUtils::roundf(double value, int digits) {
  // Powers of ten up to 10^22 are exact doubles, so the scale adds no error of its own.
  double scale = 1.0;
  for (int k = 0; k < std::abs(digits); ++k) {
    scale *= 10.0;
  }
  return digits >= 0 ? std::round(value * scale) / scale : std::round(value / scale) * scale;
}

double CommonUtils::laplace_distribution_randf(double mean, double standart_deviation,
                                               eng::Rng* rng) {
  if (rng == nullptr) {
    eng::Rng fresh;
    return laplace_distribution_randf(mean, standart_deviation, &fresh);
  }
  const double b = standart_deviation / std::sqrt(2.0);
  const double u = rng->randf() - 0.5;
  const double tail = 1.0 - 2.0 * std::abs(u);
  if (tail <= 0.0) {
    // The formula's limit, spelled out rather than left to how log(0) behaves on a platform.
    return u < 0.0 ? -std::numeric_limits<double>::infinity()
                   : std::numeric_limits<double>::infinity();
  }
  const double sign = u > 0.0 ? 1.0 : (u < 0.0 ? -1.0 : 0.0);
  return mean - b * sign * std::log(tail);
}

bool CommonUtils::randb(eng::Rng* rng) {
  const double draw = rng != nullptr ? rng->randf() : eng::GlobalRandom::randf();
  return draw < 0.5;
}

bool CommonUtils::is_on_native_mobile() {
  const std::string name = eng::System::platform_name();
  return name == "Android" || name == "iOS";
}

bool CommonUtils::has_feedback_form() {
  return !LinkAddresses::current().feedback_for(eng::System::platform_name()).empty();
}

void CommonUtils::open_feedback_form() {
  ConfigStorage::set_feedback_request_shown();
  const std::string address = LinkAddresses::current().feedback_for(eng::System::platform_name());
  if (!address.empty()) eng::System::open_url(address);
}

void CommonUtils::free_node_children(eng::Node* node) {
  if (!node) return;
  for (const auto& child : node->children()) {
    // Hidden at once, so rows stop giving it a share in this very frame.
    child->visible = false;
    child->queue_free();
  }
}

}  // namespace game
