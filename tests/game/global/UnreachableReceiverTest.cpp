#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ReportServer.hpp"
#include "support/ReportsWorld.hpp"

namespace reports_test {
namespace {

// A receiver that refuses every connection, and one that takes them and never answers: the game
// goes on as before, and the reports under way never pile up past the cap. While the cap is
// reached the seconds stay counted for a later report instead of being lost.
TEST(UnreachableReceiver, ReportsNeverPileUp) {
  ReportServer silent(ReportServer::Mode::Silent);
  const struct {
    const char* name;
    std::string url;
  } cases[] = {
      {"nothing listens", "http://127.0.0.1:" + std::to_string(ReportServer::closed_port()) + "/report"},
      {"it listens and never answers", silent.url()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportsWorld w(c.url);
    std::size_t most = 0;
    for (int round = 0; round < 40; ++round) {
      w.count(1.5);
      w.transition_ends();
      w.count(1.25);
      w.focus(false);
      w.count(0.5);
      w.focus(true);
      most = std::max(most, w.reports->requests_in_flight());
    }
    EXPECT_LE(most, AnalyticsSingleton::MAX_REQUESTS_IN_FLIGHT);
  }
  EXPECT_LE(silent.connections(), static_cast<int>(AnalyticsSingleton::MAX_REQUESTS_IN_FLIGHT));
}

TEST(UnreachableReceiver, SecondsWaitWhileTheCapIsReached) {
  ReportServer silent(ReportServer::Mode::Silent);
  ReportsWorld w(silent.url());
  for (std::size_t i = 0; i < AnalyticsSingleton::MAX_REQUESTS_IN_FLIGHT; ++i) {
    w.count(2.0);
    w.transition_ends();
  }
  ASSERT_EQ(w.reports->requests_in_flight(), AnalyticsSingleton::MAX_REQUESTS_IN_FLIGHT);
  w.count(3.0);
  w.transition_ends();
  w.count(2.0);
  w.focus(false);
  EXPECT_EQ(w.reports->requests_in_flight(), AnalyticsSingleton::MAX_REQUESTS_IN_FLIGHT);
  EXPECT_NEAR(w.reports->playtime_sec(), 5.0, 1e-9);
}

}  // namespace
}  // namespace reports_test
