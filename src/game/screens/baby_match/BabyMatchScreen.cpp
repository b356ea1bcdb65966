#include "game/screens/baby_match/BabyMatchScreen.hpp"

namespace game {

std::shared_ptr<DayData> BabyMatchScreen::day_data;

}  // namespace game
