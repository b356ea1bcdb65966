#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Random.hpp"

namespace test {

// A random source that returns the values it was given, in order, and fails the test when the code
// asks for a different kind of draw than the next one scripted: it pins both the values and the order
// of the draws. Once the script runs out (or goes wrong) it keeps the test going with seeded draws.
class ScriptedRng : public eng::Rng {
 public:
  enum class Kind { Randf, Range, Int };
  struct Draw {
    Kind kind;
    double value;
  };

  ScriptedRng() : eng::Rng(12345) {}
  ScriptedRng(std::initializer_list<Draw> script) : eng::Rng(12345), _script(script) {}

  ScriptedRng& then(Draw draw) {
    _script.push_back(draw);
    return *this;
  }

  bool used_up() const { return _script.empty(); }
  std::size_t left() const { return _script.size(); }

  double randf() override {
    Draw draw;
    return next(Kind::Randf, draw) ? draw.value : eng::Rng::randf();
  }
  double randf_range(double from, double to) override {
    Draw draw;
    return next(Kind::Range, draw) ? draw.value : eng::Rng::randf_range(from, to);
  }
  std::int64_t randi_range(std::int64_t from, std::int64_t to) override {
    Draw draw;
    if (!next(Kind::Int, draw)) {
      return eng::Rng::randi_range(from, to);
    }
    const auto value = static_cast<std::int64_t>(draw.value);
    EXPECT_GE(value, from < to ? from : to) << "scripted integer outside the asked range";
    EXPECT_LE(value, from < to ? to : from) << "scripted integer outside the asked range";
    return value;
  }

 private:
  static const char* name(Kind kind) {
    switch (kind) {
      case Kind::Randf: return "randf";
      case Kind::Range: return "randf_range";
      case Kind::Int: return "randi_range";
    }
    return "?";
  }

  bool next(Kind kind, Draw& draw) {
    if (_failed) {
      return false;
    }
    if (_script.empty()) {
      ADD_FAILURE() << "unscripted draw: " << name(kind);
      _failed = true;
      return false;
    }
    draw = _script.front();
    _script.pop_front();
    if (draw.kind != kind) {
      ADD_FAILURE() << "expected a " << name(draw.kind) << " draw, the code asked for " << name(kind);
      _failed = true;
      return false;
    }
    return true;
  }

  std::deque<Draw> _script;
  bool _failed = false;
};

// Script entries: the value of a randf(), of a randf_range(), of a randi_range().
inline ScriptedRng::Draw f(double value) { return {ScriptedRng::Kind::Randf, value}; }
inline ScriptedRng::Draw roll(double value) { return {ScriptedRng::Kind::Range, value}; }
inline ScriptedRng::Draw i(std::int64_t value) {
  return {ScriptedRng::Kind::Int, static_cast<double>(value)};
}
// A coin flip of the game draws randf() and calls it true below one half.
inline ScriptedRng::Draw coin(bool value) { return f(value ? 0.25 : 0.75); }

}  // namespace test

namespace test {

// Puts a scripted source in place of the process-wide one for the scope of a test.
class ScriptedGlobalRandom {
 public:
  ScriptedGlobalRandom(std::initializer_list<ScriptedRng::Draw> script)
      : _rng(std::make_shared<ScriptedRng>(script)) {
    eng::GlobalRandom::set_source_for_tests(_rng);
  }
  ~ScriptedGlobalRandom() { eng::GlobalRandom::seed_for_tests(1); }
  ScriptedGlobalRandom(const ScriptedGlobalRandom&) = delete;
  ScriptedGlobalRandom& operator=(const ScriptedGlobalRandom&) = delete;

  ScriptedRng& rng() { return *_rng; }

 private:
  std::shared_ptr<ScriptedRng> _rng;
};

}  // namespace test
