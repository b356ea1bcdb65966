#pragma once
#include "engine/render/FlatPicture.hpp"
#include "engine/ui/Control.hpp"

namespace eng {

// An element whose children are drawn as one picture (see FlatPicture): a figure of many stacked
// layers, a card of many pieces. It fades, tints, moves and turns as one, and costs one blend per
// frame until something inside it changes what it draws. Its own modulate and self_modulate both
// tint the picture. Whatever lights add onto its transparent parts is lost: keep lights outside.
class FlatGroup : public Control {
 public:
  // Off: the children are drawn one by one, as under a plain Control.
  bool flatten = true;

  void draw(Canvas& canvas) const override;
  // "flatten".
  void apply_layout(const nlohmann::json& entry) override;
  const FlatPicture& picture() const { return _picture; }

 private:
  mutable FlatPicture _picture;
};

}  // namespace eng
