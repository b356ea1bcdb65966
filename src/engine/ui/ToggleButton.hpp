#pragma once
#include "engine/ui/Button.hpp"

namespace eng {

// A button that stays on or off; each click flips it. On, it looks pressed (hover-pressed under
// the pointer).
class ToggleButton : public Button {
 public:
  // Raised with the new state after a click flips it (and after set_checked when asked to).
  Signal<bool> toggled;

  bool checked() const { return _checked; }
  // Sets the state; `notify` raises `toggled` when it changes.
  void set_checked(bool on, bool notify = false);
  bool is_on() const override { return _checked; }
  // "checked".
  void apply_layout(const nlohmann::json& entry) override;

 protected:
  void clicked() override;

 private:
  bool _checked = false;
};

}  // namespace eng
