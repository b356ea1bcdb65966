/*
 * Draws random numbers from a 64-bit Mersenne Twister, through an Rng of the caller's own or
 * through GlobalRandom. The global calls all go through _source(), which follows one pointer to
 * either the process's own Rng or one that a test installed. An Rng built without a seed takes one
 * from unpredictable_seed().
 */
#include "engine/core/Random.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace eng {

namespace {

// 2^53: the number of distinct doubles that a 53-bit draw can give in [0, 1).
constexpr double TWO_POW_53 = 9007199254740992.0;

std::uint64_t splitmix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

struct GlobalState {
  Rng own;
  std::shared_ptr<Rng> installed;
  // Points into this same object while nothing is installed, so a copied or moved GlobalState
  // would still refer to the old one.
  Rng* current = &own;
};

GlobalState& global_state() {
  static GlobalState state;
  return state;
}

}  // namespace

Rng::Rng() : _engine(unpredictable_seed()) {}

Rng::Rng(std::uint64_t seed) : _engine(seed) {}

void Rng::seed(std::uint64_t seed) { _engine.seed(seed); }

// Dropping 11 of the 64 bits leaves 53, which a double holds exactly; the largest result is 1 -
// 2^-53.
double Rng::randf() { return static_cast<double>(_engine() >> 11) / TWO_POW_53; }

double Rng::randf_range(double from, double to) {
  // Dividing by 2^53 - 1 lets the top draw reach exactly 1, so `to` itself can come out.
  const double t = static_cast<double>(_engine() >> 11) / (TWO_POW_53 - 1.0);
  if (t >= 1.0) {
    return to;
  }
  const double value = from + (to - from) * t;
  // Rounding can carry the value just past an end, and std::clamp needs the lower bound first:
  // from 10, to 0 and t 0.25 give 7.5, held within 0 to 10.
  return from <= to ? std::clamp(value, from, to) : std::clamp(value, to, from);
}

std::int64_t Rng::randi_range(std::int64_t from, std::int64_t to) {
  if (from > to) {
    std::swap(from, to);
  }
  return std::uniform_int_distribution<std::int64_t>(from, to)(_engine);
}

std::uint32_t Rng::randi() { return static_cast<std::uint32_t>(_engine() >> 32); }

std::uint64_t Rng::unpredictable_seed() {
  // The counter tells apart two calls that read the same clock ticks.
  static std::atomic<std::uint64_t> calls{0};
  std::uint64_t seed = splitmix64(calls.fetch_add(1, std::memory_order_relaxed));
  seed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  seed = splitmix64(seed ^ static_cast<std::uint64_t>(
                               std::chrono::system_clock::now().time_since_epoch().count()));
  try {
    std::random_device device;
    seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (...) {
    // No entropy device on this platform: the clocks and the call counter still differ per call.
  }
  return splitmix64(seed);
}

double GlobalRandom::randf() { return _source().randf(); }

double GlobalRandom::randf_range(double from, double to) { return _source().randf_range(from, to); }

std::int64_t GlobalRandom::randi_range(std::int64_t from, std::int64_t to) {
  return _source().randi_range(from, to);
}

std::uint32_t GlobalRandom::randi() { return _source().randi(); }

void GlobalRandom::seed_for_tests(std::uint64_t seed) {
  // An installed source has to go first, or draws would keep coming from it instead of the
  // reseeded stream.
  set_source_for_tests(nullptr);
  global_state().own.seed(seed);
}

void GlobalRandom::set_source_for_tests(std::shared_ptr<Rng> source) {
  GlobalState& state = global_state();
  state.installed = std::move(source);
  state.current = state.installed ? state.installed.get() : &state.own;
}

Rng& GlobalRandom::_source() { return *global_state().current; }

}  // namespace eng
