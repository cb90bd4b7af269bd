// The game's one source of chance. The same seed gives the same draws with every compiler and library.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ossivar {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : state(seed) {}
  void seed(std::uint64_t value) { state = value; }

  /// A whole number from `low` to `high`, both included. An empty range is a fault.
  int between(int low, int high);
  /// A number from 0 up to, but not including, 1.
  double fraction() { return static_cast<double>(next() >> 11) * 0x1p-53; }
  /// True with a chance of 1 in `n`; never when `n` is 0 or less.
  bool oneIn(int n) { return n > 0 && between(1, n) == 1; }

  const auto& pick(const auto& items) { return items[between(0, static_cast<int>(items.size()) - 1)]; }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[between(0, i)]);
  }

 private:
  std::uint64_t next();

  std::uint64_t state;
};

}  // namespace ossivar
