#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// What must hold for any bytes found at config.cfg, checked on the settings reader and writer in
// memory: reading never crashes; a file that reads is written back in a form that reads to the
// same file; typed reads of every key give a value or nothing; and setting one of the game's
// keys, as every save does, keeps every other section and key as it was. Returns "" when all
// hold, else what broke.
std::string broken_settings_property(std::string_view bytes);

}  // namespace testing_support
