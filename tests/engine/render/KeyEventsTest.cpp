#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/SceneTree.hpp"
#include "support/TestAssets.hpp"

namespace {

// Notes every key event that reaches the tree.
struct KeyProbe : eng::Node {
  std::vector<std::pair<int, bool>> keys;
  void input(const eng::InputEvent& event) override {
    if (event.type == eng::InputEvent::Type::Key) keys.emplace_back(event.key, event.pressed);
  }
};

// Keys reach the game from the platform's queue, each stroke once down and once up.
TEST(KeyEvents, KeyStrokesReachTheTree) {
  test_support::use_test_assets();
  eng::Headless harness;
  auto* probe = harness.tree().root().add<KeyProbe>();
  for (int key : {eng::InputEvent::KEY_SPACE, eng::InputEvent::KEY_RETURN, eng::InputEvent::KEY_ESCAPE}) {
    harness.key(key);
  }
  const std::vector<std::pair<int, bool>> expected = {
      {eng::InputEvent::KEY_SPACE, true},   {eng::InputEvent::KEY_SPACE, false},  {eng::InputEvent::KEY_RETURN, true},
      {eng::InputEvent::KEY_RETURN, false}, {eng::InputEvent::KEY_ESCAPE, true}, {eng::InputEvent::KEY_ESCAPE, false}};
  EXPECT_EQ(probe->keys, expected);
}

}  // namespace
