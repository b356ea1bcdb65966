#include "engine/platform/BrowserPage.hpp"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <vector>

// Evaluation hands its text over in two steps (length, then bytes into our buffer), so that
// no JS code has to allocate in the program's memory.
// clang-format off
EM_JS(int, tm_page_evaluate, (const char* expression), {
  try {
    var value = (0, eval)(UTF8ToString(expression));
    if (value === undefined || value === null) return -1;
    Module.tmEvaluated = String(value);
  } catch (e) {
    return -1;
  }
  return lengthBytesUTF8(Module.tmEvaluated);
});

EM_JS(void, tm_page_take_evaluated, (char* out, int size), {
  stringToUTF8(Module.tmEvaluated, out, size);
  delete Module.tmEvaluated;
});

EM_JS(int, tm_page_open_url, (const char* address), {
  var url = UTF8ToString(address);
  var opened = null;
  try {
    opened = window.open(url, '_blank');
  } catch (e) {
    opened = null;
  }
  if (opened) {
    opened.opener = null;   // the store or form page gets no handle on the game's page
    return 1;
  }
  if (typeof window.tmOfferLink === 'function') window.tmOfferLink(url);
  return 0;
});
EM_JS(void, tm_page_set_link_caption, (const char* caption), {
  window.tmLinkCaption = UTF8ToString(caption);
});
EM_JS(void, tm_page_flush_player_files, (), {
  if (Module.tmFlushPlayerFiles) Module.tmFlushPlayerFiles();
  else FS.syncfs(false, function(err) {});
});
// index.html keeps the late package's state; a page without one has nothing to wait for.
EM_JS(double, tm_page_late_assets_progress, (), {
  var late = window.tmLateAssets;
  if (!late || late.done) return 1;
  return late.total > 0 ? Math.min(late.loaded / late.total, 0.99) : 0;
});
EM_JS(int, tm_page_late_assets_failed, (), {
  var late = window.tmLateAssets;
  return late && !late.done && late.failed ? 1 : 0;
});
EM_JS(void, tm_page_retry_late_assets, (), {
  if (typeof window.tmRetryLateAssets === 'function') window.tmRetryLateAssets();
});
// index.html keeps the pictures it decoded by file path: width and height, then the pixels.
EM_JS(int, tm_page_decoded_picture_size, (const char* path, int* width, int* height), {
  var pictures = Module.tmDecodedPictures;
  var picture = pictures && pictures[UTF8ToString(path)];
  if (!picture) return 0;
  HEAP32[width >> 2] = picture.width;
  HEAP32[height >> 2] = picture.height;
  return 1;
});
EM_JS(void, tm_page_take_decoded_picture, (const char* path, unsigned char* out), {
  var name = UTF8ToString(path);
  HEAPU8.set(Module.tmDecodedPictures[name].data, out);
  delete Module.tmDecodedPictures[name];
});
EM_JS(int, tm_page_canvas_keeps_drawing, (), {
  var gl = Module.preinitializedWebGLContext;
  var attributes = gl && gl.getContextAttributes && gl.getContextAttributes();
  return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});
// clang-format on

namespace eng {

bool BrowserPage::available() { return true; }

SDL_Surface* BrowserPage::take_decoded_picture(const std::string& path) {
  int width = 0;
  int height = 0;
  if (!tm_page_decoded_picture_size(path.c_str(), &width, &height)) return nullptr;
  // Opaque pixels as the page has them, red first: the renderer takes them as they are.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XBGR8888);
  if (!surface || surface->pitch != width * 4) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  tm_page_take_decoded_picture(path.c_str(), static_cast<unsigned char*>(surface->pixels));
  return surface;
}

bool BrowserPage::canvas_keeps_drawing() { return tm_page_canvas_keeps_drawing() != 0; }

void BrowserPage::flush_player_files() { tm_page_flush_player_files(); }

double BrowserPage::late_assets_progress() { return tm_page_late_assets_progress(); }

bool BrowserPage::late_assets_failed() { return tm_page_late_assets_failed() != 0; }

void BrowserPage::retry_late_assets() { tm_page_retry_late_assets(); }

std::optional<std::string> BrowserPage::evaluate(const std::string& expression) {
  int length = tm_page_evaluate(expression.c_str());
  if (length < 0) return std::nullopt;
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  tm_page_take_evaluated(buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

bool BrowserPage::open_url(const std::string& url) { return tm_page_open_url(url.c_str()) != 0; }

void BrowserPage::set_link_caption(const std::string& caption) { tm_page_set_link_caption(caption.c_str()); }

}  // namespace eng

#else

namespace eng {

bool BrowserPage::available() { return false; }

std::optional<std::string> BrowserPage::evaluate(const std::string&) { return std::nullopt; }

bool BrowserPage::open_url(const std::string&) { return false; }

void BrowserPage::set_link_caption(const std::string&) {}

void BrowserPage::flush_player_files() {}

double BrowserPage::late_assets_progress() { return 1.0; }

bool BrowserPage::late_assets_failed() { return false; }

void BrowserPage::retry_late_assets() {}

SDL_Surface* BrowserPage::take_decoded_picture(const std::string&) { return nullptr; }

bool BrowserPage::canvas_keeps_drawing() { return false; }

}  // namespace eng

#endif
