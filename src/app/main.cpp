#include <memory>

#include "app/StartUp.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/render/App.hpp"
#include "engine/render/Assets.hpp"

int main() {
  return eng::App::main([] {
    auto app = std::make_unique<eng::App>();
    if (app->ok()) {
      static eng::AudioMixer mixer(eng::Assets::root());
      app::StartUp::run(*app, mixer);
    }
    return app;
  });
}
