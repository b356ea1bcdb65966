#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Open fonts by (file, pixel size), opened on first use and kept for the run.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font file (a name under the asset fonts folder, e.g. "DejaVuSans.ttf") at a pixel size;
  // nullptr when the file is missing or not a font (warned once, not retried).
  TTF_Font* get(const std::string& file_name, int pixel_size);

  // Whether the font file (a name as for get) opens as a font and has a glyph for every one of
  // the code points: a damaged file that still opens draws nothing of them.
  static bool draws(const std::string& file_name, const std::vector<std::uint32_t>& code_points);

 private:
  bool _ready = false;
  std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

}  // namespace eng
