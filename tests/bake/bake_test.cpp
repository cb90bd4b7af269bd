// Runs the real baker over small art folders.
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "graphics/sheets.h"

namespace ossivar {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Each test writes sources into the art folder, runs the baker as a separate process through
// `bake`, and looks at what it printed or left under assets. `SetUp` gives it two things to bake:
// a sheet drawn from box.svg, and a picture that only includes piece.svg, so rewriting that piece
// changes the picture alone. Art, cache and assets last from one `bake` to the next within a test,
// and `TearDown` removes them so that the next test starts with nothing baked.
class BakeTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder / "art");
    write("pictures.json", R"({"source": "box.svg", "size": [30, 40], "factor": "15/7",
      "sheets": {"boxes": {"frames": {"box9..box10": {}, "twin": {"sameAs": "box9"}}}},
      "images": {"images/plain.jpg": {"source": "plain.svg"}}})");
    write("box.svg", R"(<rect x="14" y="7" width="7" height="14" fill="{{n == 9 ? #f00 : #00f}}"/>)");
    write("plain.svg", "<?include piece.svg?>");
    write("piece.svg", R"(<circle r="9" fill="red"/>)");
  }
  void TearDown() override { fs::remove_all(folder); }

  void write(const std::string& source, const std::string& text) { std::ofstream(folder / "art" / source) << text; }

  /// Returns all that the baker printed.
  std::string bake(const std::string& arguments = "", bool succeeds = true) {
    const std::string command =
        "cd '" + folder.string() + "' && '" OSSIVAR_TEST_BAKE "' --out assets --cache cache >log 2>&1 " + arguments;
    const int status = std::system(command.c_str());
    std::ostringstream log;
    log << std::ifstream(folder / "log").rdbuf();
    EXPECT_EQ(status == 0, succeeds) << log.str();
    return log.str();
  }

  /// As 0xAARRGGBB.
  std::uint32_t pixel(const std::string& image, int x, int y) const {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
        cairo_image_surface_create_from_png((folder / "assets" / image).c_str()), cairo_surface_destroy);
    // An image that cannot be read has no data and gives 0, just as a clear pixel does. Finding a
    // row by the width alone holds for cairo's 32-bit formats, whose rows have no padding.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png.get()));
    return pixels ? pixels[y * cairo_image_surface_get_width(png.get()) + x] : 0;
  }

  // The process number keeps test processes that run at once out of each other's folders.
  const fs::path folder = fs::temp_directory_path() / ("ossivar-bake-" + std::to_string(getpid()));
};

TEST_F(BakeTest, RedoesOnlyWhatChanged) {
  // The sheet makes three of these files and the picture two, which is why a change to the piece
  // copies two below.
  EXPECT_THAT(bake(), HasSubstr("Assets: baked all 2; 5 files copied into the assets folder\n"));
  EXPECT_THAT(bake(), HasSubstr("Assets: all 2 up to date\n"));
  write("piece.svg", R"(<circle r="12" fill="red"/>)");
  EXPECT_THAT(bake(),
              HasSubstr("Assets: baked 1 of 2, the rest were already baked; 2 files copied into the assets folder\n"));
  // The cache still holds this file, so it comes back without any baking. Without the cache, all
  // is baked again, and the result must equal what already stands in assets.
  fs::remove(folder / "assets/sprites/boxes@2x.png");
  EXPECT_THAT(bake(), HasSubstr("Assets: all 2 already baked; 1 file copied into the assets folder\n"));
  fs::remove_all(folder / "cache");
  EXPECT_THAT(bake(), HasSubstr("Assets: baked all 2; no file in the assets folder changed\n"));
}

TEST_F(BakeTest, TrimsFramesStoresTwinsOnceAndPutsThePixelsWhereTheDescriptorSays) {
  bake();
  Sheets sheets(folder / "assets");
  const auto& frames = sheets.get("sprites.boxes").getSheet().frames;
  ASSERT_EQ(frames.size(), 3U);
  // The frames come in the order of their names as text: box10, box9, twin. The twin has the very
  // rectangle of box9.
  EXPECT_EQ(frames[1], frames[2]);
  for (const auto& [frame, colour] : {std::pair(frames[0], 0xff0000ffU), std::pair(frames[1], 0xffff0000U)}) {
    EXPECT_EQ(frame, (SheetFrame{frame.x, frame.y, 7, 14, SheetFrame::Trim{14, 7, 30, 40}}));
    EXPECT_EQ(pixel("sprites/boxes.png", frame.x + 3, frame.y + 7), colour);
    // At 15/7 the 7 by 14 box becomes 15 by 30 pixels, so its last pixel is at 14, 29 and column
    // 15 is already clear. A frame's corner falls on a whole pixel only where its x and y are
    // multiples of 7: 7 becomes 15.
    const int left = frame.x * 15 / 7, top = frame.y * 15 / 7;
    EXPECT_EQ(pixel("sprites/boxes@2x.png", left, top), colour);
    EXPECT_EQ(pixel("sprites/boxes@2x.png", left + 14, top + 29), colour);
    EXPECT_EQ(pixel("sprites/boxes@2x.png", left + 15, top + 29), 0U);
  }
}

