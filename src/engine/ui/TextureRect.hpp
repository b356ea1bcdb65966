#pragma once
#include <memory>
#include <string>

#include "engine/render/TextureSource.hpp"
#include "engine/ui/Control.hpp"

namespace eng {

class Image;

// A picture drawn over the element's rectangle.
class TextureRect : public Control {
 public:
  enum class Stretch {
    // Fills the rectangle exactly.
    Scale = 0,
    // As large as fits without distortion, centred.
    KeepAspectCentered = 1,
    // Natural size, centred.
    KeepCentered = 2,
  };

  Stretch stretch = Stretch::Scale;
  bool flip_h = false;
  bool flip_v = false;

  TextureRect();
  // The picture at an asset path; an empty size takes the picture's own.
  void set_texture(const std::string& asset_path);
  // A picture made in memory (a resized portrait); an empty size takes the picture's own.
  void set_image(std::shared_ptr<const Image> image);
  const TextureSource& texture() const { return _texture; }

  void draw(Canvas& canvas) const override;
  // "texture", "stretch" ("scale" | "keep_aspect_centered" | "keep_centered"), "flip_h", "flip_v".
  void apply_layout(const nlohmann::json& entry) override;

 private:
  void adopt_size();
  TextureSource _texture;
};

}  // namespace eng
