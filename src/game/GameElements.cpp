#include "game/GameElements.hpp"

#include <memory>

#include "engine/core/ElementFactory.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/screens/splash/SplashScreen.hpp"

namespace game {

namespace {

template <class T>
void add(eng::ElementFactory& factory) {
  factory.register_kind(T::KIND, [] { return std::unique_ptr<eng::Node>(std::make_unique<T>()); });
}

}  // namespace

void GameElements::register_kinds(eng::ElementFactory& factory) {
  add<GameButton>(factory);
  add<SettingsButtonObject>(factory);
  add<SplashScreen>(factory);
}

}  // namespace game
