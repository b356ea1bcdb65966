/*
 * Steps the stored text size round a fixed table and tells listeners through one shared signal;
 * the value itself lives in ConfigStorage.
 */
#include "game/global/TextSize.hpp"

#include <iterator>

#include "game/common/data/storage/ConfigStorage.hpp"

namespace game {

int TextSize::percent() { return ConfigStorage::load_text_size(); }

int TextSize::step() {
  const int now = percent();
  const int count = static_cast<int>(std::size(ConfigStorage::TEXT_SIZES));
  // Stays the choice when the stored size is not in the table.
  int next = ConfigStorage::TEXT_SIZES[0];
  for (int i = 0; i < count; ++i) {
    if (ConfigStorage::TEXT_SIZES[i] == now) next = ConfigStorage::TEXT_SIZES[(i + 1) % count];
  }
  // Saved before the signal, so a listener that calls percent() reads the new size.
  ConfigStorage::save_text_size(next);
  changed().emit(next / 100.0);
  return next;
}

eng::Signal<double>& TextSize::changed() {
  static eng::Signal<double> signal;
  return signal;
}

}  // namespace game
