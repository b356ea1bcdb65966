// Every test program runs on SDL's dummy drivers and the software renderer, also when started
// by hand or by ctest. (CTest's ENVIRONMENT list does not survive gtest_discover_tests: only
// its first entry reaches the tests.) A variable already set is left as it is.
#include <cstdlib>

namespace {

const bool headless = [] {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  return true;
}();

}  // namespace
