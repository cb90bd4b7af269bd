// The two panels that drop in from above the screen to talk to the player: the message box and a how-to-play page.
#pragma once

#include <optional>
#include <string>

#include "interface/figures.h"

namespace ossivar {

enum class MessageOption;

/// A text with a figure and a hand to swipe. The menu owns one, which shows one message at a time.
class MessageBox {
 public:
  /// Called once for each message that has been sent away, with that message's option.
  using OnGone = std::function<void(MessageOption)>;

  /// `centre` is where the box comes to rest.
  MessageBox(Engine& engine, const Group& parent, const SpriteSet& art, Point centre, OnGone onGone);
  ~MessageBox() { box.remove(); }

  /// Replaces any message on show. One that was already leaving is gone at once, as far as `onGone` is concerned.
  void show(const std::string& message, MessageOption option, bool autoClose);
  void hide();
  bool isShowing() const { return state == State::Showing; }

 private:
  enum class State { Away, Showing, Swiped, Leaving };

  void layOut(const std::string& message);
  void reportGone(MessageOption gone) const;
  void dropFigure(MessageOption option);
  void hideFigures() const;
  void onTouch(const Touch& touch);
  void slideArrowOff();
  void springArrowBack();

  Engine& engine;
  Scope scope;
  Scope messageScope;  ///< What belongs to the message on show.
  Point centre;
  OnGone onGone;
  State state = State::Away;
  MessageOption messageOption{};  ///< Of the message on show.
  Task arrival;
  Swipe swipe;

  Group box;
  Image background;
  Image seal;  ///< Behind a result of one word, which would look lost in the box.
  Sprite hero, reaper, steelplate, arrow;
  Point arrowRest;
  Text shadow, text;
  PulsingHint hint;
};

/// Shows instruction page 1 to 5 above every scene; any other number shows just the hand. When the hand is touched,
/// the page removes itself and calls `onGone`. Removing it earlier stops it without that call.
Group showHowToPlayPage(Engine& engine, const SpriteSet& art, Point centre, int number, Callback onGone);
/// The picture of instruction page 1 to 5; none for any other number.
std::optional<std::string> howToPlayImage(int number);

}  // namespace ossivar
