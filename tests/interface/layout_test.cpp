// Every view of the HUD and the menu, filled to the brim, on each shape of screen. To look at them, set
// OSSIVAR_SHOTS to a folder.
#include <fmt/core.h>

#include <cstdlib>

#include "interface/level_screen.h"

namespace ossivar {
namespace {

// Only dresses the screenshots. The test calls it after the legibility check, so the board plays
// no part in that check.
void addBoard(LevelScreen& screen) {
  const Group board = screen.view.addGroup();
  board.addImage("images/BG2.jpg", screen.engine.screen.content).at(screen.centre);
  for (int cell = 0; cell < 7 * 8; ++cell) {
    const SpriteSet colour =
        screen.sheets.spriteSet(fmt::format("sprites.skull{}", screen.engine.random.between(3, 5)));
    // Cells run row by row, seven to a row: cell 9 is row 1, column 2, placed at (300, 407).
    const int row = cell / 7, col = cell % 7;
    board.addSprite(colour, "skull").at(100 + col * 100, 291 + row * 116);
  }
  // The board is added last and would otherwise cover the HUD and the menu.
  board.toBack();
}

void showHud(LevelScreen& screen) {
  screen.hud.reset(60s, 25, 1200, 1300, 1400, "Level 30");
  screen.hud.show();
  screen.hud.startTime();
  // The multiplier climbs over the first 72 tiles, which bring 351 points; 108 more at 10 each
  // reach 1431, above the last bonus of 1400, so all the stars are lit.
  screen.scoreTiles(180);
  screen.hud.updateGlsCnt(24);
  screen.wait(20s);
  // Comes last because a message lasts 5 s; the test looks about 3 s later, while it is still up.
  screen.hud.showmsg("No available moves. Game ending");
}

void showStartPage(LevelScreen& screen) {
  screen.describeLevel(0);
  screen.menu.open(MenuPage::Begin);
  // Opening the page sends the query, so the answer can only be given afterwards; at() throws if
  // none was sent.
  screen.parse.queries.at(0).onReply({.results = {{"a", {{"PlayedCnt", 12345}, {"PassedCnt", 9000}}}}});
}

void showEndPage(LevelScreen& screen) {
  // Filled in before the page opens, so that the page finds a passed level with a long score and
  // three stars.
  screen.progress() = {.score = 12345, .pass = true, .goals = {true, true, true}, .star = 3};
  screen.menu.open(MenuPage::EndLevel, 1);
}

void showNoMoves(LevelScreen& screen) {
  screen.menu.updateGameStats(1234, screen.goals());
  screen.menu.open(MenuPage::NoMoves);
}

void showLongMessage(LevelScreen& screen) {
  std::string story;
  for (int sentence = 0; sentence < 5; ++sentence) story += "The crystal skulls lie scattered through the crypt. ";
  screen.menu.showmessage(story);
}

// The names also title the screenshots, and the test compares against "hud" to leave out the tap,
// so renaming that entry changes what is tested.
const std::vector<std::pair<std::string, std::function<void(LevelScreen&)>>> views{
    {"hud", showHud},
    {"start", showStartPage},
    {"pause", [](LevelScreen& screen) { screen.menu.open(MenuPage::Pause); }},
    {"end", showEndPage},
    {"nomoves", showNoMoves},
    {"short", [](LevelScreen& screen) { screen.menu.showmessage("Find the crystal skulls"); }},
    {"long", showLongMessage},
    {"howto", [](LevelScreen& screen) { screen.menu.showhowtoplay(1); }},
};

/// A line's box is taller than its letters.
Rect inkOf(const Text& text) {
  const Rect box = text.bounds();
  // Takes a fifth of the height off top and bottom, but at most 10: a box 30 high loses 6 at each
  // end, one 80 high loses 10.
  const double slack = std::min(10.0, box.height() / 5);
  return {box.left, box.top + slack, box.right, box.bottom - slack};
}

void expectLegible(const LevelScreen& screen) {
  const Rect visible = screen.engine.screen.visible();
  const std::vector<Text> texts = screen.engine.stage.textsShown(visible);
  for (const Text& text : texts) {
    const Rect ink = inkOf(text);
    EXPECT_TRUE(visible.contains({ink.left, ink.top}) && visible.contains({ink.right, ink.bottom})) << text.text();
    EXPECT_FALSE(ink.overlaps(screen.menu.openarrow.bounds())) << text.text();
    for (const Text& other : texts) {
      // Equal wording stands for the text itself or its shadow, so overlaps between labels that
      // read the same are not reported.
      const bool itselfOrItsShadow = other.text() == text.text();
      EXPECT_TRUE(itselfOrItsShadow || !ink.overlaps(inkOf(other))) << text.text() << " / " << other.text();
    }
  }
}

TEST(Layout, NoTextIsClippedOrOverlapsAnotherOnAnyScreen) {
  for (const Size size : {Size{800, 1200}, Size{800, 1423}, Size{800, 1778}, Size{900, 1200}}) {
    for (const auto& [name, show] : views) {
      const std::string title = fmt::format("{}-{}x{}", name, size.width, size.height);
      SCOPED_TRACE(title);
      // A new screen for each view keeps pages and timers of the last one out, and its destructor
      // also expects that no faults were recorded.
      LevelScreen screen(size);
      screen.goals() = {{{"Score 1500 points", GoalType::Score},
                         {"Free every one of the hanging skulls", GoalType::FreeHangingSkulls},
                         {"Clear the glass", GoalType::ClearGlass}}};
      // The constructor has already described the level with its own goals, so it must be
      // described again for the menu to take the longer ones.
      screen.describeLevel();
      show(screen);
      screen.wait(2500ms);
      if (name != "hud") screen.tap(screen.centre);  // brings up the hint
      // Lets the hint finish appearing, so its text is measured at rest.
      screen.wait(500ms);
      expectLegible(screen);
      if (const char* folder = std::getenv("OSSIVAR_SHOTS")) {
        addBoard(screen);
        screen.shot(std::filesystem::path(folder) / (title + ".png"));
      }
    }
  }
}

}  // namespace
}  // namespace ossivar
