#pragma once

namespace eng {
class App;
class AudioMixer;
}  // namespace eng

namespace app {

// Brings the game up in a new app: the global services, each set up after what its set-up needs,
// then the splash screen, which shows on the first frame.
class StartUp {
 public:
  // Every sound goes through mixer, which must outlive the app.
  static void run(eng::App& app, eng::AudioMixer& mixer);
};

}  // namespace app
