// What two power skulls become when they are swapped with each other.
#pragma once

#include <optional>

#include "tilemap/occupant.h"

namespace ossivar::tilemap {

struct Combination {
  Power result;      ///< The power that one of the two fires. The other is consumed.
  bool swipedFires;  ///< It is the skull that the finger moved.
};

/// Only the four powers that are born from runs combine.
constexpr std::optional<Combination> findCombination(Power swiped, Power other) {
  using enum Power;
  constexpr Combination table[4][4] = {
      // The other is: Row, Column, Diagonal, Flame
      {{Cross, true}, {Cross, true}, {ThreeRows, true}, {Converter, true}},               // Row swiped
      {{Cross, true}, {Cross, true}, {ThreeColumns, true}, {Converter, true}},            // Column swiped
      {{ThreeRows, true}, {ThreeColumns, true}, {Star, true}, {Converter, true}},         // Diagonal swiped
      {{Converter, false}, {Converter, false}, {Converter, false}, {ThreeStars, false}},  // Flame swiped
  };
  if (swiped < Row || swiped > Flame || other < Row || other > Flame) return std::nullopt;
  return table[static_cast<int>(swiped) - 1][static_cast<int>(other) - 1];
}

}  // namespace ossivar::tilemap
