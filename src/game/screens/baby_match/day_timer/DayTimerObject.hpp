#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"

namespace eng {
class Polygon;
class SoundPlayer;
}  // namespace eng

namespace game {

// The day's clock on the table: a square dial whose coloured overlay a hand eats away clockwise
// from the top middle as the day's time runs, green, then yellow past half, then red in the last
// quarter, when the clock starts to tick aloud. It counts only while switched on and only on the
// pausable clock, so a pause costs the player no time.
class DayTimeObject : public eng::Node {
 public:
  static constexpr const char* KIND = "DayTimeObject";
  static constexpr const char* LAYOUT = "screens/baby_match/day_timer/DayTimerObject.json";
  static constexpr const char* OVERLAY = "Overlay";
  static constexpr const char* TICK_TOCK = "TickTockSound";

  // The share of the day after which the clock ticks aloud.
  static constexpr double FINAL_CALL = 0.75;

  // The five stretches of the hand's path round the square, clockwise from the top middle.
  enum class OverlayEdge : int { TOP_RIGHT = 0, RIGHT = 1, BOTTOM = 2, LEFT = 3, TOP_LEFT = 4 };
  // The share of the day at which each stretch ends: each one's share of the border, so the hand
  // moves along it at an even speed.
  static constexpr double EDGE_PERCENT_TOP_RIGHT = 0.125;
  static constexpr double EDGE_PERCENT_RIGHT = 0.375;
  static constexpr double EDGE_PERCENT_BOTTOM = 0.625;
  static constexpr double EDGE_PERCEMT_LEFT = 0.875;
  static constexpr double EDGE_PERCENT_TOP_LEFT = 1.0;

  // The raised event when the day's time is used up.
  eng::Signal<> run_out_of_time;

  DayTimeObject();

  // The day's limit in seconds (above 0); redraws the overlay for the time passed so far.
  void set_max_time(double seconds);
  // Counting on or off; off also silences the ticking, which does not come back when switched on.
  void switch_state(bool on);

  double sec_passed() const { return _sec_passed; }
  double time_max() const { return _time_max; }
  bool is_counting() const { return _count_time; }
  bool is_ticking() const;

  // The overlay's colour for the share p of the day passed.
  static eng::Color overlay_color(double p);
  // The overlay's points for the share p of the day passed: `current` with the hand and the
  // corners it has passed moved onto the hand, the other points left where they are.
  static std::vector<eng::Vec2> overlay_points(const std::vector<eng::Vec2>& current, double p);

  void ready() override;
  void process(double dt) override;

 private:
  void _redraw();
  void _stop_ticking();

  double _time_max = 1.0;
  double _final_call_time = FINAL_CALL;
  double _sec_passed = 0.0;
  bool _count_time = false;
  bool _final_call_rang = false;
  // Half transparent, so the dial's face shows through.
  static constexpr eng::Color _color_green = eng::Color::rgba(0x5AB54080);
  static constexpr eng::Color _color_yellow = eng::Color::rgba(0xCF702280);
  static constexpr eng::Color _color_red = eng::Color::rgba(0xCF222280);
  eng::Part<eng::Polygon> _overlay{this, OVERLAY};
  eng::Part<eng::SoundPlayer> _tick_tock{this, TICK_TOCK};
};

}  // namespace game
