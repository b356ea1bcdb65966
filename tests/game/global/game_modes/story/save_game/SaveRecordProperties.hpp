#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// What must hold for any bytes found at the save file, checked on the record's reader and writer
// in memory: reading never crashes; a text that is not tagged as a save, or is longer than a save
// can be, is refused; a record that reads holds only values the story can play (a day of 0 or
// more, totals in range, task states 0, 1 or 2); and written back, it reads as the same record.
// Returns "" when all hold, else what broke.
std::string broken_save_record_property(std::string_view bytes);

}  // namespace testing_support
