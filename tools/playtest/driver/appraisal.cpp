// What a thoughtful player makes of an outcome. The unit is one plain skull cleared while the score is still wanted.
#include <algorithm>
#include <cstdlib>

#include "playtest/driver/foresight.h"

namespace ossivar::playtest {
namespace {

constexpr double spareSkull = 0.3;  ///< A skull cleared once the score no longer matters.
constexpr double goalStep = 10;     ///< A cover, a pane, a layer or a chain that a goal asks for.
constexpr double obstacle = 1.5;    ///< One that is merely in the way.
constexpr double hangingChain = 40;
constexpr double blast = 200;        ///< Averting a crossbones' blast that is one turn away.
constexpr double lostCrystal = 120;  ///< Cooling lava that has reached a crystal's side.

int distance(Cell a, Cell b) { return std::abs(a.row - b.row) + std::abs(a.col - b.col); }

class Appraisal {
 public:
  explicit Appraisal(const Sight& sight) : sight(sight) {
    for (const Spot& spot : sight.spots) {
      if (isWanted(spot) || spot.countdown > 0) targets.push_back(spot.cell);
      if (spot.piece == Piece::Crystal) crystals.push_back(spot.cell);
      needsFireballs |= isWanted(spot) && (spot.glassCover || (spot.layers > 0 && sight.board == BoardKind::Grid));
    }
    needsFireballs |= freesHanging();
  }

  double of(const Outcome& outcome) const {
    double worth = freesHanging() ? hangingChain * outcome.hangingHits : 0;
    for (const Spot& spot : outcome.cleared) worth += ofClearing(spot);
    for (const Spot& spot : outcome.born) worth += ofOwning(spot);
    for (const Spot& spot : outcome.peeled) worth += isWanted(spot) ? goalStep : obstacle;
    for (const Spot& spot : outcome.unchained) worth += isWanted(spot) ? goalStep : obstacle;
    for (const Spot& spot : outcome.cooled) worth += ofCooling(spot);
    for (const Spot& spot : outcome.shattered)
      worth += sight.hasGoal(GoalType::ClearGlass) || isWanted(spot) ? goalStep * awkwardness(spot) : obstacle;
    // A combination costs no move on the tile-map board.
    if (outcome.combines && sight.board == BoardKind::TileMap) worth += goalStep;
    return worth;
  }

 private:
  bool freesHanging() const { return sight.hasGoal(GoalType::FreeHangingSkulls) && !sight.hanging.empty(); }

  bool isWanted(const Spot& spot) const {
    return (spot.covered && sight.hasGoal(GoalType::ClearCovers)) ||
           (spot.chains > 0 && sight.hasGoal(GoalType::ClearChains)) ||
           ((spot.glassCover || spot.bottomGlass) && sight.hasGoal(GoalType::ClearGlass));
  }

  /// Cells at an edge or in a corner come up less often, so a chance at one is worth more.
  double awkwardness(const Spot& spot) const {
    const auto open = std::ranges::count_if(
        sight.spots, [&spot](const Spot& other) { return other.free && distance(other.cell, spot.cell) == 1; });
    return 1 + 0.25 * static_cast<double>(4 - open);
  }

  static int nearest(const std::vector<Cell>& cells, Cell cell) {
    int least = 100;
    for (const Cell other : cells) least = std::min(least, distance(cell, other));
    return least;
  }

  double ofClearing(const Spot& spot) const {
    double worth = sight.hasGoal(GoalType::Score) ? 1 : spareSkull;
    // Clearing low down, or near what is wanted, stirs the board where it may help.
    worth += 0.02 * spot.cell.row + 1.0 / (1 + nearest(targets, spot.cell));
    if (spot.covered && sight.hasGoal(GoalType::ClearCovers)) worth += goalStep * awkwardness(spot);
    if (spot.countdown > 0) worth += blast / (spot.countdown * spot.countdown) + obstacle;
    // A power that is fired can no longer be kept for a better moment.
    return worth - ofOwning(spot) / 3;
  }

  double ofOwning(const Spot& skull) const {
    if (skull.pidx == Power::None) return 0;
    const double plain = skull.pidx == Power::Flame ? 10 : 5;
    const double aimed = freesHanging() ? hangingChain / 2 * hangingSkullsInRange(sight, skull) : 0;
    return plain * (needsFireballs ? 3 : targets.empty() ? 1 : 1.5) + aimed;
  }

  double ofCooling(const Spot& lava) const {
    if (isWanted(lava)) return goalStep;
    // Losing a crystal ends the level, whatever its goals.
    return crystals.empty() ? 2 * obstacle : goalStep + lostCrystal / nearest(crystals, lava.cell);
  }

  const Sight& sight;
  std::vector<Cell> targets, crystals;
  bool needsFireballs = false;  ///< Something that is wanted answers to nothing else.
};

}  // namespace

double worthOf(const Sight& sight, Swap swap) { return Appraisal(sight).of(foresee(sight, swap)); }

}  // namespace ossivar::playtest
