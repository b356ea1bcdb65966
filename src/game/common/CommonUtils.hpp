#pragma once

#include <iterator>

#include "engine/core/Random.hpp"

namespace eng {
class Node;
}

namespace game {

// Class-level helpers shared by several parts of the game.
class CommonUtils {
 public:
  // "No element": an index that points nowhere.
  static constexpr int NO_INDEX = -1;
  // Name of the placeholder that a translated text may hold, written "{value}" in the text.
  static constexpr const char* TR_VALUE = "value";
  // What a tracking field says when nothing better is known.
  static constexpr const char* UNKNOWN = "unknown";

  // Rounds to `digits` decimals, exact halves away from zero (3.125 -> 3.13).
  static double roundf(double value, int digits = 2);

  // One key of a list of (key, weight) pairs, each with a chance proportional to its weight. The
  // roll covers 0 to the total, both ends: a roll equal to the total picks the last key.
  // Without a source, a fresh unpredictably seeded one serves the call. The list must not be empty.
  template <class WeightedValues>
  static typename WeightedValues::value_type::first_type weighted_random_choice(
      const WeightedValues& weighted_values, eng::Rng* rng) {
    if (rng == nullptr) {
      eng::Rng fresh;
      return weighted_random_choice(weighted_values, &fresh);
    }
    double total = 0.0;
    for (const auto& [key, weight] : weighted_values) {
      total += weight;
    }
    const double roll = rng->randf_range(0.0, total);
    double running = 0.0;
    for (const auto& [key, weight] : weighted_values) {
      running += weight;
      if (roll < running) {
        return key;
      }
    }
    return std::prev(std::end(weighted_values))->first;
  }

  // A Laplace-distributed real whose standard deviation is `standart_deviation`. The one draw that
  // the formula sends to ln(0) gives minus infinity, which every caller clamps to its lower bound.
  // Without a source, a fresh unpredictably seeded one serves the call.
  static double laplace_distribution_randf(double mean, double standart_deviation, eng::Rng* rng);

  // The coin flip: true with probability 1/2. Without a source, it draws from the process-wide one.
  static bool randb(eng::Rng* rng = nullptr);

  // True on a phone build of the game ("Android" or "iOS"), where texts are larger and some
  // desktop features are absent. A browser on a phone is not a native phone.
  static bool is_on_native_mobile();
  // Whether this platform has a feedback form to open (the build names one).
  static bool has_feedback_form();
  // Marks the feedback request as answered for good (in the settings file), then opens the form
  // for this platform in the system browser. Whether the browser opened is not looked at: the
  // request counts as answered once the player asked for the form.
  static void open_feedback_form();
  // Takes every child of the element off the screen at once and releases it at the end of the frame.
  static void free_node_children(eng::Node* node);
};

}  // namespace game
