// The game as it starts, reporting to a receiver that end_to_end.py runs on 127.0.0.1 over HTTPS
// with a certificate made for the run; the script names it in TM_E2E_ENDPOINT (and the certificate
// in TM_E2E_CA_FILE) and reads what this test expects from TM_E2E_EXPECTED. Without them the test
// has nothing to report to and is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/System.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/global/AnalyticsSingleton.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"
#include "ReportServer.hpp"

namespace reports_test {
namespace {

using game::AnalyticsSingleton;

// A binary fraction: the seconds the test counts add up exactly.
constexpr double DT = 1.0 / 32.0;

const char* env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// The real start-up reporting to `endpoint`, driven frame by frame with whole frames (events,
// logic, drawing), as the program runs. It counts the focused seconds itself, to tell which
// playtime each report should carry.
struct RunningGame {
  explicit RunningGame(std::optional<AnalyticsSingleton::Endpoint> endpoint) {
    test_support::use_test_assets();
    game::ConfigStorage::use_files(eng::UserFiles(player.path()));
    eng::System::set_platform_name_for_tests("Linux");
    eng::System::set_os_locale_for_tests("en_GB");
    AnalyticsSingleton::set_endpoint_for_tests(std::move(endpoint));
    app::StartUp::run(harness.app());
    reports = AnalyticsSingleton::instance();
    game::ScreenTransitionSingleton::instance()->on_transition_finished.connect(
        reports, [this] { report_due(); });
  }
  ~RunningGame() {
    AnalyticsSingleton::set_endpoint_for_tests(std::nullopt);
    eng::System::set_platform_name_for_tests(std::nullopt);
    eng::System::set_os_locale_for_tests(std::nullopt);
  }

  void frames(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / DT)); ++i) {
      harness.step(1, DT);
      if (focused) counted += DT;
    }
  }
  void focus(bool in) {
    harness.app().inject(in ? eng::InputEvent::focus_in() : eng::InputEvent::focus_out());
    harness.step(1, 0.0);
    if (!in && focused) report_due();
    focused = in;
  }
  // A transition's end comes in the middle of a frame, which the service may or may not have
  // counted yet, and what it left over then goes with the next report: each report lies within a
  // frame of what the test counted.
  void report_due() {
    if (counted < 1.0 - DT) return;
    expected.push_back({std::max(1.0, std::floor(counted - DT)), std::floor(counted + DT)});
    counted = 0.0;
  }
  // Zero-length frames until the reports under way have ended (bounded).
  void settle() {
    for (int i = 0; i < 2500 && reports->requests_in_flight() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      harness.step(1, 0.0);
    }
  }
  eng::Node* screen() { return harness.tree().current_screen(); }
  void click(const eng::Node& node) {
    const eng::Rect r = node.global_rect();
    harness.click(r.pos + r.size * 0.5);
  }

  testing_support::TempDir player;
  eng::Headless harness;
  AnalyticsSingleton* reports = nullptr;
  bool focused = true;
  double counted = 0.0;
  // The range each report's playtime must fall in, in order.
  struct Range {
    double low, high;
  };
  std::vector<Range> expected;
};

