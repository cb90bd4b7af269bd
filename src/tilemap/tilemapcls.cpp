// Building the board, taking it down, and the small things that all its concerns use.
#include "tilemap/tilemapcls.h"

#include <utility>

#include "engine/engine.h"
#include "graphics/particleCLS.h"
#include "interface/theme.h"
#include "shell/utility.h"
#include "tilemap/hangingskullcls.h"
#include "tilemap/hskullchainscls.h"

namespace ossivar::tilemap {
namespace {

// With the board's origin at y = 400, a dropping layer starts at y = -1100. Positions inside the
// layer stay the same, so only the layer has to move.
constexpr double dropHeight = 1500;
constexpr Size canvasSize{1800, 2850};
constexpr int bottomGlassCode = 2;

}  // namespace

// Members are initialised in the order the class declares them. shape comes before setup there, so
// it reads boardSetup before setup moves it away; whatever is initialised after setup must read
// setup instead.
tilemapimagecls::tilemapimagecls(const BoardContext& context, BoardSetup boardSetup)
    : shape({boardSetup.tilewidth, boardSetup.tileheight, boardSetup.tilespacing}, boardSetup.tilemaptemplate.rows(),
            boardSetup.tilemaptemplate.cols()),
      engine(context.engine),
      utility(context.utility),
      P(context.P),
      scope(engine),
      setup(std::move(boardSetup)),
      tilemaptemplate(setup.tilemaptemplate),
      art(context.sheets, setup.sheetinfo, setup.imagesheets),
      soundTable(utility.gameSettings.soundOn ? SoundTable(engine) : SoundTable()),
      vibrate(utility.gameSettings.vibrateOn),
      tiles(shape),
      grdtiles(shape),
      bgtiles(shape),
      glassb(shape) {
  engine.physics.start();
  engine.physics.setContinuous(false);
  // The three clocks start at the present reading, for from zero the board would seem to have been
  // idle for ages.
  finder.LastTouch = finder.CFMmarktime = refill.LastTranstime = seconds();
  buildLayers();
  // Seeding comes before the cells, whose tiles may take random colours. Boards built within the
  // same second get the same seed.
  engine.random.seed(seconds());
  for (const Cell cell : shape.columnsDown) buildCell(cell);
  activenextblocker();
  hangSkulls(context.sheets);
}

tilemapimagecls::~tilemapimagecls() { destroy(); }

// The layers are made in the back-to-front order of Layers, and the cells need them, so this runs
// before buildCell.
void tilemapimagecls::buildLayers() {
  const Point origin{setup.gridx, setup.gridy};
  const auto addDroppingLayer = [&] { return setup.dspgrp.addGroup().at(origin - Point{0, dropHeight}).hidden(); };

  layers.bgDspgrp = setup.dspgrp.addGroup().at(origin);
  layers.gridDspgrp = addDroppingLayer().withAlpha(0.75);
  layers.flashDspgrp = setup.flashDspgrp.at(origin);
  layers.flashDspgrp.toFront();
  buildControls();
  layers.glsDspgrp = addDroppingLayer();
  layers.glsDspgrpb = addDroppingLayer();
  // The canvas hangs from the stage and not from setup.dspgrp, so destroy has to remove it by
  // itself.
  layers.snapshot = engine.stage.top.addCanvas(canvasSize).at(origin);
  P.EmitterDspgrp = layers.gridDspgrp;

  finder.SwipeArrow = layers.flashDspgrp.addImage("images/swipearrow.png", shape.size()).hidden();
  finder.msgDspgrp = layers.flashDspgrp.addGroup().hidden();

  // As a child of the grid layer, the gear head drops, dims and is removed with it.
  layers.ghDspgrp = layers.gridDspgrp.addGroup().hidden();
  layers.ghDspgrp.addSprite(art.ossivarSheet, "ossivar").scaled(1.5);
  layers.ghDspgrp.addText(std::to_string(setup.blocktiles), theme::text(20)).at(0, -20);
}

void tilemapimagecls::buildCell(Cell cell) {
  const TemplateCell& layout = tilemaptemplate.at(cell);
  const Point position = shape.position(cell);

  grdtiles[cell] = art.addCellPicture(layers.bgDspgrp, "glass").at(position);
  // Backgrounds share their layer with the steel plates, so each goes to the back to keep it from
  // covering a plate.
  grdtiles[cell].toBack();
  grdtiles[cell]->visible = cellType(cell) == CellType::Normal;
  bgtiles[cell].sprite = art.addCellPicture(layers.bgDspgrp, "steelplate").at(position).hidden();
  glassb[cell].sprite = art.addCellPicture(layers.glsDspgrpb, "glass1").at(position).hidden();
  if (layout.g == bottomGlassCode) {
    glassb[cell].sprite->visible = glassb[cell].active = true;
    ++goals.glasscount;
  }

  const auto power = static_cast<Power>(layout.pndx);
  // This pair of codes asks for a flame blocker. It must be tested first, or the last branch would
  // make an ordinary tile of it.
  if (layout.ndx == code::colourless && power == Power::ThreeStars) {
    seat(FBobj.create(cell));
  } else if (layout.ndx == code::startsEmpty) {
    // Like any removed skull, the one that is never seen counts against a chain of its colour.
    destroyTile(createTile(cell, code::randomColour, power));
    seat(createCascade(cell));
  } else {
    seat(createTile(cell, layout.ndx, power));
  }

  // There is one gear head for the whole board. If several cells ask for it, it ends up in the
  // last one visited.
  if (layout.gh) layers.ghDspgrp.at(position)->visible = true;
}

void tilemapimagecls::hangSkulls(Sheets& sheets) {
  const Rigging rigging{.engine = engine,
                        .flashDspgrp = layers.flashDspgrp,
                        .columnWidth = shape.tilewidth + shape.tilespacing,
                        .vibrate = vibrate,
                        .chains = soundTable.mySound4,
                        .falling = soundTable.mySound7};
  // Both holders are made even when the template lists no skulls, because goalCounters and destroy
  // use them without a null check.
  HSobj = std::make_unique<hangingskullcls>(rigging);
  for (const int column : tilemaptemplate.HS) HSobj->create(column);
  HSobj->startMoving();
  HSCobj = std::make_unique<hskullchainscls>(rigging, sheets);
  for (const MultiChainSkull& entry : tilemaptemplate.HSC) HSCobj->create(entry);
}

void tilemapimagecls::destroy() {
  // The flag is set before anything else, so a second call, such as the destructor's after the
  // scene's own, returns at once.
  if (std::exchange(tornDown, true)) return;
  // Animations and timers hold a pointer to this board, so they end before the things they use are
  // taken apart.
  scope.end();
  touchenabled = false;
  ending.begun = ending.swept = true;
  // The counts are read before the holders go, and goalCounters answers with them from then on.
  goals.skullsAtTeardown = {HSobj->getcount(), HSCobj->getcount()};
  HSobj.reset();
  HSCobj.reset();

  // The list is emptied as the loop takes it over, so a later stopEffect finds no name to remove a
  // second time.
  for (const std::string& effect : std::exchange(effects, {})) engine.particles.removeEffect(effect);
  // The gear head's group is not listed, since it lies inside gridDspgrp.
  for (const Node& layer :
       std::initializer_list<Node>{layers.snapshot, layers.glsDspgrp, layers.glsDspgrpb, layers.flashDspgrp,
                                   layers.controlDspgrp, layers.gridDspgrp, layers.bgDspgrp})
    killObj(layer);

  finger = {};
  removal = {};
  while (!refill.spawners.empty()) deleteSpawner();
  callbacks = {};
  art = {};
  soundTable = {};
  hud = nullptr;
  mnu = nullptr;
}

GoalCounters tilemapimagecls::goalCounters() const {
  using HangingSkulls = GoalCounters::HangingSkulls;
  return {.glasscount = goals.glasscount,
          .blockcount = goals.blockcount,
          .gearheadactivated = goals.gearheadactivated,
          .skulldrops = goals.skulldrops,
          .cellCoverCnt = goals.bgcount,
          .crystalSkulls = GoalCounters::CrystalSkulls{.intact = CDobj.getcount(), .placed = CDobj.Crystals},
          .hangingSkulls = tornDown ? goals.skullsAtTeardown : HangingSkulls{HSobj->getcount(), HSCobj->getcount()}};
}

void tilemapimagecls::setCallback(BoardEvent event, Callback callback) {
  // Each BoardEvent has one slot, from 0 to 7 for OnAfterGridReset, and registering again replaces
  // the earlier callback. The wrapper drops the detail and tolerates an empty callback.
  callbacks.at(static_cast<std::size_t>(event)) = [callback = std::move(callback)](const EventDetail&) {
    if (callback) callback();
  };
}

void tilemapimagecls::setCallback(BoardEvent event, std::function<void(const EventDetail&)> callback) {
  callbacks.at(static_cast<std::size_t>(event)) = std::move(callback);
}

void tilemapimagecls::raise(BoardEvent event) const {
  // A copy, for the callback may replace itself or destroy the board.
  const auto callback = callbacks.at(static_cast<std::size_t>(event));
  if (callback) callback({});
}

// An animation of nothing, on a node that lasts. Unlike a timer it ends after the animations begun before it.
void tilemapimagecls::afterStep(Duration time, Callback next) {
  ++stepsPending;
  scope.animate(layers.gridDspgrp, {}, time, [this, next = std::move(next)] {
    // The count falls before next runs, so next does not find its own step pending and may begin
    // another.
    --stepsPending;
    next();
  });
}

tilemapimagecls::Seconds tilemapimagecls::seconds() const { return engine.calendarSeconds(); }

void tilemapimagecls::vibrateDevice() const {
  if (vibrate) engine.device.vibrate();
}

CellType tilemapimagecls::cellType(Cell cell) const {
  const std::optional<int> type = tilemaptemplate.at(cell).t;
  return type ? static_cast<CellType>(*type) : CellType::Hole;
}

OccupantPtr tilemapimagecls::makeOccupant(OccupantKind kind, Cell cell) {
  return std::make_shared<Occupant>(kind, cell, layers.gridDspgrp.addGroup().at(shape.position(cell)));
}

// The displaced occupant is marked destroyed and its pull stopped, but its picture is left to the
// caller. The answer is null when the cell was still unfilled.
OccupantPtr tilemapimagecls::seat(const OccupantPtr& occupant) {
  OccupantPtr displaced = std::exchange(tiles[occupant->cell], occupant);
  if (displaced) {
    displaced->destroyed = true;
    stopCascade(*displaced);
  }
  return displaced;
}

void tilemapimagecls::exchangeCells(const OccupantPtr& a, const OccupantPtr& b) {
  std::swap(a->cell, b->cell);
  // The braced list copies both pointers before the loop writes, so a and b may themselves be
  // references into tiles. If a was in column 1 and b in column 2, a->cell is now column 2, and a
  // is stored there.
  for (const OccupantPtr& occupant : {a, b}) {
    tiles[occupant->cell] = occupant;
    occupant->origin.reset();
    occupant->inSpawn = false;
  }
}

std::optional<std::string> tilemapimagecls::startEffect(std::string_view effect, const Group& emitters,
                                                        const Group& particles, Point position) {
  auto name = P.CreateParticle(
      effect,
      {.emtrDspg = emitters, .partDspg = particles, .x = position.x, .y = position.y, .l = true, .startEmtr = true});
  if (name) effects.push_back(*name);
  return name;
}

void tilemapimagecls::stopEffect(const std::optional<std::string>& name) {
  // Only a name still on the list is removed, so stopping an effect twice, or one that never
  // started, does nothing.
  if (name && std::erase(effects, *name) > 0) engine.particles.removeEffect(name);
}

bool killObj(const Node& object) {
  // Existence is noted first, because after the removal the node could no longer tell.
  const bool existed = static_cast<bool>(object);
  object.remove();
  return existed;
}

}  // namespace ossivar::tilemap
