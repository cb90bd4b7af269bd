/*
 * Supplies the frame lists of skulls and hands, and short effects on nodes that may vanish or be
 * triggered again while an effect runs. Hence the checks for a live node and for a running task.
 */
#include "interface/figures.h"

#include "interface/theme.h"

namespace ossivar {

std::vector<NamedSequence> skullSequences() {
  std::vector<std::string> chatter;
  // Three rounds of four frames and a closing "skull" make 13. "skullface3c" is listed twice to
  // last longer, and the closing frame is the one the face rests on after its single pass.
  for (int round = 0; round < 3; ++round)
    chatter.insert(chatter.end(), {"skullface3a", "skullface3b", "skullface3c", "skullface3c"});
  chatter.emplace_back("skull");

  return {
      {"skull", {"skull"}},
      {"skullface1", {"skullface1", "skull"}, 3000ms, 1},
      {"skullface2", {"skullface2", "skull"}, 3000ms, 1},
      {"skullface3", chatter, 2000ms, 1},
      {"skullchained", {"skullchained"}},
      {"flame", {"flamea", "flameb", "flamea", "flamec", "flameb", "flamec"}, 1000ms},
  };
}

std::vector<NamedSequence> handSequences() {
  const auto beckoning = [](const std::string& hand) {
    return NamedSequence{hand, {hand + "3", hand + "2", hand, hand + "2"}, 1500ms};
  };
  return {beckoning("skeletonhand"), beckoning("skeletonhandl")};
}

// `group` must stay declared ahead of `shadow` and `number`, because members are initialised in
// that order and both texts are made from it.
CountFigure::CountFigure(const Group& parent, Point position, int count, Point shadowOffset)
    : group(parent.addGroup().at(position)),
      shadow(group.addText("", theme::text(55, black)).at(shadowOffset)),
      number(group.addText("", theme::text(48, white))) {
  setCount(count);
}

void CountFigure::setCount(int count) const {
  if (!group) return;
  shadow.setText(count);
  number.setText(count);
}

void PulsingHint::pulse(Scope& scope) {
  if (!running) running = scope.animate(text, {.alpha = 1, .ease = Ease::ContinuousLoop}, 1000ms);
}

void glowFor(Scope& scope, const Node& node, Duration time) {
  if (!node) return;
  node->blend = Blend::Add;
  // The node can disappear during the wait, so the callback tests its own copy of the handle
  // again.
  scope.after(time, [node] {
    if (node) node->blend = Blend::Normal;
  });
}

void pop(Scope& scope, const Node& node, Task& running, double scale, Duration time) {
  // `Move::From` takes the present scale as the goal. A second pop started halfway, at 1.25 say,
  // would settle there instead of at 1, so it is skipped while `running` lasts.
  if (!running) running = scope.animate(node, {.scale = scale, .move = Move::From}, time);
}

}  // namespace ossivar
