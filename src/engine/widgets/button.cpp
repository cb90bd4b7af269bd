/*
 * Stacks a plain face, a hidden pressed face and a label in one group, and drives them from a
 * single touch listener. Input focus marks the button where the finger came down.
 */
#include "engine/widgets/button.h"

#include "engine/engine.h"

namespace ossivar {
namespace {

Node addFace(const Group& button, Size size, const std::string& image, Color plate) {
  if (!image.empty()) return button.addImage(image, size);
  return button.addRect(size, 14).colored(plate).stroked(2, Color::hex(0x8d7fc0));
}

}  // namespace

Group addButton(Engine& engine, Scope& scope, const Group& parent, const ButtonOptions& options) {
  Group button = parent.addGroup();
  addFace(button, options.size, options.image, Color::hex(0x483c78));
  const Node pressedFace = addFace(button, options.size, options.pressedImage, Color::hex(0x2e2650));
  pressedFace->visible = false;
  // Leaves a quarter of the height free at either end: 200 by 60 gives the label 170.
  const double labelWidth = options.size.width - options.size.height / 2;
  button.addText(options.label, {.size = options.fontSize, .typeface = Typeface::SystemBold, .fitWidth = labelWidth});

  Input& input = engine.input;
  scope.onTouch(button, [&input, button, pressedFace, onRelease = options.onRelease](const Touch& touch) {
    if (touch.began()) input.setFocus(button);
    // Without the focus test, a finger that slid in from elsewhere would press the button.
    const bool pressed = input.focus() == button && button.bounds().contains(touch.position);
    // The face is hidden on the last event, but `pressed` still holds for the check below. A
    // cancelled touch hides it without acting.
    pressedFace->visible = pressed && !touch.finished();
    if (pressed && touch.phase == TouchPhase::Ended && onRelease) onRelease();
    return true;
  });
  return button;
}

}  // namespace ossivar
