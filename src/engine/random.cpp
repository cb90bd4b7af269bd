#include "engine/random.h"

#include "engine/fault.h"

namespace ossivar {

int Random::between(int low, int high) {
  if (high < low) throw Fault("a random draw from an empty range");
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
  return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

// SplitMix64: neighbouring seeds, such as two launches a second apart, give unrelated games.
std::uint64_t Random::next() {
  std::uint64_t z = state += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

}  // namespace ossivar
