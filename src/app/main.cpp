#include <memory>

#include "app/showcase/ShowcaseScreen.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/App.hpp"
#include "engine/render/Assets.hpp"

int main() {
  return eng::App::main([] {
    auto app = std::make_unique<eng::App>();
    if (!app->ok()) return app;
    static eng::AudioMixer mixer(eng::Assets::root());
    mixer.play_music(app::ShowcaseScreen::MUSIC, true);
    app->add_frame_hook([] { mixer.pump(); });
    app->tree().change_screen([] { return std::make_unique<app::ShowcaseScreen>(); });
    return app;
  });
}
