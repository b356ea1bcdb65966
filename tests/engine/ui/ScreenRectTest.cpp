/*
 * Checks the upright screen rectangle that encloses an element after its own and its parent's
 * transforms. Each row of the table builds a fresh parent and child and compares all four numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.hpp"
#include "engine/ui/Control.hpp"

namespace {

struct Case {
  const char* what;
  eng::Vec2 parent_position;
  double parent_rotation;
  eng::Vec2 scale;
  double rotation;
  eng::Rect expected;
};

// A 100x50 element at (10, 20) turning about its centre, inside a parent that may move and turn.
TEST(ScreenRectTest, BoundsOfTheTransformedRectangle) {
  // The pivot lies at (60, 45) on screen. A quarter turn swaps 100x50 to 50x100 around it, so the
  // corner is (60 - 25, 45 - 50) = (35, -5).
  const std::vector<Case> cases = {
      {"plain", {0, 0}, 0, {1, 1}, 0, {{10, 20}, {100, 50}}},
      {"parent moved", {100, 200}, 0, {1, 1}, 0, {{110, 220}, {100, 50}}},
      {"quarter turn about the pivot", {0, 0}, 0, {1, 1}, 90, {{35, -5}, {50, 100}}},
      {"doubled about the pivot", {0, 0}, 0, {2, 2}, 0, {{-40, -5}, {200, 100}}},
      {"mirrored stays in place", {0, 0}, 0, {-1, 1}, 0, {{10, 20}, {100, 50}}},
      {"parent half turn about its origin", {0, 0}, 180, {1, 1}, 0, {{-110, -70}, {100, 50}}},
  };
  for (const Case& c : cases) {
    eng::Node parent;
    parent.position = c.parent_position;
    parent.rotation = c.parent_rotation;
    auto* element = parent.add<eng::Control>();
    element->position = {10, 20};
    element->size = {100, 50};
    element->pivot = {50, 25};
    element->scale = c.scale;
    element->rotation = c.rotation;
    const eng::Rect r = element->global_rect();
    // Rotation goes through sines and cosines, so exact equality would be too strict.
    EXPECT_NEAR(r.pos.x, c.expected.pos.x, 1e-9) << c.what;
    EXPECT_NEAR(r.pos.y, c.expected.pos.y, 1e-9) << c.what;
    EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-9) << c.what;
    EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-9) << c.what;
  }
}

}  // namespace
