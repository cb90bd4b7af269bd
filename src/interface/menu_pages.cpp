// What the menu shows and offers on each of its pages.
#include <fmt/core.h>

#include <algorithm>

#include "interface/level_pages.h"
#include "interface/menucls.h"
#include "interface/theme.h"
#include "services/parse.h"
#include "shell/utility.h"

namespace ossivar {
namespace {

enum class Shows { Nothing, Start, End, EndWithReveal };

// An empty label means that the direction is not on offer: `choose` ignores a swipe towards it.
struct PageLabels {
  const char *right, *bottom, *left;  // no page offers a swipe up
};

// An absent value and an empty string differ: "" clears the status line, while `std::nullopt`
// leaves the earlier text standing.
struct PageRow {
  MenuPage page;
  std::string_view name;
  std::optional<PageLabels> labels;        ///< None: as they are.
  std::optional<std::string_view> status;  ///< None: as it is.
  Shows shows;
};

constexpr PageLabels retryOrMap{"Retry", "", "Map"};

constexpr std::array<PageRow, 9> pages{{
    {MenuPage::Open, "Open", std::nullopt, "", Shows::Nothing},
    {MenuPage::Pause, "Pause", PageLabels{"Quit", "Unpause", ""}, "Paused", Shows::Nothing},
    {MenuPage::Begin, "Begin", PageLabels{"Play", "", "Map"}, "", Shows::Start},
    {MenuPage::EndLevel, "EndLevel", retryOrMap, "", Shows::EndWithReveal},
    {MenuPage::TimeExpired, "TimeExpired", retryOrMap, "Time Expired - Try Again.", Shows::EndWithReveal},
    {MenuPage::NoMoves, "NoMoves", retryOrMap, "Out of Moves - Try Again.", Shows::EndWithReveal},
    {MenuPage::NoAvailableMoves, "NoAvailableMoves", retryOrMap, "No available moves - Try Again.", Shows::End},
    {MenuPage::PuzzleComplete, "PuzzleComplete", retryOrMap, "Puzzle Completed", Shows::Nothing},
    {MenuPage::Message, "Message", PageLabels{"", "Continue", ""}, std::nullopt, Shows::Nothing},
}};

// The result of the search is not tested, so each `MenuPage` needs a row in `pages`; without one
// this would dereference the end.
const PageRow& rowOf(MenuPage page) { return *std::ranges::find(pages, page, &PageRow::page); }

}  // namespace

std::string_view nameOf(MenuPage page) { return rowOf(page).name; }

// An unknown name falls back to the Open page, so `swipeup` can pass whatever its label says.
MenuPage pageNamed(std::string_view name) {
  const auto row = std::ranges::find(pages, name, &PageRow::name);
  return row == pages.end() ? MenuPage::Open : row->page;
}

void menucls::setUpPage(MenuPage page, int sceneIndex) {
  const PageRow& row = rowOf(page);
  if (row.labels) setLabels({.right = row.labels->right, .bottom = row.labels->bottom, .left = row.labels->left});
  if (row.status) endPage->setStatus(*row.status);
  shade->visible = row.shows == Shows::Nothing;  // a level's pages have only the crypt behind them
  if (row.shows == Shows::Start) setUpStartPage();
  if (row.shows == Shows::End || row.shows == Shows::EndWithReveal) endPage->group->alpha = 1;
  if (page == MenuPage::EndLevel) {
    // This has to follow `setLabels`, which has just written "Retry" for this page.
    if (context.utility.gameSettings.scenes[sceneIndex].pass) righttext.setText("Next");
    // Comes after the row's empty status, which the saved score then replaces.
    setEndParms(sceneIndex);
  }
}

// Relies on `setstartparms` having stored the lives and the level number. Without lives, the right
// label is emptied as well as the warning shown, so a swipe to the right starts nothing.
void menucls::setUpStartPage() {
  startPage->group->alpha = 1;
  if (gamelives <= 0) {
    startPage->showOutOfLives(true);
    righttext.setText("");
  }
  const Parse::Counters playCounts{"PlayedCnt", "PassedCnt", "FailedCnt"};
  // The page does not wait for the reply. A failed or empty one leaves the count lines as they
  // are.
  context.parse.getObjects("Level", {"LevelNo", sceneindex}, playCounts, scope.guard([this](const Parse::Reply& reply) {
    if (!reply.ok() || reply.results.empty()) return;
    const Parse::Object& counts = reply.results.front();
    startPage->showPlayCounts(counts["PlayedCnt"], counts["PassedCnt"], counts["FailedCnt"]);
  }));
}

// The hero moves until `status` is no longer Open. In a fly-out that is when the flight ends, as
// `markClosed` runs only then.
void menucls::revealStatus(MenuPage page) {
  if (rowOf(page).shows == Shows::EndWithReveal) endPage->reveal([this] { return status == MenuStatus::Open; });
}

void menucls::hidePages() const { startPage->group->alpha = endPage->group->alpha = 0; }

void menucls::setstartparms(const std::string& gtitle, std::chrono::seconds gtime, int gmoves, int gscore, int glives,
                            const Goals& levelGoals, int levelNumber) {
  sceneindex = levelNumber;
  goals = levelGoals;
  gametime = gtime;
  gamemoves = gmoves;
  gamepassscore = gscore;
  gamelives = glives;
  hidePages();
  startPage->describe(gtitle, goals);
  endPage->describe(gtitle, goals);
}

// The goal texts go in first because `showResult` skips the goals whose line is empty.
void menucls::setEndParms(int sceneIndex) {
  const LevelRecord& level = context.levels.level(sceneIndex);
  endPage->describe(level.Title, level.goals);
  endPage->showResult(context.utility.gameSettings.scenes[sceneIndex]);
}

void menucls::buildScoreLines() {
  const auto addLine = [this](int line, Color color) {
    // The lines continue below the status line at -318, in steps of 75: -243, -168 and -93.
    return mnugroup.addText("", theme::text(48, color, 440)).at(0, EndPage::statusY + 75 * line).hidden();
  };
  scoreLine = addLine(1, theme::bone);
  bestScoreLine = addLine(2, theme::bone);
  totalLine = addLine(3, theme::blood);
}

void menucls::setCurrentScore(int score) {
  currentScore = score;
  scoreLine.setText(fmt::format("Matched Skulls {}", score));
  // Stays up until `markClosed` hides it.
  scoreLine->visible = true;
}

}  // namespace ossivar
