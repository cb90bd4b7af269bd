// The level designer's tool for placing the tokens on the map. Players never see its switch.
#include "scenes/mainScene.h"

namespace ossivar {
namespace {

constexpr Color midGrey{0.5, 0.5, 0.5};

}  // namespace

void MapScene::addEditorSwitch() {
  editCircle = map.content.addCircle(100).at(centre).colored(midGrey).hidden();
  scope.onTap(editCircle, [this](const Touch&) { return toggleEditing(), true; });
}

void MapScene::toggleEditing() {
  editing = !editing;
  editCircle->color = editing ? white : midGrey;
  for (int level = 1; level <= tokenCount; ++level) {
    const Group& group = token(level).group;
    LevelProgress& entry = gameSettings.scenes[level];
    // While editing, every token shows, so that those of closed levels can be placed too;
    // afterwards only the open ones do.
    group->alpha = editing || entry.sceneopen ? 1 : 0;
    entry.x = static_cast<int>(std::lround(group->x));
    entry.y = static_cast<int>(std::lround(group->y));
  }
  // The positions are copied into the settings on the way in as well, but only leaving the editor
  // saves them.
  if (!editing) game.utility.saveSettings();
}

void MapScene::dragToken(const MapToken& dragged, const Touch& touch) const {
  // Measured from where the touch began, so that rounding does not add up; at zoom 2 a drag of 100
  // moves the token by 50.
  dragged.group.setPosition(grabbedAt + (touch.position - touch.start) * (1 / zoom));
  if (touch.finished()) dragged.disc->blend = Blend::Normal;
}

}  // namespace ossivar
