#include "engine/render/TextureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <future>
#endif

#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/PngHalving.hpp"
#include "engine/render/Texture.hpp"
#include "engine/platform/BrowserPage.hpp"
#include "engine/platform/DebugLog.hpp"

namespace eng {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface || !renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    DebugLog::once("video-texture", std::string("video: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// A surface over the image's pixels (not a copy: it lives no longer than the image).
SurfacePtr surface_of(const Image& image) {
  return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels().data()), image.width(),
                                             image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32),
          SDL_FreeSurface};
}

bool all_opaque(const Image& image) {
  const auto& px = image.pixels();
  for (std::size_t i = 3; i < px.size(); i += 4) {
    if (px[i] != 255) return false;
  }
  return true;
}

bool surface_opaque(const SDL_Surface* surface) {
  return !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(const_cast<SDL_Surface*>(surface)) &&
         !surface->format->palette;
}

// Whether every pixel shows: by its format, or for RGBA by every alpha.
bool opaque_pixels(SDL_Surface* surface) {
  if (surface_opaque(surface)) return true;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) return false;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      if (row[4 * x + 3] != 255) return false;
    }
  }
  return true;
}

// Halves a decoded picture where it lies, as Image::halve does (the same integer sums, so the same
// pixels), packing the result at the start of its pixels with a pitch of its own width: a dense
// picture is never copied whole on its way to a texture. RGBA and RGB only; false for others.
// `opaque` tells whether every pixel of the result is.
bool halve_in_place(std::uint8_t* px, int w, int h, int source_pitch, Uint32 format, int& width, int& height,
                    int& pitch, bool& opaque) {
  const bool rgba = format == SDL_PIXELFORMAT_RGBA32, rgb = format == SDL_PIXELFORMAT_RGB24;
  if (!rgba && !rgb) return false;
  const int bpp = rgba ? 4 : 3;
  width = (w + 1) / 2;
  height = (h + 1) / 2;
  pitch = width * bpp;
  opaque = true;
  // Each result lies at or before the first of the pixels it is made of, and every later result
  // reads only pixels after it: writing in order never overwrites a pixel still to be read.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int count = 0, alpha = 0, colour[3] = {0, 0, 0};
      for (int sy = 2 * y; sy < std::min(2 * y + 2, h); ++sy) {
        for (int sx = 2 * x; sx < std::min(2 * x + 2, w); ++sx) {
          const std::uint8_t* p = px + static_cast<std::size_t>(sy) * source_pitch + static_cast<std::size_t>(sx) * bpp;
          const int a = rgba ? p[3] : 255;
          ++count;
          alpha += a;
          for (int c = 0; c < 3; ++c) colour[c] += p[c] * a;
        }
      }
      std::uint8_t* dst = px + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * bpp;
      for (int c = 0; c < 3; ++c) dst[c] = alpha > 0 ? static_cast<std::uint8_t>((colour[c] + alpha / 2) / alpha) : 0;
      if (rgba) {
        dst[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
        opaque = opaque && dst[3] == 255;
      }
    }
  }
  return true;
}

// Halves a decoded picture where it lies, as Image::halve does (the same integer sums, so the same
// pixels), as many times as it stays at or above `wanted_w` x `wanted_h`, packing each result at
// the start of its pixels with a pitch of its own width: a dense picture is never copied whole on
// its way to a texture. RGBA and RGB only, even sizes only; false when it was not halved at all.
// `opaque` tells whether every pixel of the result is.
bool halve_in_place(SDL_Surface* surface, int wanted_w, int wanted_h, int& width, int& height, int& pitch,
                    bool& opaque) {
  if (SDL_MUSTLOCK(surface)) return false;
  auto* px = static_cast<std::uint8_t*>(surface->pixels);
  width = surface->w;
  height = surface->h;
  pitch = surface->pitch;
  bool halved = false;
  while (width % 2 == 0 && height % 2 == 0 && width >= 2 * wanted_w && height >= 2 * wanted_h &&
         halve_in_place(px, width, height, pitch, surface->format->format, width, height, pitch, opaque)) {
    halved = true;
  }
  return halved;
}

// A picture file decoded, with the density its file states and that of the pixels held (half of
// it when the file was halved as it decoded).
struct Decoded {
  SurfacePtr surface{nullptr, SDL_FreeSurface};
  int density = 1;
  int file_density = 1;
  // Decoded on its own thread while the window opened: a picture of the first frame.
  bool early = false;
};

