// What a settings read and a settings save cost: each parses the whole of config.cfg, and a save
// replaces it through a synced temporary file. Both happen only at start-up and on a player's
// choice, never per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/common/data/storage/ConfigStorage.hpp"

using game::ConfigStorage;

namespace {

class SettingsFolder {
 public:
  SettingsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tm-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = ::mkdtemp(buf.data());
    _path = made ? made : "";
    ConfigStorage::use_files(eng::UserFiles(_path));
    ConfigStorage::init_config_file_if_need();
    ConfigStorage::save_locale_index(1);
    ConfigStorage::save_sound_status(true);
    ConfigStorage::save_music_status(true);
  }
  ~SettingsFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }

 private:
  std::string _path;
};

void BM_LoadSetting(benchmark::State& state) {
  SettingsFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(ConfigStorage::load_sound_status());
}
BENCHMARK(BM_LoadSetting);

void BM_SaveSetting(benchmark::State& state) {
  SettingsFolder folder;
  bool on = false;
  for (auto _ : state) {
    ConfigStorage::save_sound_status(on);
    on = !on;
  }
}
BENCHMARK(BM_SaveSetting)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
