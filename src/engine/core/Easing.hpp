#pragma once

namespace eng {

// Curve families of property animation.
enum class Trans : int { Linear = 0, Sine = 1, Cubic = 2, Back = 3, Bounce = 4, Spring = 5 };
// Which end of the curve eases: In starts slow, Out ends slow, InOut does both (In over the first
// half, Out over the second).
enum class Ease : int { In = 0, Out = 1, InOut = 2 };

// Progress along the curve at time t in 0..1 (clamped): exactly 0 at 0 and exactly 1 at 1; Back
// and Spring overshoot in between.
double ease(Trans trans, Ease ease, double t);

// The ease-in curves; the other two shapes are built from them.
double ease_in_linear(double t);
double ease_in_sine(double t);
double ease_in_cubic(double t);
double ease_in_back(double t);
double ease_in_bounce(double t);
double ease_in_spring(double t);

}  // namespace eng