// The file's bytes decoded; `failure` tells why not, for the thread that logs it. For a window of
// `scale` pixels per design unit (0: not known yet) a dense picture that is shown at half its
// pixels or fewer is halved as it decodes.
Decoded decode_quietly(const std::string& path, std::string& failure, double scale = 0) {
  Decoded out;
  std::ifstream in(utf8_path(path), std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    failure = "picture: cannot read " + path + ": no such file or an empty one";
    return out;
  }
  const Image::PngHeader header = Image::png_header(bytes.data(), bytes.size());
  out.file_density = out.density = std::max(1, header.density);
  // In the browser the page may have decoded it already (the first screen's pictures).
  out.surface.reset(BrowserPage::take_decoded_picture(path));
  const int k = out.file_density;
  if (!out.surface && scale > 0 && k % 2 == 0 && header.width > 0 && header.height > 0 &&
      2 * std::lround(header.width / k * scale) <= header.width &&
      2 * std::lround(header.height / k * scale) <= header.height) {
    out.surface.reset(PngHalving::decode(bytes.data(), bytes.size()));
    if (out.surface) out.density = k / 2;
  }
  if (!out.surface) out.surface.reset(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!out.surface) {
    failure = "picture: cannot read " + path + ": " + IMG_GetError();
    return out;
  }
  return out;
}

#ifndef __EMSCRIPTEN__
struct EarlyDecodes {
  std::mutex mutex;
  std::map<std::string, std::future<Decoded>> by_path;
};

EarlyDecodes& early_decodes() {
  static EarlyDecodes decodes;
  return decodes;
}
#endif

Decoded decode(const std::string& path, double scale) {
  std::string failure;
#ifndef __EMSCRIPTEN__
  std::future<Decoded> early;
  {
    EarlyDecodes& decodes = early_decodes();
    std::lock_guard<std::mutex> lock(decodes.mutex);
    if (auto it = decodes.by_path.find(path); it != decodes.by_path.end()) {
      early = std::move(it->second);
      decodes.by_path.erase(it);
    }
  }
  if (early.valid()) {
    Decoded out = early.get();
    // Its failure was not told on the thread that met it; a picture halved for a window that
    // turned out larger is read again whole.
    if (!out.surface || (out.density < out.file_density && scale > out.density)) out = decode_quietly(path, failure, scale);
    if (!failure.empty()) DebugLog::once(path, failure);
    out.early = true;
    return out;
  }
#endif
  Decoded out = decode_quietly(path, failure, scale);
  if (!failure.empty()) DebugLog::once(path, failure);
  return out;
}

}  // namespace

void TextureCache::decode_early(const std::string& asset_path) {
#ifndef __EMSCRIPTEN__
  const std::string path = Assets::path(asset_path);
  EarlyDecodes& decodes = early_decodes();
  std::lock_guard<std::mutex> lock(decodes.mutex);
  if (decodes.by_path.count(path) != 0) return;
  // Set up here, before any other thread decodes: it is not safe to do from two at once.
  IMG_Init(IMG_INIT_PNG);
  // Halved as it decodes, for a window of a design unit to a pixel or less (most screens); one
  // that is larger reads it again.
  decodes.by_path.emplace(path, std::async(std::launch::async, [path] {
                            std::string failure;
                            return decode_quietly(path, failure, 1.0);
                          }));
#else
  (void)asset_path;
#endif
}

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer), _alive(std::make_shared<int>(0)) {}

// Cached textures are released while the renderer still lives; any still held elsewhere see their
// renderer as gone from here on (SDL frees them with it).
TextureCache::~TextureCache() {
  _by_path.clear();
  _alive.reset();
}

bool TextureCache::set_pixel_scale(double scale) {
  if (!(scale > 0) || scale == _scale) return false;
  _scale = scale;
  bool swapped = false;
  for (auto& [path, loaded] : _by_path) {
    if (!loaded.texture || !fits(loaded.file_density)) continue;
    // Read again rather than kept decoded beside the texture.
    ++_loads;
    Decoded file = decode(Assets::path(path), _scale);
    if (!file.surface) continue;
    Image image = Image::from_surface(file.surface.get());
    file.surface.reset();
    image.set_density(file.density);
    swapped = refit(*loaded.texture, image) || swapped;
  }
  std::vector<FromImage> alive;
  for (FromImage& entry : _from_images) {
    std::shared_ptr<Texture> texture = entry.texture.lock();
    std::shared_ptr<const Image> image = entry.image.lock();
    if (!texture || !image) continue;
    swapped = refit(*texture, *image) || swapped;
    alive.push_back(std::move(entry));
  }
  _from_images = std::move(alive);
  // Those drawn stretched were read again at the new scale above.
  _stretched.clear();
  return swapped;
}

