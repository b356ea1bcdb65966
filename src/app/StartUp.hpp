#pragma once

namespace eng {
class App;
}

namespace app {

// Brings the game up in a new app: the global services, each set up after what its set-up needs,
// then the splash screen, which shows on the first frame.
class StartUp {
 public:
  static void run(eng::App& app);
};

}  // namespace app
