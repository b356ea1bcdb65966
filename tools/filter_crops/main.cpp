// tm_filter_crops: how a turning picture looks drawn with the nearest texel and smoothed, on the
// renderer SDL_RENDER_DRIVER names (run it under xvfb-run with SDL_RENDER_DRIVER=opengl).
//   tm_filter_crops <asset root> <out dir>
// For each picture the game turns, a sheet of crops of the same spot at window scales 1, 1.5 and
// 2, the nearest texel on the left and smoothed on the right, each window pixel blown up to 4x4
// so the pixels show; and a strip of four frames of the name tag turning in on its flight, where
// the nearest texel's stair steps jump from frame to frame. Every picture is drawn as the game
// draws it: over the match table, turned about its centre by the renderer, at its design size
// times the window scale.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace {

constexpr int DESIGN_W = 1280;
constexpr int DESIGN_H = 720;
constexpr int ZOOM = 4;
constexpr int GAP = 12;
constexpr int HEADER = 28;
constexpr int ROW_LABEL = 68;
constexpr std::uint32_t PAPER = 0xF4F1EAFF;
constexpr double SCALES[] = {1.0, 1.5, 2.0};

// A picture as the game places it: its layers share one rectangle, turned about its centre.
struct Subject {
  std::string name;
  std::vector<std::string> layers;
  eng::Vec2 size;    // design units, before the element's scale
  double scale;      // the element's own scale
  eng::Vec2 centre;  // design units
  double angle;      // degrees, clockwise as on screen
  eng::Vec2 spot;    // the crop's centre in the picture's own units, from its top-left corner
  eng::Vec2 crop;    // the crop's size in design units
};

struct Context {
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  std::string assets;
};

