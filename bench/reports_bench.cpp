// What the usage reports cost the frame when their receiver is out of reach: one that refuses
// every connection, and one that takes them and never answers. The service runs alone in a scene
// tree, a frame at a time; every second of frames the window loses and regains focus, which
// sends a report (up to the cap of reports under way). Each frame (the service's count, the
// client's poll of the network thread and, on report frames, the start of a request) is timed on
// the wall clock: mean, 99th percentile and the longest frame.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/InputEvent.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/System.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/AnalyticsSingleton.hpp"
#include "support/LoopbackSocket.hpp"

namespace {

using game::AnalyticsSingleton;

constexpr double DT = 1.0 / 60.0;

// Takes connections and never says a word.
class SilentReceiver {
 public:
  SilentReceiver() : _listen(testing_support::listen_on_loopback(_port, 64)) {
    _thread = std::thread([this] {
      while (!_stop) {
        pollfd p{_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(_listen, nullptr, nullptr);
        if (fd >= 0) _open.push_back(fd);
      }
    });
  }
  ~SilentReceiver() {
    _stop = true;
    _thread.join();
    for (int fd : _open) ::close(fd);
    ::close(_listen);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/report"; }

 private:
  int _port = 0;
  int _listen;
  std::atomic<bool> _stop{false};
  std::vector<int> _open;
  std::thread _thread;
};

void run(benchmark::State& state, const std::string& url) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tm_reports_bench_XXXXXX").string();
  const std::string folder = ::mkdtemp(pattern.data());
  game::ConfigStorage::use_files(eng::UserFiles(folder));
  eng::System::set_platform_name_for_tests("Linux");
  AnalyticsSingleton::set_endpoint_for_tests(AnalyticsSingleton::Endpoint{url, ""});
  std::vector<double> frames;
  std::size_t most_in_flight = 0;
  for (auto _ : state) {
    eng::SceneTree tree;
    auto* reports = tree.root().add_child(std::make_unique<AnalyticsSingleton>());
    for (int frame = 0; frame < 600; ++frame) {
      if (frame % 60 == 59) {
        tree.push_input(eng::InputEvent::focus_out());
        tree.push_input(eng::InputEvent::focus_in());
      }
      const auto start = std::chrono::steady_clock::now();
      tree.step(DT);
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      most_in_flight = std::max(most_in_flight, reports->requests_in_flight());
      // A real frame lasts its sixtieth of a second; the network thread gets that time too.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  AnalyticsSingleton::set_endpoint_for_tests(std::nullopt);
  eng::System::set_platform_name_for_tests(std::nullopt);
  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["frame_mean_ms"] = sum / static_cast<double>(frames.size());
  state.counters["frame_p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["frame_max_ms"] = frames.back();
  state.counters["most_in_flight"] = static_cast<double>(most_in_flight);
  eng::UserFiles(folder).remove(AnalyticsSingleton::CLIENT_ID_FILE);
  ::rmdir(folder.c_str());
}

void BM_ReportsToARefusingReceiver(benchmark::State& state) {
  run(state, "http://127.0.0.1:" + std::to_string(testing_support::closed_port()) + "/report");
}
BENCHMARK(BM_ReportsToARefusingReceiver)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ReportsToASilentReceiver(benchmark::State& state) {
  SilentReceiver receiver;
  run(state, receiver.url());
}
BENCHMARK(BM_ReportsToASilentReceiver)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
