#pragma once
#include <SDL_rect.h>

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/TextImage.hpp"


namespace eng {

class DrawList;
class Graphics;
class Texture;

// What an element draws on. Coordinates are the drawing element's local space; the scene drawer
// sets the element's transform and inherited modulate before each draw, and every colour given
// here is multiplied by that modulate. Nothing reaches the renderer from here: every draw is
// recorded into a draw list, which the frame loop plays or, when it shows nothing new, drops.
class Canvas {
 public:
  enum class Blend { Alpha, Add };
  enum class VAlign { Top, Center, Bottom };
  // Nine-slice borders in the picture's design units: corners keep their size, edges stretch one
  // way, the centre both ways.
  struct Margins {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  // A block of text placed in a box of the local space.
  struct Text {
    // Empty: the default regular face.
    std::string font_file;
    double font_size = 16;  // design pixels
    bool wrap = false;      // wrap to the box's width
    TextImage::Align align = TextImage::Align::Left;
    VAlign valign = VAlign::Top;
    Color color;
  };

  Canvas(Graphics& graphics, const Letterbox& letterbox, DrawList& list);

  Graphics& graphics() const { return _graphics; }
  const Letterbox& letterbox() const { return _letterbox; }
  // Window pixels per design pixel.
  double pixel_scale() const { return _letterbox.scale; }

  void set_state(const Transform2D& local_to_design, Color modulate);
  const Transform2D& transform() const { return _local_to_design; }
  Color modulate() const { return _modulate; }

  // The texture (or its `source` part, in the texture's design units) stretched over `dst`.
  void draw_texture(const Texture& texture, Rect dst, Color tint = {}, const Rect* source = nullptr,
                    Blend blend = Blend::Alpha);
  void draw_nine_slice(const Texture& texture, Rect dst, Margins margins, Color tint = {});
  void fill_rect(Rect rect, Color color);
  // A rectangle with round corners of `radius` (local units), clamped to half its shorter side.
  void fill_rounded_rect(Rect rect, double radius, Color color);
  // Any simple polygon.
  void fill_polygon(const std::vector<Vec2>& points, Color color);
  // Triangles given by index triples into `points`.
  void fill_triangles(const std::vector<Vec2>& points, const std::vector<int>& indices, Color color);
  // A light: the texture added onto what is below, scaled by colour and energy (above 1 brightens
  // further by adding again).
  void draw_light(const Texture& texture, Rect dst, Color color, double energy);
  // Text laid out in `box`; the image caches its rendering between frames. Returns the rectangle
  // the text covers in local space (empty if nothing was drawn).
  Rect draw_text(TextImage& image, const std::string& text, Rect box, const Text& look);
  // The size the text would take in design pixels, without drawing.
  Vec2 measure_text(TextImage& image, const std::string& text, double box_width, const Text& look);

  // Pixels of flattened pictures drawn anew while this frame is recorded, shared by the canvases
  // the pictures themselves are recorded on (share_frame), so that a frame can spread the
  // drawing of many new pictures over the next few.
  long long pictures_drawn() const { return *_pictures_drawn; }
  void add_pictures_drawn(long long pixels) { *_pictures_drawn += pixels; }
  void share_frame(const Canvas& outer) { _pictures_drawn = outer._pictures_drawn; }

  // Said by a node's draw that has drawn its children already (a flattened group): the scene
  // drawer then leaves them out. Taking it clears it.
  void children_drawn() { _children_drawn = true; }
  bool take_children_drawn() {
    const bool drawn = _children_drawn;
    _children_drawn = false;
    return drawn;
  }

 private:
  // `smooth` false: stretched by picking pixels.
  void draw_texture(const Texture& texture, Rect dst, Color tint, const Rect* source, Blend blend, bool smooth);
  TextImage::Look pixel_look(const Text& look, double box_width) const;
  // Where one local unit along x and along y lands in the window.
  void window_axes(Vec2& ex, Vec2& ey) const;
  // An unrotated local rectangle in window pixels; false when it covers no pixel.
  bool snapped_window_rect(Rect local, SDL_FRect& out) const;
  // The rounded rectangle as triangles, for turned elements.
  void fill_rounded_outline(Rect rect, double radius, Color color);

  Graphics& _graphics;
  Letterbox _letterbox;
  DrawList& _list;
  Transform2D _local_to_design;
  Transform2D _local_to_window;
  Color _modulate;
  bool _children_drawn = false;
  long long _own_pictures_drawn = 0;
  long long* _pictures_drawn = &_own_pictures_drawn;
  std::vector<float> _scratch_xy;
  std::vector<int> _scratch_indices;
  std::vector<SDL_FRect> _scratch_rects;
};

}  // namespace eng
