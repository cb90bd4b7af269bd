// The level map, "mainScene": a tall painting that scrolls to the current level, with a token for each level. Touching
// a token starts its level. Tokens lie in the painting's coordinates, from its top-left corner.
#pragma once

#include "engine/widgets/scroll_view.h"
#include "scenes/map_token.h"
#include "scenes/menu_scene.h"

namespace ossivar {

class MapScene : public MenuScene {
 public:
  static constexpr int tokenCount = 30;

  explicit MapScene(Game& game);

  void didShow() override;

  const MapToken& token(int level) const { return tokens.at(level - 1); }
  /// Make it visible and tap it to rearrange the tokens; a second tap saves their places.
  const Shape& editorSwitch() const { return editCircle; }

 private:
  void addToken(int level, const SpriteSet& art);
  void setHandleOnPlate();
  void onTokenTouch(int level, const Touch& touch);
  void pressToken(const MapToken& pressed);
  void startLevel(int level);
  void onaftermenuclosed(const std::string& label) override;

  // token_editor.cpp
  void addEditorSwitch();
  void toggleEditing();
  void dragToken(const MapToken& dragged, const Touch& touch) const;

  const double zoom;  ///< Above 1 on a screen that is wider than the painting.
  ScrollView map;
  std::vector<MapToken> tokens;
  const bool vibrateOn;
  bool starting = false;  ///< A token has been chosen.

  Shape editCircle;
  bool editing = false;
  Point grabbedAt;  ///< Where the touched token stood when the touch began.
};

}  // namespace ossivar
