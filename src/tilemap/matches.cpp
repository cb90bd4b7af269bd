// Runs. They are looked for only through a tile that has just been swapped or has just landed, the pivot.
#include "interface/hudcls.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr std::size_t matchCount = 3;  ///< The shortest run.

/// From the number of like skulls beside the pivot, in its row and in its column.
Power powerBorn(std::size_t inRow, std::size_t inColumn) {
  if (inRow >= 4 || inColumn >= 4) return Power::Flame;
  if (inRow + inColumn >= 4) return Power::Diagonal;
  if (inRow == 3) return Power::Row;
  if (inColumn == 3) return Power::Column;
  return Power::None;
}

}  // namespace

bool tilemapimagecls::checkForMatch(OccupantPtr tile) {
  tile->chkForMatch = false;
  const std::vector<Cell> row = runThrough(tile->cell, Step::left, tile->index);
  const std::vector<Cell> column = runThrough(tile->cell, Step::up, tile->index);

  std::vector<Cell> matchedtiles;
  for (const std::vector<Cell>& line : {row, column})
    if (line.size() + 1 >= matchCount) matchedtiles.insert(matchedtiles.end(), line.begin(), line.end());
  if (matchedtiles.empty()) return false;

  const Power born = tile->special() ? Power::None : powerBorn(row.size(), column.size());
  if (born == Power::None)
    matchedtiles.push_back(tile->cell);
  else
    replaceWithNewPower(tile->cell, tile->index, born);
  showMatches(matchedtiles);
  return true;
}

// The skulls of that colour that follow one another from the cell on, without the cell itself.
std::vector<Cell> tilemapimagecls::runFrom(Cell cell, Step step, int colour) const {
  std::vector<Cell> run;
  for (; shape.adjoins(cell, step) && canJoinRun(*tiles[cell + step], colour, isHeld(cell + step)); cell = cell + step)
    run.push_back(cell + step);
  return run;
}

std::vector<Cell> tilemapimagecls::runThrough(Cell cell, Step axis, int colour) const {
  std::vector<Cell> run = runFrom(cell, axis, colour);
  for (const Cell next : runFrom(cell, -axis, colour)) run.push_back(next);
  return run;
}

void tilemapimagecls::showMatches(const std::vector<Cell>& matchedtiles) {
  for (const Cell cell : matchedtiles) destroyOccupant(occupant(cell));
}

void tilemapimagecls::replaceWithNewPower(Cell cell, int colour, Power kind) {
  clearPlate(cell);
  destroyTile(seat(createTile(cell, colour, kind)));
  if (hud) hud->addscore();
  markNeighbours(cell);
}

}  // namespace ossivar::tilemap
