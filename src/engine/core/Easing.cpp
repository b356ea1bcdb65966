#include "engine/core/Easing.hpp"

#include <cmath>

#include "engine/core/Math.hpp"

namespace eng {

namespace {

// How far Back pulls back before it goes (about 10% of the distance).
constexpr double BACK_OVERSHOOT = 1.70158;

double out_bounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// A damped wobble that settles on 1: the sine's frequency rises while (1 - t)^2.2 damps it, and
// the last factor lifts the early part above the straight line.
double out_spring(double t) {
  const double s = 1.0 - t;
  return (std::sin(t * PI * (0.2 + 2.5 * t * t * t)) * std::pow(s, 2.2) + t) * (1.0 + 1.2 * s);
}

using Curve = double (*)(double);

Curve in_curve(Trans trans) {
  switch (trans) {
    case Trans::Linear: return ease_in_linear;
    case Trans::Sine: return ease_in_sine;
    case Trans::Cubic: return ease_in_cubic;
    case Trans::Back: return ease_in_back;
    case Trans::Bounce: return ease_in_bounce;
    case Trans::Spring: return ease_in_spring;
  }
  return ease_in_linear;
}

}  // namespace

double ease_in_linear(double t) { return t; }
double ease_in_sine(double t) { return 1.0 - std::cos(t * PI / 2.0); }
double ease_in_cubic(double t) { return t * t * t; }
double ease_in_back(double t) { return (BACK_OVERSHOOT + 1.0) * t * t * t - BACK_OVERSHOOT * t * t; }
double ease_in_bounce(double t) { return 1.0 - out_bounce(1.0 - t); }
double ease_in_spring(double t) { return 1.0 - out_spring(1.0 - t); }

double ease(Trans trans, Ease shape, double t) {
  if (!(t > 0.0)) return 0.0;  // also catches NaN
  if (t >= 1.0) return 1.0;
  const Curve in = in_curve(trans);
  auto out = [in](double x) { return 1.0 - in(1.0 - x); };
  switch (shape) {
    case Ease::In: return in(t);
    case Ease::Out: return out(t);
    case Ease::InOut: return t < 0.5 ? in(2.0 * t) / 2.0 : 0.5 + out(2.0 * t - 1.0) / 2.0;
  }
  return t;
}

}  // namespace eng
