// A HUD and a menu as a level scene sets them up, over a board that is nothing but its counts.
#pragma once

#include <gmock/gmock.h>

#include "engine/node_data.h"
#include "graphics/sheets.h"
#include "interface/board_face.h"
#include "interface/hudcls.h"
#include "interface/menucls.h"
#include "playtest/rig/rig.h"
#include "shell/config.h"
#include "shell/utility.h"
#include "support/services.h"

namespace ossivar {

struct CountedBoard : BoardFace {
  GoalCounters goalCounters() const override { return counters; }
  GoalCounters counters;
};

struct LevelScreen : playtest::Rig {
  explicit LevelScreen(Size pixels = {800, 1423}) : Rig({.screen = screenFor(pixels)}) {
    levels.sceneparameters.push_back({.Title = "Level 1", .goals = {{{"Score 150 points", GoalType::Score, 150}}}});
    board.touchenabled = true;
    menu.grid = &board;
    describeLevel();
  }
  ~LevelScreen() { EXPECT_THAT(faults, testing::IsEmpty()); }

  Goals& goals() { return levels.level(1).goals; }
  LevelProgress& progress() { return utility.gameSettings.scenes[1]; }
  void describeLevel(int lives = 5) { menu.setstartparms("Level 1", 0s, 10, 150, lives, goals(), 1); }

  void scoreTiles(int count) {
    for (int tile = 0; tile < count; ++tile) hud.addscore();
  }
  /// Opens the page and waits until its labels have spread.
  void openPage(MenuPage page) {
    menu.open(page, 1);
    wait(900ms);
  }
  void flick(Point way, Duration time = 100ms) { swipe(centre, centre + way, time); }

  /// The sprites on show whose sequence begins so, back to front.
  std::vector<Sprite> sprites(std::string_view prefix) const {
    return shown<Sprite, SpriteContent>([&](const Sprite& sprite) { return sprite.sequence().starts_with(prefix); });
  }
  /// The image of that file, if it is on show.
  Image image(std::string_view file) const {
    const auto found = shown<Image, ImageContent>([&](const Image& image) { return image.file() == file; });
    return found.empty() ? Image{} : found.back();
  }

  Sheets sheets{engine.assets.folder};
  Utility utility{engine};
  scenemaps levels;
  ScriptedParse parse;
  RecordingAds ads;
  CountedBoard board;
  const Point centre{utility.centerX, utility.centerY};
  const Group view = engine.stage.scenes.addGroup();
  hudcls hud{engine, sheets, utility, view};
  menucls menu{{engine, sheets, utility, levels, parse, ads}, view, {.right = "Start", .left = "Menu"}, &hud};

 private:
  template <class Handle, class Content>
  std::vector<Handle> shown(const auto& wanted) const {
    std::vector<Handle> found;
    const auto visit = [&](const auto& self, const NodeData& parent) -> void {
      for (const auto& child : parent.children) {
        self(self, *child);
        const Handle node(child);
        if (std::holds_alternative<Content>(child->content) && node.isShown() && wanted(node) &&
            node.bounds().overlaps(engine.screen.visible()))
          found.push_back(node);
      }
    };
    visit(visit, engine.stage.root());
    return found;
  }
};

}  // namespace ossivar
