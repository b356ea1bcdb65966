// Every test program runs on SDL's dummy drivers and the software renderer, also when started
// by hand or by ctest. (CTest's ENVIRONMENT list does not survive gtest_discover_tests: only
// its first entry reaches the tests.) A variable already set is left as it is.
#include <cstdlib>
#include <utility>

namespace {

const bool headless = [] {
#ifdef _WIN32
  // No setenv there; _putenv_s sets the process's environment, where SDL reads it.
  for (const auto& [name, value] : {std::pair{"SDL_VIDEODRIVER", "dummy"}, std::pair{"SDL_AUDIODRIVER", "dummy"},
                                    std::pair{"SDL_RENDER_DRIVER", "software"}}) {
    if (!std::getenv(name)) ::_putenv_s(name, value);
  }
#else
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
#endif
  return true;
}();

}  // namespace
