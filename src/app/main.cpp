#include <memory>

#include "app/showcase/ShowcaseScreen.hpp"
#include "engine/render/App.hpp"

int main() {
  return eng::App::main([] {
    auto app = std::make_unique<eng::App>();
    if (app->ok()) app::ShowcaseScreen::open(*app);
    return app;
  });
}
