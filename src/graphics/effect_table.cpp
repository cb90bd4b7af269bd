/*
 * Builds the fixed table that gives each effect key its emitters, each with a name, an emission
 * and a particle type. Small functions make the particle types: the lightning ones start from a
 * common base and change some fields, the others are written out whole. Fields left out keep the
 * defaults of `ParticleType`. The table is made on the first call and then shared by reference.
 */
#include "graphics/effect_table.h"

namespace ossivar {
namespace {

/// What all lightning shares. A bolt stands still and hangs from where it was born.
ParticleType bolt() {
  // Named fields must stand in the order in which `ParticleType` declares them, or this does not
  // compile. Whatever is changed here reaches the title, the portal, the auras and the fireball
  // trails, except where `longBolt`, `portalBolt` or `shortBolt` sets the field again.
  return {.images = {"gfx_particles/lightning3.png", "gfx_particles/lightning1.png", "gfx_particles/lightning2.png"},
          .imageSize = {128, 256},
          .anchorY = 0,
          .turnsWithEmitter = false,
          .startOpacity = 0.5,
          .opacitySpread = 1.5,
          .growthRate = 0.5,
          .blend = Blend::Add,
          .tint = {0.86, 0.86, 1},
          .inParticleGroup = true};
}

// Takes the size, anchor, blend and tint of `bolt` and leaves lifespan and scale to the caller.
// The title asks for scale 3, which makes a picture of 128 by 256 start at 384 by 768; the portal
// asks for 0.5, or 64 by 128.
ParticleType longBolt(Duration lifeSpan, double startScale) {
  ParticleType type = bolt();
  // Drawn this large and heaped up, the bold bolts of the board would blot out what lies behind them.
  type.images = {"gfx_particles/storm3.png", "gfx_particles/storm1.png", "gfx_particles/storm2.png"};
  type.lifeSpan = lifeSpan;
  type.directionSpread = 45;
  type.fadeInRate = 6;
  // Rates that take away are negative throughout this table.
  type.fadeOutRate = -1.25;
  type.startScale = startScale;
  return type;
}

/// Sweeps round the portal, and darkens from blue to black.
ParticleType portalBolt() {
  ParticleType type = longBolt(5000ms, 0.5);
  type.spin = 50;
  type.fadeOutStart = 1000ms;
  type.tint = {0.46, 0.46, 1};
  // Green runs out first (0.46 / 0.48, about 0.96), then red (0.46 / 0.38, about 1.21) and blue
  // last (1 / 0.68, about 1.47), so the bolt stays blue until it is black. Under the additive
  // blend black adds nothing, so by then it can no longer be seen.
  type.tintChange = {-0.38, -0.48, -0.68};
  return type;
}

/// The way that a short bolt reaches, as the turn in degrees of its hanging picture.
enum Reach { Right = -90, Down = 0, DownLeft = 45, Left = 90, UpLeft = 135, Up = 180, UpRight = 225, DownRight = 315 };

// The picture hangs down at 0 and turns clockwise, so 90 points left and 180 up. Level bolts live
// half as long as the others and do not turn with their emitter; upright and slanting ones do.
ParticleType shortBolt(Reach reach) {
  const bool level = reach == Left || reach == Right;
  ParticleType type = bolt();
  type.lifeSpan = level ? 200ms : 400ms;
  // The enum is unscoped, so it turns into its number of degrees by itself: `UpRight` gives 225.
  type.startAngle = reach;
  type.turnsWithEmitter = !level;
  type.fadeInRate = 0.1;
  type.fadeOutRate = -0.2;
  type.startScale = 0.2;
  return type;
}

/// Pale yellow drops that drift up from a finger.
ParticleType touchDust() {
  // The negative `fallWeight` is what makes the drops drift up. They are born on a ring of 15
  // units, so they appear around the touched point and not on it, and they start near invisible
  // and tiny, then fade in and grow.
  return {.images = {"gfx_particles/drops1.png"},
          .imageSize = {128, 128},
          .lifeSpan = 4000ms,
          .launchSpeed = 50,
          .speedSpread = 25,
          .directionSpread = 45,
          .fallWeight = -0.1,
          .angleSpread = 360,
          .spin = 40,
          .turnsWithEmitter = false,
          .startOpacity = 0,
          .opacitySpread = 0.25,
          .fadeInRate = 3,
          .fadeOutRate = -0.5,
          .fadeOutStart = 500ms,
          .startScale = 0.01,
          .scaleSpread = 0.25,
          .growthRate = 0.5,
          .emissionShape = EmissionShape::Ring,
          .emissionRadius = 15,
          .blend = Blend::Add,
          .tint = {1, 1, 0.58}};
}

/// A faint glow that swells and sinks over spread lava.
ParticleType lavaSparks() {
  // The two fade rates are equal and opposite, so the glow sinks as gently as it swells. No
  // lifespan is given, so the default of `ParticleType` holds.
  return {.images = {"gfx_particles/flame_sparks.png"},
          .imageSize = {160, 192},
          .angleSpread = 360,
          .spin = 5,
          .startOpacity = 0.1,
          .fadeInRate = 0.2,
          .fadeOutRate = -0.2,
          .fadeOutStart = 500ms,
          .scaleCap = 0.8,
          .emissionShape = EmissionShape::Ring,
          .emissionRadius = 5,
          .blend = Blend::Add};
}

/// Slow flames that pile up over a lava source.
ParticleType lavaFire() {
  // JPEG pictures carry no transparency. The screen blend makes up for it, since black leaves what
  // lies behind unchanged; with an ordinary blend each flame would show as a rectangle. Fading in
  // at 1.3 and out at 0.15 is nearly nine times as fast in as out, so older flames linger under
  // new ones and pile up.
  return {.images = {"gfx_particles/fireball3.jpg", "gfx_particles/fireball4.jpg", "gfx_particles/fireball5.jpg"},
          .imageSize = {80, 96},
          .lifeSpan = 20000ms,
          .angleSpread = 360,
          .spin = 15,
          .turnsWithEmitter = false,
          .startOpacity = 0,
          .opacitySpread = 0.25,
          .fadeInRate = 1.3,
          .fadeOutRate = -0.15,
          .fadeOutStart = 1000ms,
          .startScale = 0.5,
          .scaleSpread = 0.1,
          .growthRate = 0.03,
          .emissionShape = EmissionShape::Ring,
          .emissionRadius = 25,
          .diesOffScreen = false,
          .blend = Blend::Screen};
}

/// The smoke around those flames.
ParticleType lavaSmoke() {
  // The ring is twice as wide as that of `lavaFire`, 50 against 25, which puts the smoke around
  // the flames. Blue is taken away a little more slowly than red and green, so the smoke turns
  // faintly bluish as it darkens.
  return {.images = {"gfx_particles/smoke7.png"},
          .imageSize = {80, 96},
          .lifeSpan = 10000ms,
          .fallWeight = 0.002,
          .angleSpread = 360,
          .spin = 5,
          .turnsWithEmitter = false,
          .startOpacity = 0,
          .opacitySpread = 0.1,
          .fadeInRate = 0.25,
          .fadeOutRate = -0.1,
          .fadeOutStart = 3000ms,
          .startScale = 0.25,
          .scaleSpread = 0.3,
          .growthRate = 0.05,
          .scaleCap = 2,
          .emissionShape = EmissionShape::Ring,
          .emissionRadius = 50,
          .diesOffScreen = false,
          .blend = Blend::Screen,
          .tintChange = {-0.1, -0.1, -0.09}};
}

/// A star of light that spins out of a crystal skull.
ParticleType crystalFlare() {
  // Fading begins at 1000 ms and shrinking only at 1500 ms, so the star is already growing dim
  // while it still grows. It fades out twice as fast as it came in.
  return {.images = {"gfx_particles/flare.png"},
          .imageSize = {80, 96},
          .lifeSpan = 4000ms,
          .directionSpread = 360,
          .angleSpread = 360,
          .spin = 60,
          .turnsWithEmitter = false,
          .startOpacity = 0,
          .fadeInRate = 1,
          .fadeOutRate = -2,
          .fadeOutStart = 1000ms,
          .startScale = 0.5,
          .scaleSpread = 1,
          .growthRate = 2,
          .shrinkRate = -0.25,
          .shrinkStart = 1500ms,
          .diesOffScreen = false,
          .blend = Blend::Add};
}

/// Drops that are tossed up above the screen and redden as they fall through it.
ParticleType liquidFire() {
  // These drops start out above the screen, so `diesOffScreen` has to be false or they would be
  // gone before they fell into view. The cap keeps their growth in bounds over the long fall. Blue
  // runs out first (0.19 / 0.1 = 1.9), green much later (0.58 / 0.05 = 11.6), while red hardly
  // changes: that is the reddening.
  return {.images = {"gfx_particles/water6.png", "gfx_particles/water1.png", "gfx_particles/water2.png"},
          .imageSize = {64, 196},
          .anchorY = 0.75,
          .lifeSpan = 15000ms,
          .launchSpeed = 100,
          .speedChange = -1,
          .fallWeight = 0.2,
          .facesMotion = true,
          .scaleSpread = 0.5,
          .growthRate = 0.5,
          .scaleCap = 5,
          .emissionShape = EmissionShape::Line,
          .emissionRadius = 400,
          .diesOffScreen = false,
          .blend = Blend::Add,
          .tint = {1, 0.58, 0.19},
          .tintChange = {-0.02, -0.05, -0.1}};
}

/// Sparks that turn on the spot and cool from white to red.
ParticleType burstSparks() {
  // Blue is taken three times as fast as red, and green twice as fast. From white, red is still at
  // half when green runs out (1 / 0.1 = 10, and 10 × 0.05 = 0.5), so the sparks pass through
  // yellow and orange on the way to red.
  return {.images = {"gfx_particles/sparks1.png"},
          .imageSize = {50, 50},
          .anchorY = 0,
          .lifeSpan = 10000ms,
          .angleSpread = 360,
          .spin = 10,
          .turnsWithEmitter = false,
          .startOpacity = 0.5,
          .opacitySpread = 0.1,
          .fadeInRate = 0.25,
          .fadeOutRate = -0.05,
          .fadeOutStart = 5000ms,
          .startScale = 0.5,
          .scaleSpread = 0.5,
          .growthRate = 0.05,
          .emissionShape = EmissionShape::Ring,
          .diesOffScreen = false,
          .blend = Blend::Screen,
          .tintChange = {-0.05, -0.1, -0.15},
          .inParticleGroup = true};
}

/// A jet of warm drops.
ParticleType fountainDrops() {
  // The launch speed of 450 is the highest in this table, and the `fallWeight` of 0.4 is also the
  // highest, so the drops shoot out and are pulled back hard.
  return {.images = {"gfx_particles/water3.png"},
          .imageSize = {100, 100},
          .anchorY = 0,
          .lifeSpan = 6000ms,
          .launchSpeed = 450,
          .speedSpread = 25,
          .fallWeight = 0.4,
          .angleSpread = 15,
          .opacitySpread = 0.25,
          .fadeInRate = 1,
          .fadeOutRate = -1,
          .fadeOutStart = 1400ms,
          .startScale = 0.1,
          .scaleSpread = 0.15,
          .growthRate = 0.39,
          .emissionShape = EmissionShape::Disc,
          .emissionRadius = 10,
          .blend = Blend::Add,
          .tint = {1, 0.78, 0.39},
          .inParticleGroup = true};
}

/// Slow sparks that darken within two seconds.
ParticleType dyingSparks() {
  // It is the tint that ends these sparks, not their opacity: 1 / 0.47 is about 2.1 seconds, long
  // before the fade at 6000 ms, and black adds nothing under this blend. A slower tint change
  // would therefore keep them in sight much longer. The changes are equal, so white dims through
  // grey.
  return {.images = {"gfx_particles/flame_sparks.png"},
          .imageSize = {128, 128},
          .lifeSpan = 8000ms,
          .launchSpeed = 1,
          .speedChange = -1,
          .directionSpread = 15,
          .fallWeight = 0.05,
          .angleSpread = 360,
          .spin = 5,
          .startOpacity = 0,
          .opacitySpread = 0.25,
          .fadeInRate = 0.5,
          .fadeOutRate = -0.75,
          .fadeOutStart = 6000ms,
          .scaleSpread = 0.2,
          .growthRate = 0.1,
          .emissionShape = EmissionShape::Ring,
          .emissionRadius = 15,
          .blend = Blend::Add,
          .tintChange = {-0.47, -0.47, -0.47},
          .inParticleGroup = true};
}

/// Large puffs over a wide disc.
ParticleType billowingSmoke() {
  // Used by both MS2 and MS3, so a change here shows in both. Each entry holds its own copy of the
  // type.
  return {.images = {"gfx_particles/smoke3.png"},
          .imageSize = {256, 256},
          .lifeSpan = 8000ms,
          .launchSpeed = 50,
          .speedSpread = 25,
          .speedChange = -2,
          .fallWeight = -0.05,
          .startOpacity = 0,
          .fadeInRate = 0.35,
          .fadeOutRate = -0.25,
          .fadeOutStart = 1000ms,
          .scaleSpread = 0.5,
          .growthRate = 0.35,
          .emissionShape = EmissionShape::Disc,
          .emissionRadius = 150,
          .blend = Blend::Screen,
          .inParticleGroup = true};
}

/// Orange blobs that fly out every way.
ParticleType foam() {
  // The same amount is taken from each colour, but they start unequal: blue is gone first (0.19 /
  // 0.07, about 2.7), then green (about 8.3), so the orange shifts towards red as it darkens.
  return {.images = {"gfx_particles/foam1.png"},
          .imageSize = {150, 150},
          .lifeSpan = 3000ms,
          .launchSpeed = 50,
          .speedSpread = 25,
          .speedChange = -2,
          .directionSpread = 360,
          .angleSpread = 360,
          .spin = 30,
          .startOpacity = 0,
          .fadeInRate = 0.5,
          .fadeOutRate = -0.2,
          .fadeOutStart = 1000ms,
          .startScale = 0.6,
          .scaleSpread = 0.2,
          .growthRate = 0.15,
          .emissionShape = EmissionShape::Disc,
          .emissionRadius = 30,
          .blend = Blend::Add,
          .tint = {0.98, 0.58, 0.19},
          .tintChange = {-0.07, -0.07, -0.07},
          .inParticleGroup = true};
}

/// Small puffs that rise and grow for a long time.
ParticleType columnSmoke() {
  // Uses the same picture as `billowingSmoke`, but starts at a tenth of its size, about 26 units,
  // and may grow no larger than the full 256. The cap matters because the puffs live for 20
  // seconds and grow all the while.
  return {.images = {"gfx_particles/smoke3.png"},
          .imageSize = {256, 256},
          .lifeSpan = 20000ms,
          .launchSpeed = 100,
          .speedSpread = 25,
          .speedChange = -2,
          .fallWeight = -0.05,
          .angleSpread = 360,
          .spin = 20,
          .startOpacity = 0,
          .opacitySpread = 0.2,
          .fadeInRate = 0.35,
          .fadeOutRate = -0.06,
          .fadeOutStart = 3000ms,
          .startScale = 0.1,
          .scaleSpread = 0.1,
          .growthRate = 0.05,
          .scaleCap = 1,
          .emissionShape = EmissionShape::Line,
          .emissionRadius = 10,
          .blend = Blend::Screen,
          .inParticleGroup = true};
}

constexpr Emission aura{6, 500ms};
// The same count as an aura, but for about 100 seconds instead of half a second.
constexpr Emission trail{6, 99999ms};
// Just under 1000 seconds, or about 16 minutes and 40 seconds.
constexpr Duration wholeLevel = 999999ms;

}  // namespace

const EffectTable& effectTable() {
  // A local static is built once, when first reached, even if several threads arrive together, and
  // lasts until the program ends. An effect may have several emitters, as the fire and smoke of
  // LVS do. Emitter names may recur under different keys, as `Flash1` does, so a name alone does
  // not tell which effect is meant.
  static const EffectTable table = {
      // Lightning over the title and in the portal.
      {"H1", {{"Flash1", {4, 1000ms}, longBolt(3000ms, 3)}}},
      {"P1", {{"Flash1", {8, 1000ms}, portalBolt()}}},

      // A power skull's aura shows the lines it will fire along.
      {"PWH", {{"PWH_Flash1", aura, shortBolt(Right)}, {"PWH_Flash2", aura, shortBolt(Left)}}},
      {"PWV", {{"PWV_Flash3", aura, shortBolt(Down)}, {"PWV_Flash4", aura, shortBolt(Up)}}},
      {"PWX",
       {{"PWX_Flash5", aura, shortBolt(DownLeft)},
        {"PWX_Flash6", aura, shortBolt(UpLeft)},
        {"PWX_Flash7", aura, shortBolt(UpRight)},
        {"PWX_Flash8", aura, shortBolt(DownRight)}}},

      // A fireball's trail points the way it flies.
      {"FBL", {{"FBL_Flash2", trail, shortBolt(Left)}}},
      {"FBR", {{"FBR_Flash1", trail, shortBolt(Right)}}},
      {"FBU", {{"FBU_Flash4", trail, shortBolt(Up)}}},
      {"FBD", {{"FBD_Flash3", trail, shortBolt(Down)}}},
      {"FBUL", {{"FBUL_Flash6", trail, shortBolt(UpLeft)}}},
      {"FBUR", {{"FBUR_Flash7", trail, shortBolt(UpRight)}}},
      {"FBDR", {{"FBDR_Flash8", trail, shortBolt(DownRight)}}},
      {"FBDL", {{"FBDL_Flash5", trail, shortBolt(DownLeft)}}},

      // Fire and dust.
      {"TD", {{"Dust", {10, 500ms}, touchDust()}}},
      {"LV", {{"LV_Sparks", {1, wholeLevel}, lavaSparks()}}},
      {"LVS", {{"LVS_FireTrail", {2, wholeLevel}, lavaFire()}, {"LVS_ExplosionSmoke", {2, wholeLevel}, lavaSmoke()}}},
      {"CB", {{"CB_ExplosionFlash", {1, wholeLevel}, crystalFlare()}}},
      {"V1", {{"V1_LiquidFire", {12, wholeLevel}, liquidFire()}}},

      // Spare: no scene starts these.
      {"SPW", {{"SPW_ExplosionSparks2", {5, 1000ms}, burstSparks()}}},
      {"MS1", {{"Fountain", {25, 3000ms}, fountainDrops()}, {"Sparks", {5, 3000ms}, dyingSparks()}}},
      {"MS2", {{"Smoke", {5, 99999ms}, billowingSmoke()}, {"Foam", {2, 99999ms}, foam()}}},
      {"MS3", {{"MS3_Sparks", {5, 3000ms}, dyingSparks()}, {"MS3_Smoke", {3, 3000ms}, billowingSmoke()}}},
      {"MS4", {{"MS4_Smoke2", {4, 500ms}, columnSmoke()}}},
  };
  return table;
}

}  // namespace ossivar
