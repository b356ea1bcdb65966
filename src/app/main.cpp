#include <memory>

#include "app/StartUp.hpp"
#include "engine/app/App.hpp"

int main() {
  return eng::App::main([] {
    auto app = std::make_unique<eng::App>();
    if (app->ok()) app::StartUp::run(*app);
    return app;
  });
}
