/*
 * Collects readings from the driver, its engine and the level on show into one JSON object, and
 * writes such objects as single lines. Keys keep the order in which they are written here. A part
 * that does not apply, such as the board outside a level, is null instead of being left out, so
 * readers find the same top-level keys every time.
 */
#include "playtest/driver/state.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "interface/board_face.h"
#include "playtest/driver/driver.h"
#include "playtest/driver/sight.h"
#include "scenes/level_scene.h"

namespace ossivar::playtest {
namespace {

using Json = nlohmann::ordered_json;

Json describe(const LiveCounts& live) {
  return {{"nodes", live.nodes},         {"timers", live.timers},       {"transitions", live.transitions},
          {"listeners", live.listeners}, {"particles", live.particles}, {"bodies", live.bodies}};
}

Json describe(const hudcls& hud) {
  return {{"score", hud.getscore()}, {"moves", hud.getmoves()}, {"stars", hud.bonusperiod}};
}

Json describe(const Spot& spot) {
  // The names follow the order of `Piece`, so a new piece needs its name at the same place; `at`
  // throws for one past the end. `pidx` goes out as its number, so `Flame` is 4.
  constexpr std::array pieceNames{"nothing", "gap", "skull", "joker", "crossbones", "flame-blocker", "crystal", "lava"};
  return {{"row", spot.cell.row},
          {"col", spot.cell.col},
          {"x", std::lround(spot.centre.x)},
          {"y", std::lround(spot.centre.y)},
          {"index", spot.index},
          {"pidx", spot.pidx},
          {"free", spot.free},
          {"piece", pieceNames.at(static_cast<std::size_t>(spot.piece))}};
}

Json describeBoard(const LevelScene& level) {
  // Starts as an array so that a board without spots gives [] and not null.
  Json cells = Json::array();
  // The loop's range is a member of the returned `Sight`, which keeps the whole temporary alive
  // until the loop ends.
  for (const Spot& spot : look(level).spots) cells.push_back(describe(spot));
  return {{"idle", isIdle(level)}, {"counters", describeCounters(level)}, {"cells", cells}};
}

// A null scene fails the cast just as one without a menu does, and both give null.
Json describeMenu(const Scene* scene) {
  constexpr std::array statusNames{"closed", "opening", "open"};
  const auto* owner = dynamic_cast<const MenuScene*>(scene);
  return owner ? Json(statusNames.at(static_cast<std::size_t>(owner->menu().status))) : Json();
}

}  // namespace

Json takeState(Driver& driver) {
  const LevelScene* level = driver.level();
  return {{"ms", std::llround(driver.engine.now().count())},
          {"scene", driver.scene()},
          {"faults", driver.engine.loop.faultCount()},
          {"stalls", driver.stalls},
          {"texts", driver.texts()},
          {"sounds", std::exchange(driver.device.sounds, {})},
          {"live", describe(driver.engine.liveCounts())},
          {"menu", describeMenu(driver.engine.scenes.current())},
          {"hud", level ? describe(level->hud()) : Json()},
          {"board", level && hasBoard(*level) ? describeBoard(*level) : Json()}};
}

Json describeCounters(const LevelScene& level) {
  if (!level.menu().grid) return nullptr;
  // A counter that the board does not supply is reported as 0, so readers cannot tell it from one
  // that has run out. Crystals are reported as losses: 5 placed with 3 intact gives 2.
  const GoalCounters counters = level.menu().grid->goalCounters();
  const auto crystals = counters.crystalSkulls.value_or(GoalCounters::CrystalSkulls{});
  const auto above = counters.hangingSkulls.value_or(GoalCounters::HangingSkulls{});
  return {{"covers", counters.cellCoverCnt.value_or(0)},
          {"chains", counters.blockcount.value_or(0)},
          {"glass", counters.glasscount.value_or(0)},
          {"crystalsLost", crystals.placed - crystals.intact},
          {"hanging", above.hanging + above.held}};
}

void writeLine(std::ostream& out, const Json& object) {
  // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped.
  // Bytes that are not valid UTF-8 are replaced, where the default would throw. The flush lets a
  // program at the other end of a pipe read the answer before it sends its next command.
  out << object.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

}  // namespace ossivar::playtest
