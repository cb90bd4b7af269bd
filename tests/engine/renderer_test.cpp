/*
 * Checks what the renderer puts on screen by painting small pictures into a temporary folder,
 * placing them on a stage and reading pixels back from a captured frame. Studio holds the folder,
 * the rig and the stage's top group, and a test makes a fresh one so that nodes and textures do
 * not carry over. A test paints its files, adds nodes that name them, then calls frame() for
 * pixels, or display().draw() where it follows decoding and texture memory from draw to draw. Draw
 * calls and texture bytes are read right after the frame they belong to.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "engine/fault.h"
#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

using Pixel = Snapshot::Pixel;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, lit{255, 255, 255, 255};
// Also the colour of a part of the stage that nothing covers, so tests use it to say that nothing
// was drawn at a point.
constexpr Pixel dark{0, 0, 0, 255};

// The largest difference in one colour channel, so (255, 0, 0) and (250, 3, 0) are 5 apart. Alpha
// is left out: a transparent black pixel counts as equal to an opaque one.
int distance(Pixel x, Pixel y) { return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)}); }

// Two levels of slack per channel, since a blended value such as 178.5 may round either way.
MATCHER_P(Is, expected, "is about " + testing::PrintToString(expected)) { return distance(arg, expected) <= 2; }

// Both snapshots must have the same size, because the loop counts the pixels of x and reads y at
// the same index.
int greatestDifference(const Snapshot& x, const Snapshot& y) {
  int greatest = 0;
  for (size_t i = 0; i < x.pixels.size(); ++i) greatest = std::max(greatest, distance(x.pixels[i], y.pixels[i]));
  return greatest;
}

/// A stage of 200 by 200 units, whose assets the test paints itself.
struct Studio {
  // The scale is window pixels per stage unit. At 1 the two coincide, so a node's position can be
  // used directly to read a frame; at 1.3 the unit (100, 100) is the pixel (130, 130).
  explicit Studio(double scale = 1)
      : rig({.screen = {{200 * scale, 200 * scale}, {200, 200}}, .assets = assets.path}) {}

  void paint(const char* name, int width, int height, const std::function<Pixel(int x, int y)>& pixelAt) const {
    Snapshot picture{width, height, {}};
    // Pixels go in row by row from the top: with a width of 20, i = 45 is x = 5, y = 2.
    for (int i = 0; i < width * height; ++i) picture.pixels.push_back(pixelAt(i % width, i / width));
    picture.save(assets.path / name);
  }
  void paint(const char* name, int side, Pixel pixel) const {
    paint(name, side, side, [pixel](int, int) { return pixel; });
  }
  Snapshot frame() { return rig.display().capture(); }

  // The order of these members matters. The rig is built from the folder's path and the stage from
  // the rig, and on destruction the rig goes before the folder it reads from.
  playtest::TemporaryFolder assets;
  playtest::Rig rig;
  Group stage = rig.engine.stage.top;
};

TEST(Renderer, BlendsAHalfTransparentPictureInEachMode) {
  Studio studio;
  studio.paint("orange.png", 20, {255, 102, 0, 128});
  studio.stage.addRect({200, 200}).at(100, 100).colored({0.4, 0.4, 0.8});
  // An alpha of 128 is about a half, over a ground of (102, 102, 204). For the red channel Normal
  // gives 127.5 + 51 = 179, Add 128 + 102 = 230, Screen 230 - 128 * 102 / 255 = 179 and Multiply
  // 51 + 51 = 102. DestinationIn uses only the picture's alpha and so halves the ground.
  const std::vector<std::pair<Blend, Pixel>> cases{{Blend::Normal, {179, 102, 102, 255}},
                                                   {Blend::Add, {230, 153, 204, 255}},
                                                   {Blend::Screen, {179, 133, 204, 255}},
                                                   {Blend::Multiply, {102, 71, 102, 255}},
                                                   {Blend::DestinationIn, {51, 51, 102, 255}}};
  const Image image = studio.stage.addImage("orange.png").at(50, 30);
  for (const auto& [blend, expected] : cases) {
    image->blend = blend;
    const Snapshot frame = studio.frame();
    EXPECT_THAT(frame.at(50, 30), Is(expected)) << "blend " << static_cast<int>(blend);
    // The ground away from the picture must stay as it was. DestinationIn would fail here if it
    // reached beyond the picture's own box.
    EXPECT_THAT(frame.at(50, 170), Is(Pixel{102, 102, 204, 255}));
  }
}

TEST(Renderer, NestsTransformsAlphaClipsAndMasks) {
  Studio studio;
  // The quarter turn points the bar down and the scale doubles it, so its 20 by 6 units cover x 44
  // to 56 and y 10 to 50. The point (70, 10) would be on the bar if the turn were lost. Alpha
  // multiplies down the tree: 0.5 * 0.5 * 255 is 64.
  const Group turned = studio.stage.addGroup().at(50, 10).rotated(90).scaled(2).withAlpha(0.5);
  turned.addRect({20, 6}).anchored(0, 0.5).withAlpha(0.5);

  const Group clipped = studio.stage.addGroup().at(150, 30);
  // The clip is in the group's own units, so on the stage it is x 140 to 160 and y 10 to 30. The
  // red square reaches further on all sides, which is why the points just below and to the left of
  // the clip must be dark.
  clipped->clip = Rect{-10, -20, 10, 0};
  clipped.addRect({60, 60}).colored({1, 0, 0});

  // Both halves of the mask are opaque, so it is their brightness and not their alpha that decides
  // what shows.
  studio.paint("mask.png", 40, 40, [](int, int y) { return y < 20 ? lit : dark; });
  studio.stage.addRect({200, 100}).at(100, 150).colored({0, 0, 1});
  const Group masked = studio.stage.addGroup().at(100, 150);
  masked.addRect({90, 90}).colored({0, 1, 0});
  masked.setMask("mask.png");

  const Snapshot frame = studio.frame();
  EXPECT_THAT(frame.at(50, 45), Is(Pixel{64, 64, 64, 255}));
  EXPECT_THAT(frame.at(70, 10), Is(dark));
  EXPECT_THAT(frame.at(150, 20), Is(red));
  EXPECT_THAT(frame.at(150, 35), Is(dark));
  EXPECT_THAT(frame.at(135, 20), Is(dark));
  EXPECT_THAT(frame.at(100, 140), Is(green));
  EXPECT_THAT(frame.at(100, 160), Is(blue));
  // The green square reaches to x = 145 but the mask only to 120, and what lies outside the mask
  // is hidden too.
  EXPECT_THAT(frame.at(130, 140), Is(blue));
}

TEST(Renderer, ShapesHaveSmoothEdgesStrokesAndNoSeams) {
  Studio studio;
  // The left edge lies at 100.3 - 80 = 20.3 and the stroke runs 4 units to either side of it, from
  // 16.3 to 24.3. Pixel 16 is thus covered by 0.7, which a smooth edge must show as 0.7 of full
  // red. The odd position is what makes that partial cover.
  studio.stage.addRect({160, 160}, 40).at(100.3, 100.3).colored({0, 0, 1, 0.5}).stroked(8, {1, 0, 0});
  const Snapshot frame = studio.frame();
  EXPECT_THAT(frame.at(22, 22), Is(dark));
  EXPECT_THAT(frame.at(20, 100), Is(red));
  EXPECT_NEAR(frame.at(16, 100).r, 0.7 * 255, 3);
  // Walks the fill along its middle row and column, inside the stroke. Parts that overlapped would
  // add up to more than half blue, and a gap between them would be darker.
  for (int along = 26; along < 174; ++along)
    for (const Pixel pixel : {frame.at(along, 100), frame.at(100, along)})
      ASSERT_THAT(pixel, Is(Pixel{0, 0, 128, 255})) << along;
}

TEST(Renderer, PlacesATrimmedFrameAndKeepsFrostedGlassInsideIt) {
  Studio studio;
  // The blue half lies right beside the frame in the sheet but does not belong to it, so any blue
  // on screen means that sampling went over the frame's edge.
  studio.paint("sheet.png", 80, 40, [](int x, int) { return x < 40 ? blue : x < 60 ? red : green; });
  // The 40 by 40 frame is what is left of a 100 by 100 picture, 60 from its left and 0 from its
  // top. Centred at (100, 100), the whole picture starts at (50, 50), so the frame covers x 110 to
  // 150 and y 50 to 90, red up to x = 130 and green after it.
  const SpriteSet set("sheet.png", {{{40, 0, 40, 40, SheetFrame::Trim{60, 0, 100, 100}}}, 80, 40}, {{"a", {1}, 0ms}});
  const Sprite sprite = studio.stage.addSprite(set, "a").at(100, 100);
  const Snapshot plain = studio.frame();
  EXPECT_THAT(plain.at(128, 52), Is(red));
  EXPECT_THAT(plain.at(148, 88), Is(green));
  EXPECT_THAT(plain.at(108, 70), Is(dark));
  EXPECT_THAT(plain.at(128, 92), Is(dark));

  sprite.withEffect(Effect::FrostedGlass, 0);
  EXPECT_LE(greatestDifference(plain, studio.frame()), 2);
  sprite->effectValue = 10;
  const Snapshot frosted = studio.frame();
  // The point is in the red half, 2 units from the green one, so green here proves that the effect
  // really displaces pixels. Without it the search for blue below would prove little.
  EXPECT_GT(frosted.at(128, 70).g, 30);
  for (const Pixel pixel : frosted.pixels) ASSERT_LE(pixel.b, 2);
}

TEST(Renderer, FiltersAndFills) {
  Studio studio;
  studio.paint("red.png", 200, red);
  const Image image = studio.stage.addImage("red.png").at(100, 100).withEffect(Effect::Desaturate);
  // Red weighs 0.299 in the brightness, and 0.299 * 255 is 76.
  EXPECT_THAT(studio.frame().at(100, 100), Is(Pixel{76, 76, 76, 255}));
  image->effect = Effect::Vignette;
  EXPECT_THAT(studio.frame().at(100, 100), Is(red));
  EXPECT_LT(studio.frame().at(2, 197).r, 100);
  image.remove();

  const Shape disc = studio.stage.addCircle(90).at(100, 100).withEffect(Effect::Sunbeams);
  const Snapshot star = studio.frame();
  EXPECT_GT(star.at(100, 100).b, 220);
  // Both points are about 50 units from the centre, but the second is some 22 degrees further
  // round, so the difference comes from the angle and not from the distance.
  EXPECT_GT(star.at(150, 100).r, star.at(146, 119).r + 60) << "a ray, and the gap beside it";
  EXPECT_GT(star.at(160, 100).r, star.at(160, 100).b + 30) << "golden";
  // The offset (65, 65) is 92 units from the centre, just outside the radius of 90, though still
  // inside the square around the disc.
  EXPECT_THAT(star.at(165, 165), Is(dark));

  disc.withEffect(Effect::LensHalo, 1);
  const Snapshot halo = studio.frame();
  EXPECT_THAT(halo.at(100, 100), Is(dark));
  EXPECT_GT(halo.at(178, 100).g, 100);
  EXPECT_THAT(halo.at(165, 165), Is(dark));
  disc->effectValue = 2;
  EXPECT_GT(greatestDifference(halo, studio.frame()), 30);
}

TEST(Renderer, TakesDoubleResolutionPicturesFromTheThresholdOn) {
  // The two scales lie just below and exactly on the threshold, so 1.3 itself already takes the
  // larger picture.
  for (const auto& [scale, expected] : {std::pair{1.29, red}, std::pair{1.3, green}}) {
    Studio studio(scale);
    studio.paint("twin.png", 20, red);
    studio.paint("twin@2x.png", 40, green);
    studio.paint("single.png", 20, blue);
    studio.stage.addImage("twin.png").at(10, 10);
    studio.stage.addImage("single.png").at(100, 100);
    const Snapshot frame = studio.frame();
    EXPECT_THAT(frame.at(24, 24), Is(expected));
    // The picture covers 20 units whichever file is used, which at 1.3 ends at pixel 26. Were the
    // larger file's 40 pixels taken for units, it would end at 39 and this point would be green.
    EXPECT_THAT(frame.at(28, 28), Is(dark));
    EXPECT_THAT(frame.at(130, 130), Is(blue));
  }
}

TEST(Renderer, AnEnlargedSpriteComesFromItsCloseUp) {
  Studio studio;
  studio.paint("sheet.png", 20, red);
  studio.paint("close.png", 40, green);
  const SpriteSet set("sheet.png", {{{0, 0, 20, 20, std::nullopt, "close.png"}}, 20, 20}, {{"a", {1}, 0ms}});
  studio.stage.addSprite(set, "a").at(20, 20);
  // Three times 20 units needs more pixels than the sheet has, and the differing colours tell
  // which file was used.
  studio.stage.addSprite(set, "a").at(100, 100).scaled(3);
  const Snapshot frame = studio.frame();
  EXPECT_THAT(frame.at(20, 20), Is(red));
  EXPECT_THAT(frame.at(100, 100), Is(green));
}

TEST(Renderer, AFinePatternDrawnSmallTurnsEvenGrey) {
  Studio studio;
  // Stripes one pixel wide, drawn at 0.37, put almost three of them into a screen pixel. Taking
  // single samples would give bands of black and white; an average gives 127.5.
  studio.paint("stripes.png", 256, 256, [](int x, int) { return x % 2 ? lit : dark; });
  studio.stage.addImage("stripes.png").at(100.3, 100).scaled(0.37);
  const Snapshot frame = studio.frame();
  for (int x = 60; x < 140; ++x) ASSERT_NEAR(frame.at(x, 100).r, 128, 4) << x;
}

TEST(Renderer, LeavesOutAPicturesEmptyMarginButNotItsSoftEdge) {
  Studio studio;
  const auto isInk = [](int x, int y) { return x >= 37 && x < 50 && y >= 7 && y < 41; };
  studio.paint("mark.png", 64, 64, [&](int x, int y) { return isInk(x, y) ? lit : Pixel{}; });
  // An alpha of 1 can hardly be seen but is not empty, so this twin keeps its margin and serves as
  // the reference for the picture whose margin may be left out.
  studio.paint("uncut.png", 64, 64, [&](int x, int y) { return isInk(x, y) ? lit : Pixel{0, 0, 0, 1}; });
  for (const double scale : {3.0, -1.0, 0.3, 0.14}) {
    const auto frameOf = [&](const char* file) {
      const Image image = studio.stage.addImage(file).at(100.3, 100.3).scaled(scale);
      image->rotation = 20;
      Snapshot frame = studio.frame();
      image.remove();
      return frame;
    };
    EXPECT_LE(greatestDifference(frameOf("mark.png"), frameOf("uncut.png")), 2) << "at scale " << scale;
  }

  // The picture spans x -54 to 10, and its ink, columns 37 to 49, ends at -4. Its box is on
  // screen, but nothing of it can be seen, so it must cost no draw.
  studio.stage.addImage("mark.png").at(-22, 100);  // only its empty right margin is on screen
  studio.frame();
  EXPECT_EQ(studio.rig.display().drawCalls(), 0);
}

TEST(Renderer, TintsEachChannelOfAnUprightPicture) {
  Studio studio;
  studio.paint("white.png", 200, lit);
  studio.stage.addImage("white.png").at(100, 100).colored({0.2, 0.4, 0.8}).withAlpha(0.5);
  EXPECT_THAT(studio.frame().at(100, 100), Is(Pixel{26, 51, 102, 255}));
}

TEST(Renderer, BatchesSpecksAndSkipsWhatCannotBeSeen) {
  Studio studio;
  studio.paint("dot.png", 8, {100, 0, 0, 255});
  studio.paint("unseen.png", 100, blue);
  studio.stage.addCircle(30).at(100, 100);
  // Covers the whole stage and so hides the circle beneath it.
  studio.stage.addRect({200, 200}).at(100, 100).colored(black);
  studio.stage.addImage("unseen.png").at(-60, 100);
  const Batch batch = studio.stage.addBatch();
  // The specks lie on top of each other. Anchored at the lower end and turned by 90 degrees, they
  // reach from x = 100 to 140. The last two decide the colour: 98 is Normal and sets red to 100,
  // 99 is Add and makes it 200.
  for (int i = 0; i < 100; ++i)
    batch.specks().push_back({.image = &studio.rig.engine.assets.get("dot.png"),
                              .position = {100, 100},
                              .size = {8, 40},
                              .anchorY = 1,
                              .rotation = 90,
                              .blend = i % 2 ? Blend::Add : Blend::Normal});
  const Snapshot frame = studio.frame();
  EXPECT_THAT(frame.at(135, 100), Is(Pixel{200, 0, 0, 255}));
  EXPECT_THAT(frame.at(95, 100), Is(dark));
  EXPECT_EQ(studio.rig.display().drawCalls(), 2);
  // Only the 8 by 8 dot has a texture; the picture beyond the left edge was never given one.
  EXPECT_EQ(studio.rig.display().textureBytes(), 8 * 8 * 4);

  batch.remove();
  studio.rig.wait(40s);
  studio.frame();
  studio.frame();
  EXPECT_EQ(studio.rig.display().textureBytes(), 0);
}

TEST(Renderer, GathersPicturesIntoOneDrawOnlyWhereTheirOrderCannotShow) {
  struct Case {
    Blend blend;
    double spacing;
    int draws;
    Pixel last;
  };
  Studio studio;
  studio.paint("red.png", 20, red);
  studio.paint("green.png", 20, green);
  constexpr Pixel yellow{255, 255, 0, 255};
  // Red, green, red take two draws if both reds can go together. With 30 units between pictures 20
  // wide nothing overlaps, so the order cannot show. Stacked with Normal, the last red must cover
  // the green, which takes three draws. Add and Screen give the same yellow in either order.
  for (const auto& [blend, spacing, draws, last] :
       {Case{Blend::Normal, 30, 2, red}, Case{Blend::Normal, 0, 3, red}, Case{Blend::Add, 0, 2, yellow},
        Case{Blend::Screen, 0, 2, yellow}}) {
    const Group row = studio.stage.addGroup().at(50, 50);
    for (int k = 0; k < 3; ++k) row.addImage(k == 1 ? "green.png" : "red.png").at(k * spacing, 0).blended(blend);
    EXPECT_THAT(studio.frame().at(50 + 2 * static_cast<int>(spacing), 50), Is(last));
    EXPECT_EQ(studio.rig.display().drawCalls(), draws);
    row.remove();
  }
}

TEST(Renderer, DropsPicturesThatAreOffShowToMakeRoomButNeverThoseOnShowWithinABudgetForTheWindow) {
  constexpr int side = 1600;
  constexpr std::size_t each = std::size_t{4} * side * side;
  // A small window keeps two pictures that are off show beside a new one; one of 1600 pixels square keeps them all.
  for (const auto& [scale, keptAtLast] : {std::pair{1.0, 3}, std::pair{8.0, 5}}) {
    Studio studio(scale);
    studio.paint("0.png", side, red);
    std::vector<Image> images;
    const auto bytesWithAnother = [&] {
      // Removed images stay in the vector, so the number keeps growing and the fifth call makes a
      // new file, 5.png, instead of meeting a texture that is already there.
      const std::string file = std::to_string(images.size() + 1) + ".png";
      copy_file(studio.assets.path / "0.png", studio.assets.path / file);
      images.push_back(studio.stage.addImage(file));
      studio.rig.step();
      studio.frame();
      return studio.rig.display().textureBytes();
    };
    // On show at once, four pictures exceed what the small window's budget holds, and still none
    // may be dropped.
    for (std::size_t count = 1; count <= 4; ++count) EXPECT_EQ(bytesWithAnother(), count * each);

    for (const Image& image : images) image.remove();
    studio.rig.step();
    studio.frame();
    EXPECT_EQ(bytesWithAnother(), keptAtLast * each) << "at scale " << scale;
  }
}

/// Draws without stepping, as long as the decoding takes, until the textures hold that many bytes.
std::size_t drawUntil(Studio& studio, std::size_t bytes) {
  // The limit on frames ends the wait if the pixels never come. The caller compares the returned
  // count exactly, so both a missing picture and one too many show up.
  for (int frame = 0; frame < 10000 && studio.rig.display().textureBytes() < bytes; ++frame) {
    studio.rig.display().draw();
    std::this_thread::yield();
  }
  return studio.rig.display().textureBytes();
}

TEST(Renderer, DecodesPicturesNamedAheadOneByOneAsNamed) {
  Studio studio;
  // Named from the last address to the first, so that an order by address would show.
  std::vector<std::pair<const Asset*, int>> named;
  for (const int side : {10, 20, 30, 40}) {
    const std::string file = std::to_string(side) + ".png";
    studio.paint(file.c_str(), side, red);
    named.emplace_back(&studio.rig.engine.assets.get(file), side);
  }
  std::ranges::sort(named, std::greater{}, &std::pair<const Asset*, int>::first);
  const Group ahead = studio.stage.addGroup();
  for (const auto& [asset, side] : named) ahead.prefetch(asset->name);
  std::size_t expected = 0;
  for (const auto& [asset, side] : named) {
    // The sides differ, so the running total tells which picture has arrived: 10 gives 400 bytes,
    // 20 gives 1600, 30 gives 3600 and 40 gives 6400. A picture out of turn makes the total miss
    // the expected sum.
    expected += std::size_t{4} * side * side;
    EXPECT_EQ(drawUntil(studio, expected), expected) << asset->name;
  }
}

TEST(Renderer, MakesRoomForAPictureNamedAheadAsItsDecodingStarts) {
  // Three large pictures fill the small window's budget. Once they are off show, naming a fourth drops one of them
  // before the fourth one's pixels are there beside them.
  Studio studio;
  constexpr int side = 1600;
  constexpr std::size_t each = std::size_t{4} * side * side;
  studio.paint("1.png", side, red);
  for (const char* file : {"2.png", "3.png", "4.png"})
    copy_file(studio.assets.path / "1.png", studio.assets.path / file);
  std::vector<Image> shown;
  for (const char* file : {"1.png", "2.png", "3.png"}) shown.push_back(studio.stage.addImage(file));
  studio.rig.step();
  studio.frame();
  for (const Image& image : shown) image.remove();
  studio.rig.step();
  studio.frame();

  studio.stage.addGroup().prefetch("4.png");
  studio.rig.step();
  studio.rig.display().draw();
  // Of the three old pictures one is gone and the fourth has no pixels yet. Three here would mean
  // that room is made only later, with four in memory for a moment.
  EXPECT_EQ(studio.rig.display().textureBytes(), 2 * each);
  EXPECT_EQ(drawUntil(studio, 3 * each), 3 * each);
}

/// A scene of one picture, which also says that it is about to show another.
struct PictureScene : Scene {
  PictureScene(Engine& engine, const char* shown, const char* coming) : Scene(engine) {
    view.addImage(shown, {200, 200}).at(100, 100);
    view.prefetch(coming);
  }
};

TEST(Renderer, HasAnArrivingScenesPicturesReadyBeforeItShows) {
  Studio studio;
  studio.paint("old.png", 20, blue);
  studio.paint("shown.png", 20, green);
  studio.paint("coming.png", 30, red);
  Engine& engine = studio.rig.engine;
  // Names the same picture as shown and as coming, so the count taken before the change holds a
  // single texture.
  engine.scenes.add("old", [&](const auto&) { return std::make_unique<PictureScene>(engine, "old.png", "old.png"); });
  engine.scenes.add("new",
                    [&](const auto&) { return std::make_unique<PictureScene>(engine, "shown.png", "coming.png"); });
  engine.scenes.gotoScene("old", SceneEffect::Fade, 0ms);
  studio.rig.step();
  EXPECT_THAT(studio.frame().at(100, 100), Is(blue));
  const std::size_t before = studio.rig.display().textureBytes();

  engine.scenes.gotoScene("new", SceneEffect::Fade, 1000ms);
  studio.rig.step();
  // The checks below mean something only while the new scene is fully transparent, hence a stop
  // here if it is not.
  ASSERT_EQ(engine.scenes.current()->view->alpha, 0);
  constexpr std::size_t ready = (20 * 20 + 30 * 30) * 4;
  // Without stepping, so that the new scene stays transparent however long the decoding takes.
  for (int frame = 0; frame < 10000 && studio.rig.display().textureBytes() < before + ready; ++frame) {
    studio.rig.display().draw();
    std::this_thread::yield();
  }
  EXPECT_EQ(studio.rig.display().textureBytes(), before + ready);
  EXPECT_THAT(studio.frame().at(100, 100), Is(blue));

  studio.rig.wait(1000ms);
  EXPECT_THAT(studio.frame().at(100, 100), Is(green));
}

TEST(Renderer, AnUndecodablePictureIsOneFaultThatNamesIt) {
  Studio studio;
  std::ofstream(studio.assets.path / "broken.png") << "no picture";
  studio.stage.addImage("broken.png", {50, 50}).at(100, 100);
  studio.stage.addRect({10, 10}).at(100, 100);
  EXPECT_THAT([&] { studio.frame(); }, ThrowsMessage<Fault>(HasSubstr("broken.png")));
  // The first frame reported the fault; this one must neither throw again nor lose the rest of the
  // stage.
  EXPECT_THAT(studio.frame().at(100, 100), Is(lit));
}

TEST(Renderer, TextIsCentredWithAnEvenRimAndItsCacheIsBounded) {
  Studio studio;
  const Text text = studio.stage.addText("H", {.size = 100, .color = {0, 1, 0}, .outline = {1, 0, 0}}).at(100, 100);
  const Snapshot frame = studio.frame();
  const auto extentOf = [&](Pixel colour) {
    std::optional<Rect> extent;
    for (int i = 0; i < 200 * 200; ++i) {
      // The optional lets the first matching pixel start the extent. Starting from an empty Rect
      // would stretch it to the origin.
      const Rect pixel = Rect::centred({1, 1}, {i % 200, i / 200});
      if (distance(frame.pixels[i], colour) < 128) extent = extent.value_or(pixel).joined(pixel);
    }
    return extent.value_or(Rect{});
  };
  const Rect face = extentOf(green), rim = extentOf(red);
  EXPECT_LT((face.centre() - Point{100, 100}).length(), 4);
  for (const double width :
       {face.left - rim.left, face.top - rim.top, rim.right - face.right, rim.bottom - face.bottom})
    EXPECT_NEAR(width, 6, 1.5);

  text.setScale(2.5);
  // Four texts at four scales make 16 different renderings, and the limit of 12 MiB must hold
  // after them. Going back to the first text then has to give the first frame again, whether or
  // not it was still cached.
  for (const char* letters : {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm", "nopqrstuvwxyz"})
    for (const double scale : {2.5, 2.1, 1.8, 1.5}) {
      text.scaled(scale).setText(letters);
      studio.rig.display().draw();
    }
  EXPECT_LE(studio.rig.display().textureBytes(), 12 << 20);
  text.scaled(1).setText("H");
  EXPECT_LE(greatestDifference(frame, studio.frame()), 2);
}

TEST(RenderedCanvas, ShowsStampsFromTheRefreshOnAndFadesToNothing) {
  Studio studio;
  const Canvas canvas = studio.stage.addCanvas({1800, 2850}).at(30, 40);
  // Stamps are placed from the canvas's own position: (30, 40) + (20, 10) is the point (50, 50)
  // read below. Until refresh() the stamp is neither visible nor drawn.
  canvas.stamp({.centre = {20, 10}, .radius = 10, .effect = Effect::None});
  EXPECT_THAT(studio.frame().at(50, 50), Is(dark));
  EXPECT_EQ(studio.rig.display().drawCalls(), 0);

  canvas.refresh(0.9);
  EXPECT_THAT(studio.frame().at(50, 50), Is(Pixel{230, 230, 230, 255}));
  // The texture has the size of the window, not of the far larger canvas.
  EXPECT_EQ(studio.rig.display().textureBytes(), 200 * 200 * 4);
  canvas.moveBy({0, 50});
  EXPECT_THAT(studio.frame().at(50, 100), Is(Pixel{230, 230, 230, 255}));

  // Newer stamps on either side keep the picture in use while the first one dies.
  for (int fade = 0; fade < 130; ++fade) {
    for (const int side : {-1, 1}) canvas.stamp({.centre = {20 + 40 * side, 10}, .radius = 5, .effect = Effect::None});
    canvas.refresh(0.95);
    studio.rig.display().draw();
  }
  // An exact comparison, because a fade can get stuck on a faint trace: 9 * 0.95 is 8.55, which
  // rounds back to 9. After 130 fades less than a third of one level should be left.
  EXPECT_EQ(studio.frame().at(50, 100), dark);

  // A factor of 0 clears the canvas at once, including the newer stamp at (10, 100), and its
  // texture is given back.
  canvas.refresh(0);
  EXPECT_EQ(studio.frame().at(10, 100), dark);
  EXPECT_EQ(studio.rig.display().textureBytes(), 0);
}

TEST(RenderedCanvas, LooksTheSameWhetherOrNotTheStepsBeforeWereDrawn) {
  const auto lastFrame = [](int drawnEvery) {
    Studio studio;
    // The runs can be compared only because a fresh rig repeats the same random numbers.
    Random& random = studio.rig.engine.random;
    const Canvas canvas = studio.stage.addCanvas({1800, 2850});
    for (int fade = 1; fade <= 40; ++fade) {
      for (int i = 0; i < 20; ++i)
        canvas.stamp({.centre = {20 + 4 * fade + random.between(-9, 9), random.between(80, 120)},
                      .radius = 25,
                      .blend = i % 2 ? Blend::Screen : Blend::Normal});
      canvas.refresh(0.9);
      // With 1000 this is not reached in 40 fades, so the closing frame() has to catch up on the
      // whole history in one go.
      if (fade % drawnEvery == 0) studio.rig.display().draw();
    }
    return studio.frame();
  };
  const Snapshot undrawn = lastFrame(1000);
  // Makes sure that there is a picture to compare, since two blank frames would agree as well.
  EXPECT_GT(undrawn.at(180, 100).r, 150);
  EXPECT_LE(greatestDifference(undrawn, lastFrame(1)), 12);
  EXPECT_LE(greatestDifference(undrawn, lastFrame(7)), 12);
}

}  // namespace
}  // namespace ossivar
