#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/PartBinding.hpp"
#include "engine/ui/SoundPlayer.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Polygon.hpp"

namespace game {

namespace {

// The square the hand runs round, in the overlay's own coordinates.
constexpr double LEFT_LIMIT = 6.0;
constexpr double RIGHT_LIMIT = 100.0;
constexpr double TOP_LIMIT = 32.0;
constexpr double BOTTOM_LIMIT = 126.0;
constexpr double TOP_MIDDLE = (LEFT_LIMIT + RIGHT_LIMIT) / 2.0;
// The hand's whole way round, in the overlay's pixels.
constexpr double PATH_LENGTH = 2.0 * (RIGHT_LIMIT - LEFT_LIMIT) + 2.0 * (BOTTOM_LIMIT - TOP_LIMIT);

constexpr std::size_t POINT_COUNT = 7;

struct Stretch {
  double start, end;
  eng::Vec2 from, to;
  // How many of FOLLOW_ORDER stand on the hand.
  std::size_t followers;
};

// The hand (point 3), then the corners top-right, bottom-right, bottom-left and top-left, each
// joining it once the hand has passed.
constexpr std::size_t FOLLOW_ORDER[] = {3, 4, 5, 6, 0};

Stretch stretch_of(double p) {
  using D = DayTimeObject;
  if (p <= D::EDGE_PERCENT_TOP_RIGHT) return {0.0, D::EDGE_PERCENT_TOP_RIGHT, {TOP_MIDDLE, TOP_LIMIT}, {RIGHT_LIMIT, TOP_LIMIT}, 1};
  if (p <= D::EDGE_PERCENT_RIGHT) return {D::EDGE_PERCENT_TOP_RIGHT, D::EDGE_PERCENT_RIGHT, {RIGHT_LIMIT, TOP_LIMIT}, {RIGHT_LIMIT, BOTTOM_LIMIT}, 2};
  if (p <= D::EDGE_PERCENT_BOTTOM) return {D::EDGE_PERCENT_RIGHT, D::EDGE_PERCENT_BOTTOM, {RIGHT_LIMIT, BOTTOM_LIMIT}, {LEFT_LIMIT, BOTTOM_LIMIT}, 3};
  if (p <= D::EDGE_PERCEMT_LEFT) return {D::EDGE_PERCENT_BOTTOM, D::EDGE_PERCEMT_LEFT, {LEFT_LIMIT, BOTTOM_LIMIT}, {LEFT_LIMIT, TOP_LIMIT}, 4};
  return {D::EDGE_PERCEMT_LEFT, D::EDGE_PERCENT_TOP_LEFT, {LEFT_LIMIT, TOP_LIMIT}, {TOP_MIDDLE, TOP_LIMIT}, 5};
}

}  // namespace

DayTimeObject::DayTimeObject() : eng::Node(KIND) { eng::Layout::build_into(*this, LAYOUT); }

void DayTimeObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  _redraw();
}

void DayTimeObject::set_max_time(double seconds) {
  _time_max = seconds;
  _final_call_time = _time_max * FINAL_CALL;
  _redraw();
}

void DayTimeObject::switch_state(bool on) {
  _count_time = on;
  if (!on) _stop_ticking();
}

bool DayTimeObject::is_ticking() const { return _tick_tock && _tick_tock->is_playing(); }

void DayTimeObject::process(double dt) {
  if (!_count_time) return;
  _sec_passed += dt;
  _redraw();
  if (_sec_passed >= _time_max) {
    _count_time = false;
    _stop_ticking();
    run_out_of_time.emit();
  } else if (!_final_call_rang && _sec_passed >= _final_call_time) {
    _final_call_rang = true;
    if (_tick_tock) _tick_tock->play();
  }
}

void DayTimeObject::_stop_ticking() {
  if (_tick_tock) _tick_tock->stop();
}

eng::Color DayTimeObject::overlay_color(double p) {
  if (p <= 0.5) return _color_green;
  if (p <= FINAL_CALL) return _color_yellow;
  return _color_red;
}

std::vector<eng::Vec2> DayTimeObject::overlay_points(const std::vector<eng::Vec2>& current, double p) {
  std::vector<eng::Vec2> points = current;
  if (points.size() < POINT_COUNT) points.resize(POINT_COUNT);
  const Stretch s = stretch_of(p);
  const double t = std::clamp((p - s.start) / (s.end - s.start), 0.0, 1.0);
  const eng::Vec2 hand = s.from + (s.to - s.from) * t;
  for (std::size_t i = 0; i < s.followers; ++i) points[FOLLOW_ORDER[i]] = hand;
  return points;
}

void DayTimeObject::_redraw() {
  if (!_overlay) return;
  const double p = _time_max > 0.0 ? _sec_passed / _time_max : 1.0;
  _overlay->color = overlay_color(p);
  // The hand creeps a few hundredths of a pixel a frame; moved in whole pixels, the dial is drawn
  // anew only when it shows a change, not in every frame of the day.
  _overlay->points = overlay_points(_overlay->points, std::floor(p * PATH_LENGTH) / PATH_LENGTH);
}

}  // namespace game
