#include "game/GameElements.hpp"

#include "engine/core/ElementFactory.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/screens/splash/SplashScreen.hpp"

namespace game {

void GameElements::register_kinds(eng::ElementFactory& factory) {
  factory.add<GameButton>();
  factory.add<SettingsButtonObject>();
  factory.add<SplashScreen>();
}

}  // namespace game
