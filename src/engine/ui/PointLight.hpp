#pragma once
#include <memory>
#include <string>

#include "engine/render/TextureSource.hpp"
#include "engine/ui/Control.hpp"

namespace eng {

class Image;

// A light centred on the element's origin: a light texture (a soft round falloff unless another
// is given) added onto what lies beneath, tinted by `color` and scaled by `energy`. Its size is the
// texture's size times `texture_scale` unless set.
class PointLight : public Control {
 public:
  Color color{1, 1, 1, 1};
  // 0 is dark, 1 adds the texture once; above 1 brightens further.
  double energy = 1.0;
  double texture_scale = 1.0;

  PointLight();
  void set_texture(const std::string& asset_path);
  // The light's extent, centred on its origin.
  Vec2 light_size() const;
  Rect local_rect() const override;
  void draw(Canvas& canvas) const override;
  // "color", "energy", "texture", "texture_scale".
  void apply_layout(const nlohmann::json& entry) override;

  // The default falloff picture (white, alpha from 1 at the centre to 0 at the rim).
  static std::shared_ptr<const Image> falloff();

 private:
  TextureSource _texture;
  Vec2 _natural;
};

}  // namespace eng