SDL_Texture* load(const Context& cx, const std::string& rel) {
  SDL_Texture* t = IMG_LoadTexture(cx.renderer, (cx.assets + "/" + rel).c_str());
  if (!t) std::fprintf(stderr, "tm_filter_crops: cannot load %s: %s\n", rel.c_str(), IMG_GetError());
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Where a point of the picture lands in design units.
eng::Vec2 placed(const Subject& s, eng::Vec2 local) {
  const double k = s.scale, a = s.angle * eng::PI / 180.0;
  const eng::Vec2 d{(local.x - s.size.x / 2) * k, (local.y - s.size.y / 2) * k};
  return {s.centre.x + d.x * std::cos(a) - d.y * std::sin(a), s.centre.y + d.x * std::sin(a) + d.y * std::cos(a)};
}

// The window at `window_scale` with the table and the subject on it, cut down to the crop around
// the subject's spot.
eng::Image draw(const Context& cx, const Subject& s, double window_scale, SDL_ScaleMode mode, SDL_Texture* table,
                const std::vector<SDL_Texture*>& layers) {
  const int w = static_cast<int>(std::lround(DESIGN_W * window_scale));
  const int h = static_cast<int>(std::lround(DESIGN_H * window_scale));
  SDL_Texture* target = SDL_CreateTexture(cx.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(cx.renderer, target);
  SDL_SetRenderDrawColor(cx.renderer, 0, 0, 0, 255);
  SDL_RenderClear(cx.renderer);
  SDL_SetTextureScaleMode(table, window_scale == 1.0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(cx.renderer, table, nullptr, nullptr);
  const double pw = s.size.x * s.scale * window_scale, ph = s.size.y * s.scale * window_scale;
  const SDL_FRect dst{static_cast<float>(s.centre.x * window_scale - pw / 2),
                      static_cast<float>(s.centre.y * window_scale - ph / 2), static_cast<float>(pw),
                      static_cast<float>(ph)};
  for (SDL_Texture* layer : layers) {
    SDL_SetTextureScaleMode(layer, mode);
    SDL_RenderCopyExF(cx.renderer, layer, nullptr, &dst, s.angle, nullptr, SDL_FLIP_NONE);
  }
  const eng::Vec2 at = placed(s, s.spot);
  const SDL_Rect crop{static_cast<int>(std::lround((at.x - s.crop.x / 2) * window_scale)),
                      static_cast<int>(std::lround((at.y - s.crop.y / 2) * window_scale)),
                      static_cast<int>(std::lround(s.crop.x * window_scale)),
                      static_cast<int>(std::lround(s.crop.y * window_scale))};
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, crop.w, crop.h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_RenderReadPixels(cx.renderer, &crop, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch);
  eng::Image image = eng::Image::from_surface(pixels);
  SDL_FreeSurface(pixels);
  SDL_SetRenderTarget(cx.renderer, nullptr);
  SDL_DestroyTexture(target);
  return image;
}

void paste(eng::Image& sheet, const eng::Image& part, int x0, int y0, int zoom) {
  for (int y = 0; y < part.height() * zoom; ++y) {
    for (int x = 0; x < part.width() * zoom; ++x) {
      const int sx = x0 + x, sy = y0 + y;
      if (sx >= 0 && sy >= 0 && sx < sheet.width() && sy < sheet.height()) {
        sheet.set_pixel(sx, sy, part.pixel(x / zoom, y / zoom));
      }
    }
  }
}

// Dark text on the paper colour, blended by the glyphs' coverage.
void label(const Context& cx, eng::Image& sheet, const std::string& text, int x0, int y0) {
  if (!cx.font) return;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(cx.font, text.c_str(), SDL_Color{40, 34, 30, 255});
  if (!surface) return;
  const eng::Image glyphs = eng::Image::from_surface(surface);
  SDL_FreeSurface(surface);
  for (int y = 0; y < glyphs.height(); ++y) {
    for (int x = 0; x < glyphs.width(); ++x) {
      const int sx = x0 + x, sy = y0 + y;
      if (sx >= sheet.width() || sy >= sheet.height()) continue;
      const std::uint32_t g = glyphs.pixel(x, y), p = sheet.pixel(sx, sy);
      const unsigned a = g & 0xFF;
      std::uint32_t out = 0xFF;
      for (int shift = 24; shift >= 8; shift -= 8) {
        const unsigned gc = (g >> shift) & 0xFF, pc = (p >> shift) & 0xFF;
        out |= ((gc * a + pc * (255 - a) + 127) / 255) << shift;
      }
      sheet.set_pixel(sx, sy, out);
    }
  }
}

eng::Image paper(int w, int h) {
  eng::Image sheet(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) sheet.set_pixel(x, y, PAPER);
  }
  return sheet;
}

bool scale_sheet(const Context& cx, const Subject& s, SDL_Texture* table, const std::string& out) {
  std::vector<SDL_Texture*> layers;
  for (const std::string& rel : s.layers) {
    SDL_Texture* t = load(cx, rel);
    if (!t) return false;
    layers.push_back(t);
  }
  const int col_w = static_cast<int>(std::lround(s.crop.x * SCALES[2])) * ZOOM;
  int height = HEADER;
  for (double k : SCALES) height += static_cast<int>(std::lround(s.crop.y * k)) * ZOOM + GAP;
  eng::Image sheet = paper(ROW_LABEL + 2 * col_w + GAP, height);
  label(cx, sheet, "nearest texel", ROW_LABEL, 4);
  label(cx, sheet, "smoothed", ROW_LABEL + col_w + GAP, 4);
  int y = HEADER;
  for (double k : SCALES) {
    char name[16];
    std::snprintf(name, sizeof name, "%gx", k);
    label(cx, sheet, name, 6, y + 4);
    const eng::Image nearest = draw(cx, s, k, SDL_ScaleModeNearest, table, layers);
    const eng::Image smooth = draw(cx, s, k, SDL_ScaleModeLinear, table, layers);
    paste(sheet, nearest, ROW_LABEL, y, ZOOM);
    paste(sheet, smooth, ROW_LABEL + col_w + GAP, y, ZOOM);
    y += nearest.height() * ZOOM + GAP;
  }
  for (SDL_Texture* t : layers) SDL_DestroyTexture(t);
  return sheet.save_png(out);
}

// Four frames of the tag's flight in (it turns from 80 to -20 degrees in half a second), at design
// size: the same edge a frame's turn apart.
bool flight_strip(const Context& cx, Subject s, SDL_Texture* table, const std::string& out) {
  SDL_Texture* tag = load(cx, s.layers[0]);
  if (!tag) return false;
  constexpr int FRAMES = 4;
  constexpr double STEP_DEG = 100.0 / 30.0;
  const int cell_w = static_cast<int>(s.crop.x) * ZOOM, cell_h = static_cast<int>(s.crop.y) * ZOOM;
  eng::Image sheet = paper(ROW_LABEL + FRAMES * (cell_w + GAP), HEADER + 2 * (cell_h + GAP));
  const double start = s.angle;
  for (int f = 0; f < FRAMES; ++f) {
    char name[32];
    s.angle = start + f * STEP_DEG;
    std::snprintf(name, sizeof name, "%.1f\xC2\xB0", s.angle);
    const int x = ROW_LABEL + f * (cell_w + GAP);
    label(cx, sheet, name, x, 4);
    paste(sheet, draw(cx, s, 1.0, SDL_ScaleModeNearest, table, {tag}), x, HEADER, ZOOM);
    paste(sheet, draw(cx, s, 1.0, SDL_ScaleModeLinear, table, {tag}), x, HEADER + cell_h + GAP, ZOOM);
  }
  label(cx, sheet, "nearest", 6, HEADER + 4);
  label(cx, sheet, "smoothed", 2, HEADER + cell_h + GAP + 4);
  SDL_DestroyTexture(tag);
  return sheet.save_png(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tm_filter_crops <asset root> <out dir>\n");
    return 2;
  }
  Context cx;
  cx.assets = argv[1];
  const std::string out = argv[2];
  std::filesystem::create_directories(out);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "tm_filter_crops: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window = SDL_CreateWindow("crops", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  cx.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!cx.renderer) {
    std::fprintf(stderr, "tm_filter_crops: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(cx.renderer, &info);
  std::printf("renderer %s\n", info.name);
  cx.font = TTF_OpenFont((cx.assets + "/fonts/DejaVuSans.ttf").c_str(), 14);
  SDL_Texture* table = load(cx, "screens/baby_match/img_match_table.png");
  if (!table) return 1;
  const std::string body = "screens/baby_match/baby/";
  // The tag lying on the table, the envelope at the far end of its wiggle, a baby figure tilted.
  const Subject tag{"tag", {"screens/baby_match/baby_tag/img_baby_tag.png"}, {150, 82}, 0.7, {700, 520}, -20,
                    {40, 22}, {56, 36}};
  const Subject envelope{"envelope", {"screens/baby_match/letter/img_blue_letter_closed.png"}, {220, 150}, 1.0,
                         {640, 380}, -15, {190, 22}, {56, 36}};
  const Subject baby{"baby",
                     {body + "img_baby_cot_shadow.png", body + "assets/baby_body/img_baby_pink_skin_2_var_1.png",
                      body + "assets/baby_eyes/img_baby_eyes_brown.png", body + "img_baby_cot.png"},
                     {150, 170},
                     0.6,
                     {420, 560},
                     8,
                     {75, 60},
                     {56, 36}};
  bool ok = true;
  for (const Subject* s : {&tag, &envelope, &baby}) ok = scale_sheet(cx, *s, table, out + "/turned_" + s->name + ".png") && ok;
  ok = flight_strip(cx, tag, table, out + "/turning_tag_frames.png") && ok;
  SDL_DestroyTexture(table);
  if (cx.font) TTF_CloseFont(cx.font);
  SDL_DestroyRenderer(cx.renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return ok ? 0 : 1;
}
