/*
 * Checks the order in which an app is torn down: the screen goes first, then the kept services,
 * newest first. The objects share one log and write to it from their destructors, so its lines are
 * the order of destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"

namespace {

// Writes its name to the log when it goes.
struct Service {
  Service(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  ~Service() { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

// A screen that still talks to a service while it is released.
class ScreenUsingService : public eng::Node {
 public:
  ScreenUsingService(std::vector<std::string>* log, Service* service) : _log(log), _service(service) {}
  // Reads through a raw pointer, so a service destroyed before the screen would be a use after
  // free here.
  ~ScreenUsingService() override { _log->push_back("screen saw " + _service->name); }

 private:
  std::vector<std::string>* _log;
  Service* _service;
};

TEST(AppLifetimeTest, ServicesOutliveEveryScreenAndGoLastKeptFirst) {
  // Declared outside the inner block because the destructors run at its closing brace still write
  // to it.
  std::vector<std::string> log;
  {
    eng::Headless harness;
    auto& first = harness.app().keep(std::make_unique<Service>(&log, "first"));
    harness.app().keep(std::make_unique<Service>(&log, "second"));
    harness.tree().change_screen([&] { return std::make_unique<ScreenUsingService>(&log, &first); });
    harness.step(1);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"screen saw first", "second", "first"}));
}

}  // namespace
