#include "playtest/driver/players.h"

#include <algorithm>
#include <tuple>

#include "playtest/driver/driver.h"
#include "scenes/level_scene.h"

namespace ossivar::playtest {
namespace {

constexpr Duration readingTime = 1s;  ///< Also lets a page that drops in come to rest.
/// Spent on each move while a clock runs, or a time limit would be tuned for a player who never has to look.
constexpr Duration thinkingTime = 1500ms;
/// After this long the hasty player looks for a move: blind luck could take longer than a stall does.
constexpr Duration blindTime = 10s;
constexpr Duration longestLevel = 2h;

/// The level on show, for as long as it is being played.
const LevelScene* levelInPlay(const Driver& driver) {
  const LevelScene* level = driver.level();
  return level && !level->showsResult() ? level : nullptr;
}

bool standsOpen(const menucls& menu) { return menu.status == MenuStatus::Open && !menu.inswipe; }

bool awaitsAnswer(const menucls& menu) { return standsOpen(menu) || menu.howtoplay || menu.showsMessage(); }

/// Answers whichever page is in the way of play; false if none is.
bool answerPage(Driver& driver, const menucls& menu) {
  if (standsOpen(menu)) {
    driver.swipe(menu.action == nameOf(MenuPage::Pause) ? Direction::Down : Direction::Right);
  } else if (menu.status != MenuStatus::Closed) {
    driver.step();
  } else if (menu.howtoplay) {
    const Node hand = menu.howtoplay.children().back();
    driver.wait(readingTime);
    if (hand) driver.tap(hand.bounds().centre());
  } else if (menu.showsMessage()) {
    driver.wait(readingTime);
    driver.swipe(Direction::Right);
  } else {
    return false;
  }
  return true;
}

/// A combination on the tile-map board spends no move, so points count as progress too.
auto progressOf(const LevelScene& level) { return std::tuple(level.hud().getmoves(), level.hud().getscore()); }

}  // namespace

std::optional<Style> styleNamed(std::string_view name) {
  const auto found = std::ranges::find(styleNames, name);
  if (found == styleNames.end()) return std::nullopt;
  return static_cast<Style>(found - styleNames.begin());
}

bool begin(Driver& driver) {
  const Duration deadline = driver.engine.now() + stallTime;
  while (const LevelScene* level = levelInPlay(driver)) {
    if (isIdle(*level)) break;
    if (driver.engine.now() > deadline) return false;
    if (!answerPage(driver, level->menu())) driver.step();
  }
  return true;
}

bool settle(Driver& driver) {
  const auto hasSettled = [&driver] {
    const LevelScene* level = levelInPlay(driver);
    return !level || isIdle(*level) || awaitsAnswer(level->menu());
  };
  return driver.waitUntil(hasSettled, stallTime);
}

Player::Player(Driver& driver, Style style) : driver(driver), style(style), chance(driver.ownSeed()) {}

bool Player::playOut() {
  const Duration deadline = driver.engine.now() + longestLevel;
  while (levelInPlay(driver))
    if (!playMove() || driver.engine.now() > deadline) return false;
  return true;
}

bool Player::playMove() {
  const LevelScene* level = levelInPlay(driver);
  if (!level) return true;
  const Duration start = driver.engine.now();
  const auto before = progressOf(*level);
  tried.clear();
  for (; level && progressOf(*level) == before; level = levelInPlay(driver)) {
    if (driver.engine.now() - start > stallTime) return false;
    act(*level, driver.engine.now() - start);
  }
  return true;
}

void Player::act(const LevelScene& level, Duration sinceLastMove) {
  if (answerPage(driver, level.menu())) return;
  if (style == Style::Hasty && hasBoard(level) && isMenuAway(level))
    actInHaste(level, sinceLastMove);
  else if (isIdle(level))
    actWithCare(level);
  else
    driver.step();
}

void Player::actWithCare(const LevelScene& level) {
  if (level.hud().timerunning) driver.wait(thinkingTime);
  if (!isIdle(level)) return;
  const Sight sight = study(level);
  if (const std::optional<Swap> swap = choose(sight)) return swipe(sight, *swap);
  tried.clear();
  driver.waitUntil([&level] { return !isIdle(level); }, 10s);  // for the board to shuffle, or give up
}

void Player::actInHaste(const LevelScene& level, Duration sinceLastMove) {
  if (chance.oneIn(150)) return driver.tap(level.menu().openarrow.bounds().centre());
  if (sinceLastMove > blindTime) return isIdle(level) ? actWithCare(level) : driver.step();

  const Sight sight = study(level);
  const Cell from = chance.pick(sight.spots).cell;
  const int step = chance.oneIn(2) ? 1 : -1;
  const Cell to = chance.oneIn(2) ? Cell{from.row + step, from.col} : Cell{from.row, from.col + step};
  if (sight.find(from)->piece == Piece::Nothing || !sight.find(to)) return driver.step();
  swipe(sight, {from, to});
  driver.wait(1ms * chance.between(0, 200));
}

Sight Player::study(const LevelScene& level) const {
  Sight sight = look(level);
  if (onIdleBoard && isIdle(level)) onIdleBoard(sight);
  return sight;
}

std::optional<Swap> Player::choose(const Sight& sight) {
  std::vector<Swap> swaps = usefulSwaps(sight);
  // The board does not shuffle while it has a move, even one that a lava ball hides. Trying costs nothing.
  if (swaps.empty()) swaps = blindSwaps(sight);
  std::erase_if(swaps, [this](Swap swap) { return std::ranges::find(tried, swap) != tried.end(); });
  if (swaps.empty()) return std::nullopt;
  chance.shuffle(swaps);
  if (style != Style::Greedy) return tried.emplace_back(swaps.front());

  std::vector<double> worths;
  worths.reserve(swaps.size());
  for (const Swap swap : swaps) worths.push_back(worthOf(sight, swap));
  return tried.emplace_back(swaps[std::ranges::max_element(worths) - worths.begin()]);
}

void Player::swipe(const Sight& sight, Swap swap) {
  driver.swipe(sight.find(swap.from)->centre, sight.find(swap.to)->centre);
}

}  // namespace ossivar::playtest
