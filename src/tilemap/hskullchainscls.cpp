/*
 * Holds each skull on several chains and breaks one chain for each fireball that touches it. Every
 * chain is built upwards from the skull to a hidden static anchor, which then glides outwards to
 * spread the fan. A broken chain stays listed for three seconds while its links fall, so the code
 * tells it from an intact one by its flag. The clearing at the end breaks chains in the same way
 * until no skull is listed.
 */
#include "tilemap/hskullchainscls.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/engine.h"
#include "graphics/sheets.h"

namespace ossivar::tilemap {
namespace {

constexpr int linksPerChain = 15;

struct ChainPlace {
  Point attachment;  // from the top of the skull
  Point glide;       // of its anchor
};

// The centre comes first, then mirrored pairs further out: three chains are attached at 0, 20 and
// -20. A skull with more than seven chains makes `at` throw.
constexpr std::array<ChainPlace, 7> chainPlaces = {{
    {{0, 0}, {0, 0}},
    {{20, 10}, {150, 25}},
    {{-20, 10}, {-150, 25}},
    {{40, 30}, {300, 120}},
    {{-40, 30}, {-300, 120}},
    {{50, 50}, {350, 200}},
    {{-50, 50}, {-350, 200}},
}};

}  // namespace

hskullchainscls::hskullchainscls(Rigging rigging, Sheets& sheets)
    : rigging(std::move(rigging)), scope(this->rigging.engine), faces(sheets.spriteSet("sprites.crystalskull")) {}

void hskullchainscls::create(const MultiChainSkull& entry) {
  const auto skull = Skulls.emplace_back(std::make_shared<Skull>());
  const std::string face = "skull" + std::to_string(rigging.engine.random.between(1, 12));
  const Sprite sprite = rigging.flashDspgrp.addSprite(faces, face).scaled(1.5).at(rigging.columnX(entry.column), 75);
  skull->sprite = sprite;
  rigging.engine.physics.addBody(sprite, {.radius = Rigging::skullRadius, .density = 0.05, .friction = 0, .bounce = 0});

  const Point top = sprite.position() - Point{0, sprite.height() / 2};
  for (int k = 0; k < entry.chains; ++k)
    skull->chains.push_back(buildChain(sprite, top + chainPlaces.at(k).attachment, chainPlaces.at(k).glide));
  sprite.toFront();

  if (entry.force != 0) scope.after(1000ms, [this, sprite, entry] { rigging.push(sprite, {entry.force, 0}); });
  scope.onTouch(sprite, [this, skull](const Touch&) {
    blink(*skull);
    rigging.poke(skull->sprite);
    return true;
  });
  rigging.onFireball(scope, sprite, [this, skull] { breakChain(skull); });
  ++cnt;
}

auto hskullchainscls::buildChain(const Sprite& skull, Point attachment, Point glide) -> std::shared_ptr<Chain> {
  Physics& physics = rigging.engine.physics;
  const Point linkHeight{0, Rigging::linkSize.height};
  auto chain = std::make_shared<Chain>();

  // The lower end of this link lies `linkOverlap` below the attachment, so that it reaches into
  // the skull.
  Image below = rigging.addLink(attachment - linkHeight * 0.5 + Point{0, Rigging::linkOverlap}, {.sensor = true});
  chain->links.push_back(below);
  chain->Joints.push_back(physics.addPivot(skull, below, attachment));
  // The link made above counts too, so this adds fourteen.
  while (chain->links.size() < linksPerChain) {
    const Image link = rigging.addLink(below.position() - Point{0, Rigging::linkPitch},
                                       {.density = 0.05, .friction = 0, .bounce = 0, .sensor = true});
    chain->Joints.push_back(rigging.addStiffPivot(below, link, below.position() - linkHeight));
    below = chain->links.emplace_back(link);
  }

  // The anchor stands clear of the last link, where it would be seen floating on a tall screen.
  chain->Anchor =
      rigging.addLink(below.position() - linkHeight * 2, {.type = BodyType::Static, .sensor = true}).hidden();
  chain->Joints.push_back(physics.addWeld(chain->Anchor, below, below.position()));
  // Each chain is built straight up and leans only as its anchor glides: the second one's moves
  // 150 to the right and 25 down.
  scope.animate(chain->Anchor, {.x = glide.x, .y = glide.y, .move = Move::By}, 1500ms);
  return chain;
}

void hskullchainscls::breakChain(const std::shared_ptr<Skull>& skull) {
  auto& chains = skull->chains;
  // Chains that are falling apart are still listed and must be passed over. With three chains, two
  // quick hits break the third and then the second.
  const auto intact =
      std::find_if(chains.rbegin(), chains.rend(), [](const auto& chain) { return !chain->destroying; });
  if (intact == chains.rend()) return;
  const std::shared_ptr<Chain> chain = *intact;
  chain->destroying = true;
  rigging.push(skull->sprite, {0, -1});
  rigging.chains.play();
  for (const Image& link : chain->links) link->blend = Blend::Add;
  for (const Joint& joint : chain->Joints) joint.remove();
  blink(*skull);

  scope.after(3000ms, [skull, chain] {
    for (const Image& link : chain->links) link.remove();
    chain->Anchor.remove();
    std::erase(skull->chains, chain);
  });
  // The search runs from the back, so the first chain breaks last, and nothing holds the skull
  // after it.
  if (chain != chains.front()) return;

  rigging.falling.play();
  scope.after(5000ms, [this, skull] {
    skull->et.cancel();
    skull->sprite.remove();
    if (!ending) --cnt;
  });
}

// A touch or a hit can come in the middle of a blink, so the old one is stopped and the blend put
// back before a new one starts.
void hskullchainscls::blink(Skull& skull) {
  skull.et.cancel();
  skull.sprite->blend = Blend::Normal;
  skull.et = Rigging::blink(scope, skull.sprite, 100ms, 50);
}

void hskullchainscls::destroy() {
  if (!std::exchange(ending, true)) clearing = scope.every(50ms, [this] { clearOne(); });
}

// Each tick breaks one chain of a random skull. A skull whose chains are all broken has to wait
// until their three seconds are over and the list is empty; only then is it taken away.
void hskullchainscls::clearOne() {
  if (Skulls.empty()) return clearing.cancel();
  const auto skull = rigging.engine.random.pick(Skulls);
  if (!skull->chains.empty()) return breakChain(skull);
  skull->sprite.remove();
  std::erase(Skulls, skull);
}

}  // namespace ossivar::tilemap
