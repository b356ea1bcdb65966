#pragma once
#include "engine/ui/ButtonState.hpp"
#include "engine/ui/Control.hpp"

namespace eng {

// What every button shares: it takes presses, knows whether the pointer is over it or holding it,
// and reports a click (press and release over it with the left button) unless disabled.
class BaseButton : public Control {
 public:
  bool disabled = false;

  // A click: pressed and released over the button.
  Signal<> pressed;
  // The left button went down on it / came up after going down on it.
  Signal<> button_down;
  Signal<> button_up;

  BaseButton();
  ButtonState state() const;
  // The pointer went down on the button and has not come up yet.
  bool held() const { return _held; }
  // For toggles: on. Plain buttons are never on.
  virtual bool is_on() const { return false; }

  void pointer_pressed(Vec2 local, int button) override;
  void pointer_released(Vec2 local, int button, bool inside) override;
  bool takes_focus() const override { return !disabled; }
  // A click that came from a key or a controller rather than the pointer: it lands as one would,
  // unless disabled.
  void click_by_key() {
    if (!disabled) clicked();
  }
  // "disabled".
  void apply_layout(const nlohmann::json& entry) override;

 protected:
  // A click landed; the default raises `pressed`.
  virtual void clicked();

 private:
  bool _held = false;
};

}  // namespace eng
