#pragma once

#include <vector>

namespace app {

// Every translation key the game's code and layouts name, gathered by the build.
const std::vector<const char*>& text_keys_used();

}  // namespace app
