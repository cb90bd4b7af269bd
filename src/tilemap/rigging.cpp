#include "tilemap/rigging.h"

#include "engine/engine.h"

namespace ossivar::tilemap {

Image Rigging::addLinkPicture(const Group& group, Point position) {
  return group.addImage("images/link.png", linkSize).at(position);
}

Image Rigging::addLink(Point position, const BodyOptions& body) const {
  Image link = addLinkPicture(flashDspgrp, position);
  engine.physics.addBody(link, body);
  return link;
}

Joint Rigging::addStiffPivot(const Node& a, const Node& b, Point anchor) const {
  Joint pivot = engine.physics.addPivot(a, b, anchor);
  pivot.setRotationLimits(-10, 10);
  return pivot;
}

void Rigging::push(const Node& skull, Point force) const {
  if (skull) engine.physics.applyForce(skull, force, skull.position());
}

void Rigging::poke(const Node& skull) const {
  push(skull, {engine.random.between(1, 10), -50});
  chains.play();
}

Task Rigging::onFireball(Scope& scope, const Node& skull, Callback onHit) const {
  const auto listener = [this, onHit = std::move(onHit)](const Contact& contact) {
    if (contact.otherName != fireballBodyName) return;
    if (vibrate) engine.device.vibrate();
    onHit();
  };
  return scope.listen(engine.physics.contacts, listener, skull);
}

Task Rigging::blink(Scope& scope, const Node& skull, Duration period, int times) {
  const auto toggle = [skull] {
    if (skull) skull->blend = skull->blend == Blend::Add ? Blend::Normal : Blend::Add;
  };
  return scope.every(period, toggle, times);
}

}  // namespace ossivar::tilemap