void TextureCache::fitted_size(const Image& image, int& width, int& height) const {
  const int k = std::max(1, image.density());
  width = std::max(1, static_cast<int>(std::lround(image.width() / k * _scale)));
  height = std::max(1, static_cast<int>(std::lround(image.height() / k * _scale)));
}

Image TextureCache::fitted(const Image& image) const {
  int width = 0, height = 0;
  fitted_size(image, width, height);
  if (width == image.width() && height == image.height()) return {};
  // Halved with an exact box filter while that stays at or above the size wanted (a scale of one
  // ends there), the rest of the way bilinear: it then never spans more than two pixels.
  Image smaller;
  const Image* from = &image;
  while (from->width() >= 2 * width && from->height() >= 2 * height) {
    smaller = Image::halve(*from);
    from = &smaller;
  }
  if (from->width() == width && from->height() == height) return smaller;
  return Image::resize_bilinear(*from, width, height);
}

std::shared_ptr<Texture> TextureCache::upload_fitted(const Image& image) {
  const Image resampled = fits(image.density()) ? fitted(image) : Image();
  const Image& source = resampled.empty() ? image : resampled;
  SurfacePtr surface = surface_of(source);
  SDL_Texture* sdl = upload(_renderer, surface.get());
  if (!sdl) return nullptr;
  const bool opaque = all_opaque(source);
  if (resampled.empty()) {
    return std::make_shared<Texture>(sdl, source.width(), source.height(), _alive, opaque, image.density());
  }
  const int k = std::max(1, image.density());
  return std::make_shared<Texture>(sdl, source.width(), source.height(), image.width() / k, image.height() / k, _alive,
                                   opaque, _scale);
}

bool TextureCache::refit(Texture& texture, const Image& image) {
  if (!texture.valid()) return false;
  int width = 0, height = 0;
  fitted_size(image, width, height);
  const double density = width == image.width() && height == image.height() ? image.density() : _scale;
  if (texture.pixel_width() == width && texture.pixel_height() == height && texture.density() == density) return false;
  const Image resampled = fitted(image);
  const Image& source = resampled.empty() ? image : resampled;
  SurfacePtr surface = surface_of(source);
  SDL_Texture* sdl = upload(_renderer, surface.get());
  if (!sdl) return false;
  texture.replace(sdl, source.width(), source.height(), density);
  return true;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& asset_path) {
  auto it = _by_path.find(asset_path);
  if (it != _by_path.end()) return it->second.texture;
  ++_loads;
  Loaded loaded;
  Decoded file = decode(Assets::path(asset_path), _scale);
  if (file.surface) {
    loaded.file_density = file.file_density;
    SDL_Surface* decoded = file.surface.get();
    if (fits(file.file_density)) {
      const int k = std::max(1, file.density);
      const int design_w = decoded->w / k, design_h = decoded->h / k;
      const int wanted_w = std::max(1, static_cast<int>(std::lround(design_w * _scale)));
      const int wanted_h = std::max(1, static_cast<int>(std::lround(design_h * _scale)));
      int w = decoded->w, h = decoded->h, pitch = decoded->pitch;
      bool opaque = false;
      const bool halved_here = halve_in_place(decoded, wanted_w, wanted_h, w, h, pitch, opaque);
      SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(decoded->pixels, w, h, decoded->format->BitsPerPixel, pitch,
                                                         decoded->format->format),
                      SDL_FreeSurface);
      if (!view) {
        // Nothing to show it from.
      } else if (w == wanted_w && h == wanted_h) {
        if (!halved_here) opaque = opaque_pixels(view.get());
        if (SDL_Texture* sdl = upload(_renderer, view.get())) {
          loaded.texture = std::make_shared<Texture>(sdl, w, h, design_w, design_h, _alive, opaque, _scale);
        }
      } else if (file.early && w % design_w == 0 && h % design_h == 0) {
        // A picture of the first frame, which waits for nothing else: it is drawn stretched from
        // the pixels it has, and resampled in a frame after the window's size has settled.
        if (!halved_here) opaque = opaque_pixels(view.get());
        if (SDL_Texture* sdl = upload(_renderer, view.get())) {
          loaded.texture = std::make_shared<Texture>(sdl, w, h, design_w, design_h, _alive, opaque,
                                                     static_cast<double>(w / design_w));
          _stretched.push_back({asset_path, std::move(file.surface), std::move(view), w / design_w});
        }
      } else {
        // The rest of the way bilinear, from pixels that are never more than twice as many.
        const Image image = Image::resize_bilinear(Image::from_surface(view.get()), wanted_w, wanted_h);
        view.reset();
        file.surface.reset();
        SurfacePtr surface = surface_of(image);
        if (SDL_Texture* sdl = upload(_renderer, surface.get())) {
          loaded.texture = std::make_shared<Texture>(sdl, wanted_w, wanted_h, design_w, design_h, _alive,
                                                     all_opaque(image), _scale);
        }
      }
    } else {
      const bool opaque = surface_opaque(file.surface.get());
      if (SDL_Texture* sdl = upload(_renderer, file.surface.get())) {
        loaded.texture = std::make_shared<Texture>(sdl, file.surface->w, file.surface->h, _alive, opaque, file.density);
      }
    }
  }
  auto& slot = _by_path.emplace(asset_path, std::move(loaded)).first->second;
  return slot.texture;
}

