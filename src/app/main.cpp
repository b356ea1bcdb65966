#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/StartUp.hpp"
#include "engine/app/App.hpp"
#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"

int main() {
  // Beside the program in a build, in the share folder of the prefix once installed.
  char* base = SDL_GetBasePath();
  const std::string folder = base ? base : "./";
  SDL_free(base);
  const std::string installed = eng::utf8_string((eng::utf8_path(folder) / TM_INSTALLED_ASSETS).lexically_normal());
  eng::Assets::choose_root({folder + "assets", installed});
  return eng::App::main(&app::StartUp::launch);
}
