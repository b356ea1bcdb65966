#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Easing.hpp"

namespace eng {
namespace {

constexpr std::array<double, 4> SAMPLE_TIMES{0.1, 0.25, 0.5, 0.8};

struct CurveCase {
  Trans trans;
  Ease ease;
  std::array<double, 4> expected;  // at SAMPLE_TIMES
};

// Reference values from the textbook formulas (Penner's bounce, the common back with s = 1.70158,
// the damped-sine spring); in-out is the in curve over the first half and the out curve over the
// second, each squeezed to half height.
constexpr CurveCase CURVES[] = {
    {Trans::Linear, Ease::In, {0.1, 0.25, 0.5, 0.8}},
    {Trans::Linear, Ease::Out, {0.1, 0.25, 0.5, 0.8}},
    {Trans::Linear, Ease::InOut, {0.1, 0.25, 0.5, 0.8}},
    {Trans::Sine, Ease::In, {0.0123116594049, 0.0761204674887, 0.292893218813, 0.690983005625}},
    {Trans::Sine, Ease::Out, {0.15643446504, 0.382683432365, 0.707106781187, 0.951056516295}},
    {Trans::Sine, Ease::InOut, {0.0244717418524, 0.146446609407, 0.5, 0.904508497187}},
    {Trans::Cubic, Ease::In, {0.001, 0.015625, 0.125, 0.512}},
    {Trans::Cubic, Ease::Out, {0.271, 0.578125, 0.875, 0.992}},
    {Trans::Cubic, Ease::InOut, {0.004, 0.0625, 0.5, 0.968}},
    {Trans::Back, Ease::In, {-0.01431422, -0.0641365625, -0.0876975, 0.29419776}},
    {Trans::Back, Ease::Out, {0.40882798, 0.8174096875, 1.0876975, 1.04645056}},
    {Trans::Back, Ease::InOut, {-0.02322528, -0.04384875, 0.5, 1.04967584}},
    {Trans::Bounce, Ease::In, {0.011875, 0.02734375, 0.234375, 0.6975}},
    {Trans::Bounce, Ease::Out, {0.075625, 0.47265625, 0.765625, 0.94}},
    {Trans::Bounce, Ease::InOut, {0.03, 0.1171875, 0.5, 0.88625}},
    {Trans::Spring, Ease::In, {-0.00421814820976, 0.0136548585488, -0.0510158018655, 0.44270007403}},
    {Trans::Spring, Ease::Out, {0.31287664205, 0.663336709016, 1.05101580187, 0.972357630661}},
    {Trans::Spring, Ease::InOut, {0.0138211846694, -0.0255079009328, 0.5, 1.04105273984}},
};

TEST(Easing, CurvesMatchTheirFormulas) {
  for (const CurveCase& c : CURVES) {
    for (std::size_t i = 0; i < SAMPLE_TIMES.size(); ++i) {
      EXPECT_NEAR(ease(c.trans, c.ease, SAMPLE_TIMES[i]), c.expected[i], 1e-9)
          << "trans " << static_cast<int>(c.trans) << " ease " << static_cast<int>(c.ease) << " at t = "
          << SAMPLE_TIMES[i];
    }
  }
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const CurveCase& c : CURVES) {
    // Exact, not near: a tween's first and last frames must sit on the end values.
    EXPECT_EQ(ease(c.trans, c.ease, 0.0), 0.0);
    EXPECT_EQ(ease(c.trans, c.ease, 1.0), 1.0);
    EXPECT_EQ(ease(c.trans, c.ease, -0.5), 0.0);
    EXPECT_EQ(ease(c.trans, c.ease, 7.0), 1.0);
    EXPECT_EQ(ease(c.trans, c.ease, nan), 0.0);
    // Continuous at both ends and across the middle of in-out.
    EXPECT_NEAR(ease(c.trans, c.ease, 1e-9), 0.0, 1e-6);
    EXPECT_NEAR(ease(c.trans, c.ease, 1.0 - 1e-9), 1.0, 1e-6);
    if (c.ease == Ease::InOut) {
      EXPECT_NEAR(ease(c.trans, c.ease, 0.5 - 1e-9), 0.5, 1e-6);
    }
  }
}

}  // namespace
}  // namespace eng
