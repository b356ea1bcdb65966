#pragma once
#include <string>

#include "engine/render/Canvas.hpp"
#include "engine/render/TextImage.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/KeyedText.hpp"
#include "engine/ui/StyleBox.hpp"

namespace eng {

// UTF-8 text in the element's rectangle, optionally wrapped to its width, aligned both ways, over
// a replaceable background style. The text is rendered again only when it or its look changes.
class Label : public Control {
 public:
  // Shown as is unless a text key is set.
  std::string text;
  // When set, the text shown is the key's translation (looked up again when the language changes).
  std::string text_key;
  double font_size = 24;
  bool bold = false;
  // A font file of its own (under the asset fonts folder); empty for the default face, bold or not.
  std::string font;
  Color color{1, 1, 1, 1};
  bool wrap = false;
  TextImage::Align align = TextImage::Align::Left;
  Canvas::VAlign valign = Canvas::VAlign::Top;
  StyleBox background;

  Label();
  // The text as shown now (the translation of the key, if one is set).
  const std::string& shown_text() const;
  // Size the text takes in design pixels (needs the canvas's renderer, so after the first draw;
  // zero before).
  Vec2 text_size() const { return _text_size; }
  // The label takes the height of its wrapped text (plus the background's margins) from the frame
  // after the text is first drawn, so that a column of labels makes room for a longer translation.
  void set_fit_height(bool fit);
  bool fit_height() const { return _fit_height; }

  void draw(Canvas& canvas) const override;
  void layout() override;
  // "text", "text_key", "font_size", "bold", "font", "color", "wrap", "fit_height", "align",
  // "valign", "background".
  void apply_layout(const nlohmann::json& entry) override;

 private:
  mutable TextImage _image;
  KeyedText _keyed;
  mutable Vec2 _text_size;
  bool _fit_height = false;
};

}  // namespace eng
