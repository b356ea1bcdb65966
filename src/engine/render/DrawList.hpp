#pragma once
#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Texture;

// One frame's drawing as the renderer calls it takes, recorded before any of them runs. Two lists
// compare equal when they would put the same pixels on screen, so a frame that changes nothing
// visible need not be drawn or presented at all. The pictures a list names stay alive with it:
// no other picture can take a listed one's place.
class DrawList {
 public:
  void clear();
  bool empty() const { return _ops.empty(); }

  // The clip rectangle for what follows; nullptr for none.
  void clip(const SDL_Rect* rect);
  // Fills the whole target (inside the clip) with an opaque colour.
  void clear_to(SDL_Color color);
  // The picture's src part stretched over dst, tinted by mod, turned by angle degrees about the
  // centre of dst when angle or flip is set.
  void copy(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod, SDL_BlendMode blend,
            bool smooth, double angle = 0.0, SDL_RendererFlip flip = SDL_FLIP_NONE);
  void fill_rects(const SDL_FRect* rects, int count, SDL_Color color, SDL_BlendMode blend);
  // Triangles of one colour: xy holds two floats per point, indices three per triangle.
  void fill_triangles(const float* xy, int points, const int* indices, int index_count, SDL_Color color,
                      SDL_BlendMode blend);

  // Runs every recorded call on the renderer, in order. With a limit, every clip is cut down to it
  // and the clear fills only it, so no pixel outside it is touched; calls that cannot reach it are
  // skipped, and so are calls whose every pixel a later call paints over without blending (the
  // clear under an opaque backdrop): a renderer without a graphics card pays for every pixel.
  void play(SDL_Renderer* renderer, const SDL_Rect* limit = nullptr) const;
  // How many drawing calls the last play ran.
  std::size_t played() const { return _played; }

  // Where on a target of width x height pixels this list puts other pixels than `shown` did,
  // assuming the target holds what `shown` drew, as a few rectangles: the calls both lists draw
  // in the same order under the same clip draw the same there, so only the bounds of the other
  // calls of either list count, rounded out for filtering. Two changes far apart stay two
  // rectangles; near ones are joined where one rectangle costs less to draw than two, and
  // overlapping ones where the box around both costs less than their overlap drawn twice. With
  // `cut_resamples` (SDL's software renderer), stretched and turned pictures that reach into a
  // rectangle are taken whole into it: that renderer samples a cut one differently from a whole
  // one, where a graphics card's only leaves out the pixels outside. Playing the list limited to
  // each rectangle in turn then gives the pixels of playing it whole. False when nothing can be
  // said: a list that does not begin by clearing everything, or holds a picture it could not
  // keep. No rectangle means no pixel changes.
  bool damage(const DrawList& shown, int width, int height, std::vector<SDL_Rect>& areas,
              bool cut_resamples = true) const;
  // At most this many rectangles come out of damage; more changes are joined where that costs least.
  static constexpr std::size_t MAX_AREAS = 8;

  // The whole pixels any recorded drawing may touch (clips aside); empty (w, h 0) for none.
  SDL_Rect bounds() const;

  // Same calls with the same arguments on the same pictures. A list holding a picture it could
  // not keep alive equals no other.
  bool operator==(const DrawList& other) const;

 private:
  enum class Kind : std::uint8_t { Clip, NoClip, Clear, Copy, CopyTurned, Rects, Triangles };
  struct Op {
    Kind kind = Kind::Clip;
    std::uint8_t smooth = 0;
    std::uint8_t flip = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{0, 0, 0, 0};
    SDL_Rect src{0, 0, 0, 0};  // the clip for Clip
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0.0;
    const Texture* texture = nullptr;
    // Ranges in the shared arrays: rects for Rects, points and indices for Triangles.
    std::uint32_t first = 0, count = 0, first_index = 0, index_count = 0;
    bool operator==(const Op& o) const;
  };
  // The same call on the same data, wherever each list keeps it.
  bool same_op(const Op& a, const DrawList& other, const Op& b) const;
  // The pixels the call may touch, in target pixels (empty for a clip); `full` is the whole target.
  SDL_Rect bounds(const Op& op, const SDL_Rect& full) const;
  // Whole pixels the call paints over whatever lay there (empty for one that blends).
  SDL_Rect paints_over(const Op& op, const SDL_Rect& full) const;
  // Marks in _hidden the calls a later call paints over entirely, for a play inside `full`.
  void find_hidden(const SDL_Rect& full, const SDL_Rect* limit) const;

  std::vector<Op> _ops;
  std::vector<SDL_FRect> _rects;
  std::vector<float> _xy;
  std::vector<int> _indices;
  std::vector<std::shared_ptr<const Texture>> _pictures;
  bool _comparable = true;
  // Scratch of play, kept to spare an allocation a frame.
  mutable std::vector<std::uint8_t> _hidden;
  mutable std::vector<SDL_Rect> _touched, _over;
  mutable std::size_t _played = 0;
};

}  // namespace eng
