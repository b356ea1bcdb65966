#pragma once

#include <functional>
#include <vector>

#include "engine/core/Weak.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Control.hpp"

namespace eng {

// Which of an element's buttons a key would press, shown by a ring around it. The arrow keys and
// Tab move it through the buttons in their given order, skipping hidden and disabled ones; Enter
// presses the one it is on, as a click would. Rings show once the player's hands are on the keys
// (or a controller): from any key on, until the pointer presses again. A ring follows its button
// wherever it moves.
class KeyFocus : public Control {
 public:
  static constexpr double RING_WIDTH = 4.0;
  // How far the ring stands out around its button.
  static constexpr double RING_GAP = 5.0;

  // Whether keys are this element's now (it is on top and takes input); shown and in the tree
  // by default.
  std::function<bool()> active;
  Color ring_color = Color::rgb(0xF2C46D);
  Color ring_edge = Color::rgb(0x3B2F2F);

  KeyFocus();

  // The buttons in the order the keys walk them; the focus goes to `start` (an index into them),
  // or the first pressable after it.
  void set_buttons(std::vector<BaseButton*> buttons, std::size_t start = 0);
  // The button a key would press now; null when none can be pressed.
  BaseButton* focused() const;
  void focus(BaseButton* button);
  // Whether its ring is drawn now.
  bool ring_shown() const { return visible; }

  void input(const InputEvent& event) override;
  void process(double dt) override;
  void draw(Canvas& canvas) const override;

 private:
  bool _is_active() const;
  // The next pressable button `step` places away, not wrapping round.
  void _move(int step);
  static bool _pressable(const BaseButton* button);

  std::vector<Weak<BaseButton>> _buttons;
  std::size_t _index = 0;
};

}  // namespace eng
