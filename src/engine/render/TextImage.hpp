#pragma once
#include <memory>
#include <string>

namespace eng {

class Graphics;
class Texture;

// One block of text rendered to a texture, re-rendered only when its text or look changes, so an
// unchanged label costs nothing per frame but its draw call. The text is rendered white; its
// colour comes from the draw's tint.
class TextImage {
 public:
  enum class Align { Left = 0, Center = 1, Right = 2 };
  struct Look {
    // Empty: the default regular face.
    std::string font_file;
    int pixel_size = 16;
    // Wrap width in pixels; 0 breaks lines only at '\n'.
    int wrap_width = 0;
    // Alignment of the lines of a wrapped block relative to each other.
    Align align = Align::Left;
    bool operator==(const Look&) const = default;
  };

  // The texture for this text in this look; nullptr for empty text or a broken font. Reuses the
  // previous texture when nothing changed.
  const Texture* update(Graphics& graphics, const std::string& text, const Look& look);
  // The last rendered texture (nullptr if none).
  const Texture* texture() const { return _texture.get(); }
  // Line height of the font in pixels (0 if the font cannot be opened).
  static int line_height(Graphics& graphics, const Look& look);

  // How many times any text was rendered since the start (tests check caching with it).
  static long long renders();

 private:
  std::string _text;
  Look _look;
  bool _done = false;
  std::shared_ptr<Texture> _texture;
};

}  // namespace eng