TEST_F(BakeTest, ExpandsDirectivesAndExpressions) {
  // Among the rules shown: a remainder is never negative (-1 % 5 is 4), `sin` takes degrees,
  // `pick` counts from 0 and wraps round (4 of three is 'b'), and a branch not taken is not
  // evaluated, so neither 1/0 nor `absent` fails. `rand` gives the same number for the same
  // arguments, and an `a` given to one include does not reach the next.
  const std::pair<const char*, const char*> cases[] = {
      {"{{1 + 2*3 - 8/4/2}} {{-1 % 5}} {{sin(30)}} {{name}} {{width}}", "6 4 0.5 plain 30"},
      {"{{mix(#000, #ff8000, 0.5)}} {{pick(4, 'a', 'b', 'c')}} {{0 && 1/0}} {{1<2 ? 'y' : absent}}", "#804000 b 0 y"},
      {"{{rand(1, 2) == rand(1, 2)}} {{rand(1, 2) == rand(2, 1)}}<!-- {{absent}} -->", "1 0"},
      {R"(<?repeat i="3"?><?if i == 0?>a<?elif i == 1?>b<?else?>c<?end?><?end?>)", "abc"},
      {R"(<?each x,y="1,2 3,4"?>{{index}}:{{x*y}};<?end?>)", "0:2;1:12;"},
      {R"(<?define p?><?default a="1" b="2"?>{{a}}{{b}}<?end?><?include p a="7"?><?include p?>)", "7212"},
  };
  for (const auto& [source, expected] : cases) {
    write("piece.svg", source);
    // The text is held between the root's opening tag and its end, so anything extra that the
    // piece expands to fails the match.
    EXPECT_THAT(bake("--expand plain"), HasSubstr('>' + std::string(expected) + "</svg>"));
  }
}

TEST_F(BakeTest, ABadSourceFailsWithItsName) {
  const std::pair<const char*, const char*> cases[] = {
      {"\n\n<g x='{{absent}}'/>", "piece.svg:3: there is no variable 'absent'"},
      {"<?include lost.svg?>", "piece.svg:1: there is no source 'lost.svg'"},
      {"<?include piece.svg?>", "piece.svg:1: pieces include each other"},
      {"<?if 1?>", "piece.svg:1: <?if?> lacks its <?end?>"},
      {"<g>", "plain.svg"},
  };
  for (const auto& [source, message] : cases) {
    write("piece.svg", source);
    EXPECT_THAT(bake("", false), HasSubstr(message));
  }
  // The piece is still the unclosed "<g>" of the last case, so this succeeds only because the
  // picture is left out.
  bake("--only boxes");
  write("broken.json", R"({"sorce": "box.svg"})");
  EXPECT_THAT(bake("", false), HasSubstr("broken.json: there is no setting 'sorce'"));
}

TEST_F(BakeTest, SynthesisesSoundsAndRefusesBadRecipes) {
  fs::create_directories(folder / "art/sounds");
  // The layer starts at 0.25 s and lasts 0.5 s, so the file lasts 0.75 s. A ring of 440 Hz makes
  // 220 cycles in that half second, and a peak of -6 dB is about 0.5.
  write("sounds/hum.wav.txt", "layer 0.25 0.5 | ring {{2*220}} 99 1 | gain 0,1@0.1,1 | peak -6;");
  bake("hum");
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(
      sf_open((folder / "assets/audio/hum.wav").c_str(), SFM_READ, &info), sf_close);
  ASSERT_TRUE(file);
  std::vector<float> samples(info.frames);
  sf_read_float(file.get(), samples.data(), info.frames);
  int cycles = 0;
  // Counts falls from above zero, one for each cycle; the silence before the layer adds none.
  for (std::size_t k = 1; k < samples.size(); ++k) cycles += samples[k - 1] > 0 && samples[k] <= 0;
  EXPECT_EQ(info.frames, info.samplerate * 3 / 4);
  EXPECT_NEAR(cycles, 220, 1);
  EXPECT_NEAR(std::ranges::max(samples), 0.5, 0.01);
  EXPECT_EQ(samples.back(), 0);

  const std::pair<const char*, const char*> mistakes[] = {{"layer 0 1 | noise 2", "clips"},
                                                          {"layer 0 1", "silent"},
                                                          {"layer 0 1 | ring 440", "no stage"},
                                                          {"layer 0 1 | noise loud", "no number"}};
  for (const auto& [recipe, complaint] : mistakes) {
    write("sounds/hum.wav.txt", recipe);
    EXPECT_THAT(bake("hum", false), testing::AllOf(HasSubstr("hum.wav.txt"), HasSubstr(complaint)));
  }
}

}  // namespace
}  // namespace ossivar
