/*
 * Hangs skulls on jointed chains from one static anchor, slides that anchor down, and drops a
 * skull when a fireball reaches it. A chain is built from the anchor downwards and the skull is
 * pinned to its last link. A hit cuts the chain at the top, and timers then take joints, links and
 * picture away in turn. The clearing at the end uses the same drop, but first sets `ending`, which
 * freezes the count.
 */
#include "tilemap/hangingskullcls.h"

#include <utility>

#include "engine/engine.h"

namespace ossivar::tilemap {
namespace {

constexpr double anchorStartY = -700;
/// The skull is in the middle of its picture; above it is a length of chain, which keeps it clear of the HUD's title on
/// a short screen. It ends up about where row 2 would be, and may reach into row 3.
constexpr Size skullPicture{110, 356};
/// Links drawn above the anchor, so that on the tallest screen a chain still comes from beyond the top edge.
constexpr int tetherLinks = 9;

}  // namespace

// The parameter has been moved from by the time `scope` is built, so the member is read instead;
// it is declared before `scope` and so is set first.
hangingskullcls::hangingskullcls(Rigging rigging) : rigging(std::move(rigging)), scope(this->rigging.engine) {
  Engine& engine = this->rigging.engine;
  Anchor = this->rigging.flashDspgrp.addGroup().at(engine.screen.content.width / 2, anchorStartY);
  engine.physics.addBody(Anchor, {.type = BodyType::Static, .sensor = true});
}

void hangingskullcls::create(int column) {
  const auto skull = Skulls.emplace_back(std::make_shared<Skull>());
  buildChain(*skull, rigging.columnX(column));

  const Image lastLink = skull->links.back();
  const Point chainEnd = lastLink.position() + Point{0, Rigging::linkSize.height / 2};
  skull->image = rigging.flashDspgrp.addImage("images/crystalskull.png", skullPicture)
                     .at(chainEnd + Point{0, skullPicture.height / 2 - Rigging::linkOverlap});
  skull->image->touchArea = Rect::centred({2 * Rigging::skullRadius, 2 * Rigging::skullRadius});
  rigging.engine.physics.addBody(skull->image,
                                 {.radius = Rigging::skullRadius, .density = 0, .friction = 0, .bounce = 0});
  skull->Joints.push_back(rigging.addStiffPivot(lastLink, skull->image, chainEnd));

  scope.onTouch(skull->image, [this, skull](const Touch&) {
    rigging.poke(skull->image);
    return true;
  });
  skull->collision = rigging.onFireball(scope, skull->image, [this, skull] { knockDown(skull); });
  ++cnt;
}

void hangingskullcls::buildChain(Skull& skull, double x) {
  for (int k = 1; k <= tetherLinks; ++k) Rigging::addLinkPicture(Anchor, {x - Anchor->x, -k * Rigging::linkPitch});

  Image above = skull.links.emplace_back(rigging.addLink({x, Anchor->y}, {}));
  skull.Joints.push_back(rigging.engine.physics.addWeld(Anchor, above, above.position()));
  // The welded link is already there, so a draw of 5 adds four more.
  for (int left = rigging.engine.random.between(4, 7) - 1; left > 0; --left) {
    const Point place = above.position() + Point{0, Rigging::linkPitch};
    const Image link =
        rigging.addLink(place, {.radius = 5, .density = 0.5, .friction = 0, .bounce = 0, .sensor = true});
    skull.Joints.push_back(rigging.addStiffPivot(above, link, place));
    above = skull.links.emplace_back(link);
  }
}

// This takes the anchor from -700 to -200 in ten seconds.
void hangingskullcls::startMoving() { scope.animate(Anchor, {.y = 500, .move = Move::By}, 10000ms); }

void hangingskullcls::knockDown(const std::shared_ptr<Skull>& skull) {
  if (std::exchange(skull->destroying, true)) return;
  skull->collision.cancel();
  rigging.push(skull->image, {0, -50});
  rigging.falling.play();
  // Only the weld goes now. The other joints hold for one more second, so chain and skull fall in
  // one piece.
  skull->Joints.front().remove();
  skull->et = Rigging::blink(scope, skull->image, 50ms);

  scope.after(1000ms, [skull] {
    for (; !skull->Joints.empty(); skull->Joints.pop_back()) skull->Joints.back().remove();
  });
  scope.after(4000ms, [skull] {
    for (; !skull->links.empty(); skull->links.pop_back()) skull->links.back().remove();
  });
  // `ending` is read when the timer fires, so a skull hit less than five seconds before the end
  // begins is not counted either.
  scope.after(5000ms, [this, skull] {
    skull->et.cancel();
    skull->image.remove();
    if (!ending) --cnt;
  });
}

void hangingskullcls::destroy() {
  if (!std::exchange(ending, true)) dropping = scope.every(500ms, [this] { dropOne(); });
}

// A picked skull leaves the list at once, and the timers of `knockDown` keep it alive while it
// falls. One that was knocked down earlier is still listed, and uses up a tick without a new drop.
void hangingskullcls::dropOne() {
  if (!Skulls.empty()) {
    const auto skull = rigging.engine.random.pick(Skulls);
    std::erase(Skulls, skull);
    knockDown(skull);
  }
  if (!Skulls.empty()) return;
  dropping.cancel();
  Anchor.remove();
}

}  // namespace ossivar::tilemap