std::shared_ptr<Texture> TextureCache::read_ahead(const std::string& asset_path) {
  std::shared_ptr<Texture> texture = get(asset_path);
  _by_path[asset_path].read_ahead = true;
  return texture;
}

bool TextureCache::fit_stretched() {
  if (_stretched.empty()) return false;
  bool swapped = false;
  for (const Stretched& picture : _stretched) {
    const auto it = _by_path.find(picture.path);
    if (it == _by_path.end() || !it->second.texture) continue;
    Image image = Image::from_surface(picture.pixels.get());
    image.set_density(picture.density);
    swapped = refit(*it->second.texture, image) || swapped;
  }
  _stretched.clear();
  return swapped;
}

void TextureCache::drop_stretched(const std::string& asset_path) {
  _stretched.erase(std::remove_if(_stretched.begin(), _stretched.end(),
                                  [&](const Stretched& picture) { return picture.path == asset_path; }),
                   _stretched.end());
}

void TextureCache::forget_unheld() {
  for (auto it = _by_path.begin(); it != _by_path.end();) {
    // A broken file stays remembered as broken.
    if (!it->second.read_ahead && it->second.texture && it->second.texture.use_count() == 1) {
      drop_stretched(it->first);
      it = _by_path.erase(it);
    } else {
      ++it;
    }
  }
}

bool TextureCache::forget(const std::string& asset_path) {
  const auto it = _by_path.find(asset_path);
  if (it == _by_path.end()) return true;
  if (it->second.read_ahead || !it->second.texture || it->second.texture.use_count() != 1) return false;
  drop_stretched(asset_path);
  _by_path.erase(it);
  return true;
}

std::shared_ptr<Texture> TextureCache::make(SDL_Surface* surface) {
  if (!surface) return nullptr;
  return make(surface, surface_opaque(surface));
}

std::shared_ptr<Texture> TextureCache::make(SDL_Surface* surface, bool opaque) {
  SDL_Texture* texture = upload(_renderer, surface);
  if (!texture) return nullptr;
  return std::make_shared<Texture>(texture, surface->w, surface->h, _alive, opaque);
}

std::shared_ptr<Texture> TextureCache::adopt(SDL_Texture* texture, int pixel_width, int pixel_height) {
  if (!texture) return nullptr;
  return std::make_shared<Texture>(texture, pixel_width, pixel_height, _alive);
}

std::shared_ptr<Texture> TextureCache::make(const Image& image) {
  if (image.empty()) return nullptr;
  return upload_fitted(image);
}

std::shared_ptr<Texture> TextureCache::make(const std::shared_ptr<const Image>& image) {
  if (!image) return nullptr;
  std::shared_ptr<Texture> texture = make(*image);
  if (texture && fits(image->density())) {
    // Forgotten ones are swept here, so the list never outgrows the pictures alive by much.
    if (_from_images.size() >= _sweep_at) {
      _from_images.erase(std::remove_if(_from_images.begin(), _from_images.end(),
                                        [](const FromImage& e) { return e.texture.expired() || e.image.expired(); }),
                         _from_images.end());
      _sweep_at = std::max<std::size_t>(64, 2 * _from_images.size());
    }
    _from_images.push_back({texture, image});
  }
  return texture;
}

}  // namespace eng
