#pragma once
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"

namespace test_support {

// Points the asset root at the build's baked assets. Fonts come from there too; while a build has
// none yet, Debian's DejaVu folder stands in (the same files the build copies).
inline void use_test_assets() {
  eng::Assets::set_root(TM_TEST_ASSET_DIR);
  eng::Assets::set_font_fallback_folder("/usr/share/fonts/truetype/dejavu");
  eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
}

}  // namespace test_support
