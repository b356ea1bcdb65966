#pragma once
#include <SDL_rect.h>

struct SDL_Texture;

#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/DrawList.hpp"

namespace eng {

class Canvas;
class Graphics;
class Node;
class Texture;

// A node's descendants drawn into one picture, which is then drawn in their place: the software
// renderer blends one picture instead of every layer, and a translucent or tinted group fades as
// one (no piece shows through another). The picture is drawn anew only when what the descendants
// draw has changed: each frame they are recorded, in the picture's own pixels, and compared with
// the recording it was made from. The picture has the pixel scale the node lands at in the window,
// so it is as sharp as drawing the pieces one by one; moving it, or turning it, draws nothing anew.
class FlatPicture {
 public:
  // Draws the descendants of `node` as one picture with the canvas's transform and tint (set for
  // `node`). False when the renderer cannot draw into a picture: the descendants should be drawn
  // one by one as usual.
  bool draw(Canvas& canvas, const Node& node);

  // The picture last drawn (nullptr before the first or when the descendants draw nothing). A new
  // texture every time its content changes; the previous one lives on while any list holds it.
  const Texture* picture() const { return _picture.get(); }
  // How many times this picture was drawn anew.
  long long renders() const { return _renders; }
  // Pixels of pictures drawn anew in one frame beyond which further pictures wait for a later
  // frame, their pieces drawn one by one meanwhile (a new match shows a dozen new pictures at
  // once). The first of a frame is always drawn, however large.
  static constexpr long long FRAME_BUDGET = 150000;
  // Pixels above which a side of the picture is not attempted (a group far larger than any screen
  // draws its pieces one by one).
  static constexpr int MAX_SIDE = 8192;

 private:
  bool render(Canvas& canvas, const Node& node, double scale, SDL_Rect bounds);
  // Takes `target`, with `placed` drawn into it, as the picture as it is, without reading it back.
  bool keep_on_card(Graphics& graphics, SDL_Texture* target, const DrawList& placed, SDL_Rect bounds);
  // The picture in pieces: its opaque middle from _middle, the edges around it from _picture.
  void draw_in_pieces(Canvas& canvas, Rect dst, double scale) const;

  // The recording the picture was made from, in picture pixels with the node's origin at 0, 0.
  DrawList _drawn;
  DrawList _scratch;
  std::shared_ptr<Texture> _picture;
  // A copy of the largest opaque block about the picture's centre (in picture pixels), as a
  // picture without alpha: SDL's software renderer copies it, or blends it with a fade, many times
  // as fast as pixels of their own alpha. Null when the picture has no large opaque middle.
  std::shared_ptr<Texture> _middle;
  SDL_Rect _middle_rect{0, 0, 0, 0};
  // Where the picture lies in those pixels.
  SDL_Rect _bounds{0, 0, 0, 0};
  long long _renders = 0;
};

}  // namespace eng
