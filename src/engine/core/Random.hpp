#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>

namespace eng {

// A seedable random source. Each owner of an Rng gets its own independent stream; the draws are
// virtual so that tests can stand in a scripted source where a threshold matters.
class Rng {
 public:
  // Seeded from an unpredictable value (system entropy mixed with the clocks).
  Rng();
  explicit Rng(std::uint64_t seed);
  virtual ~Rng() = default;

  Rng(const Rng&) = default;
  Rng& operator=(const Rng&) = default;

  // Restarts the stream; the same seed gives the same sequence on the same standard library.
  void seed(std::uint64_t seed);

  // Uniform real in [0, 1).
  virtual double randf();
  // Uniform real between from and to, both ends possible.
  virtual double randf_range(double from, double to);
  // Uniform integer between from and to, both ends included (the ends may come in either order).
  virtual std::int64_t randi_range(std::int64_t from, std::int64_t to);
  // Uniform 32-bit unsigned integer.
  virtual std::uint32_t randi();

  // A fresh value that differs from run to run and from call to call.
  static std::uint64_t unpredictable_seed();

 private:
  std::mt19937_64 _engine;
};

// The one random source of the whole process, seeded unpredictably on first use. Uniform picks from
// lists, shuffles and the choices of appearance all draw from it.
class GlobalRandom {
 public:
  static double randf();
  static double randf_range(double from, double to);
  static std::int64_t randi_range(std::int64_t from, std::int64_t to);
  static std::uint32_t randi();

  // A uniformly chosen element of a non-empty random-access list.
  template <class List>
  static const auto& pick(const List& list) {
    const auto last = static_cast<std::int64_t>(list.size()) - 1;
    return list[static_cast<std::size_t>(randi_range(0, last))];
  }

  // Uniform in-place shuffle of a random-access list (Fisher-Yates from the back: for i = size-1
  // down to 1, element i swaps with the element at randi_range(0, i)).
  template <class List>
  static void shuffle(List& list) {
    const auto first = std::begin(list);
    for (auto i = static_cast<std::int64_t>(std::size(list)) - 1; i > 0; --i) {
      const std::int64_t j = randi_range(0, i);
      if (j != i) {
        std::iter_swap(first + i, first + j);
      }
    }
  }

  // Tests only: go back to the process's own stream and restart it from a known seed.
  static void seed_for_tests(std::uint64_t seed);
  // Tests only: draw from the given source instead (a scripted one, say); nullptr goes back to the
  // process's own source.
  static void set_source_for_tests(std::shared_ptr<Rng> source);

 private:
  static Rng& _source();
};

}  // namespace eng
