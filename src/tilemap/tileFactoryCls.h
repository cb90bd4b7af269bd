// Skull tiles apart from any board, for trying out sheets and swipes. They follow the finger and slide back; a swipe is
// recognised, but leads to nothing. The tiles lie on the stage until their maker puts them elsewhere.
#pragma once

#include <cstdint>

#include "engine/scope.h"
#include "tilemap/occupant.h"

namespace ossivar::tilemap {

class tileFactoryCls {
 public:
  struct Tile : Occupant {
    using Occupant::Occupant;

    std::optional<int> ttype;  ///< The type of its template cell.
    bool touchenabled = true;
    Swipe swipe;
  };

  /// `SI` names a sheet for each colour, and `imagesheets` its picture file.
  tileFactoryCls(Engine& engine, Sheets& sheets, const std::vector<std::string>& SI,
                 const std::vector<std::string>& imagesheets, const CellMetrics& metrics,
                 const GridTemplate& tilemaptemplate);

  /// Appends a tile to `tiles`.
  void createTile(Cell cell, int idx = code::randomColour, Power pidx = Power::None);
  /// Draws a picture additively for half a second.
  void glow(const Node& img) { glowFor(scope, img); }

  static constexpr double getDogYears(double realYears) { return 7 * realYears; }
  /// Records here are values, so every copy is a deep one.
  static auto deepcopy(const auto& orig) { return orig; }

  std::vector<std::shared_ptr<Tile>> tiles;  ///< In the order made.
  std::int64_t LastTouch = 0;                ///< Calendar seconds of the last touch on any of them.

 private:
  void listener(Tile& tile, const Touch& touch);

  Engine& engine;
  Scope scope;
  const std::vector<SpriteSet> myImageSheet;  ///< Colour k is entry k - 1.
  const CellMetrics metrics;
  const GridTemplate tilemaptemplate;
};

}  // namespace ossivar::tilemap
