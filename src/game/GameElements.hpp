#pragma once

namespace eng {
class ElementFactory;
}

namespace game {

// The game's own element kinds, for layouts and for changing screens by kind.
class GameElements {
 public:
  // Adds every game kind to `factory` beside the engine's; calling it again changes nothing.
  static void register_kinds(eng::ElementFactory& factory);
};

}  // namespace game