// Splash, the fade to the menu, a focus-out, time away, the cover into a day, the pause, and a
// focus-out in the pause: each report in its turn at the receiver.
TEST(ReportsEndToEnd, ThePlayersReportsReachTheReceiver) {
  const char* url = env("TM_E2E_ENDPOINT");
  const char* ca_file = env("TM_E2E_CA_FILE");
  const char* expected_file = env("TM_E2E_EXPECTED");
  if (!url || !ca_file || !expected_file) GTEST_SKIP() << "run by end_to_end.py, which starts the receiver";

  RunningGame game(AnalyticsSingleton::Endpoint{url, ca_file});
  ASSERT_TRUE(game.reports->is_on());
  game.frames(6.0);  // the splash waits 4 s, then fades into the menu
  ASSERT_NE(dynamic_cast<game::MenuScreen*>(game.screen()), nullptr);
  game.settle();
  game.frames(2.5);
  game.focus(false);
  game.settle();
  game.frames(4.0);  // away: not counted
  game.focus(true);
  game.frames(1.5);
  auto* endless = game.screen()->find<game::GameButton>(game::MenuScreen::ENDLESS_MODE_BUTTON);
  ASSERT_NE(endless, nullptr);
  game.click(*endless);
  game.frames(3.0);  // the cover into the day
  ASSERT_NE(dynamic_cast<game::BabyMatchScreen*>(game.screen()), nullptr);
  game.settle();
  game.harness.key(eng::InputEvent::KEY_ESCAPE);
  game.frames(3.25);
  ASSERT_TRUE(game.harness.tree().paused());
  game.focus(false);
  game.settle();
  EXPECT_EQ(game.reports->requests_in_flight(), 0u);

  std::ofstream out(expected_file);
  out << "user_id " << game.player.get(AnalyticsSingleton::CLIENT_ID_FILE) << "\n";
  for (const auto& range : game.expected) out << "playtime " << range.low << " " << range.high << "\n";
}

// The same receiver, its certificate trusted by nothing the game trusts: only another
// certificate (TM_E2E_CA_FILE), or when none is named only the system's authorities, which have
// never heard of it. Each report is sent and ends there, refused in the handshake, so that nothing
// of it reaches the receiver (end_to_end.py checks its database); the play goes on.
TEST(ReportsEndToEnd, AnUnknownCertificateGetsNoReport) {
  const char* url = env("TM_E2E_ENDPOINT");
  if (!url) GTEST_SKIP() << "run by end_to_end.py, which starts the receiver";
  const char* ca_file = env("TM_E2E_CA_FILE");

  RunningGame game(AnalyticsSingleton::Endpoint{url, ca_file ? ca_file : ""});
  ASSERT_TRUE(game.reports->is_on());
  game.frames(6.0);  // the fade into the menu sends the first
  ASSERT_NE(dynamic_cast<game::MenuScreen*>(game.screen()), nullptr);
  game.settle();
  for (int i = 0; i < 2; ++i) {
    game.frames(1.5);
    game.focus(false);
    EXPECT_EQ(game.reports->requests_in_flight(), 1u) << "report " << i << " was never sent";
    game.settle();
    EXPECT_EQ(game.reports->requests_in_flight(), 0u) << "report " << i << " never ended";
    game.focus(true);
  }
  EXPECT_NE(dynamic_cast<game::MenuScreen*>(game.screen()), nullptr);
}

// A receiver that refuses, and one that never answers, leave every frame as it is without one.
TEST(ReportsEndToEnd, AnUnreachableReceiverChangesNothingOnScreen) {
  ReportServer silent(ReportServer::Mode::Silent);
  const std::string dead = "http://127.0.0.1:" + std::to_string(ReportServer::closed_port()) + "/report";
  const std::string baseline = std::string(TM_TEST_SHOT_DIR) + "/menu_without_reports.png";
  auto play = [](RunningGame& game) {
    game.frames(6.0);
    for (int i = 0; i < 6; ++i) {
      game.frames(1.5);
      game.focus(false);
      game.focus(true);
    }
    game.frames(0.5);
  };
  std::filesystem::create_directories(TM_TEST_SHOT_DIR);
  {
    RunningGame game(std::nullopt);
    play(game);
    ASSERT_TRUE(game.harness.save_frame(baseline));
  }
  for (const std::string& url : {dead, silent.url()}) {
    SCOPED_TRACE(url);
    RunningGame game(AnalyticsSingleton::Endpoint{url, ""});
    play(game);
    EXPECT_LE(game.reports->requests_in_flight(), AnalyticsSingleton::MAX_REQUESTS_IN_FLIGHT);
    EXPECT_TRUE(game.harness.matches(baseline, 0));
  }
}

}  // namespace
}  // namespace reports_test
