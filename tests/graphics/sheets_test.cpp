/*
 * Checks the sprite sheet descriptors against a written list of required frames and against the
 * image files themselves. promises() builds that list with sized() and numbered(); the tests fetch
 * each sheet by its module name and compare frames, sizes and positions, with pngSize() supplying
 * the true size of an image. The last tests cover frame lookup and the sprite sets built from a
 * descriptor.
 */
#include "graphics/sheets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "engine/fault.h"

namespace ossivar {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using Size = std::pair<int, int>;
using FrameSizes = std::map<std::string, Size>;

// The build must define this macro as the path of the folder that holds sprites.
const std::filesystem::path assets = OSSIVAR_TEST_ASSETS;
// Width and height in descriptor units. Both come to 225 by 300 pixels at double resolution: 105 *
// 15 / 7 and 90 * 5 / 2 are each 225.
constexpr Size large{105, 140}, small{90, 120};

/// What the game relies on of a sheet, however it is drawn.
struct Promise {
  std::string name;
  // Kept as a fraction of whole numbers, such as 15 over 7, so that sizes can be compared without
  // rounding.
  int pixels, units;  ///< The factor of its double-resolution image.
  FrameSizes frames;
};

// Gives each blank-separated name the size of its group. A name that appears twice keeps the later
// size, and the map leaves the names sorted by bytes, which the numbering test depends on.
FrameSizes sized(std::initializer_list<std::pair<Size, std::string>> groups) {
  FrameSizes frames;
  for (const auto& [size, names] : groups) {
    std::istringstream words(names);
    for (std::string name; words >> name;) frames[name] = size;
  }
  return frames;
}

// The blanks at both ends let the result be joined straight to other names: ("star", 1, 2, "r")
// gives " star1r star2r ". If first is above last, a single blank comes back.
std::string numbered(const std::string& stem, int first, int last, const std::string& ending = "") {
  std::string names = " ";
  for (int k = first; k <= last; ++k) names.append(stem).append(std::to_string(k)).append(ending).append(" ");
  return names;
}

std::vector<Promise> promises() {
  const std::string tile =
      "flamea flameb flamec skull skullchained skullface1 skullface2 skullface3a skullface3b "
      "skullface3c";
  const std::string art =
      "blacktile bluetile bottom bottomleft bottomleft2 bottomright bottomright2 bottomtip castleknocker chain1 chain2 "
      "chain3 flameblocker flameblockerb flameblockerc glass glass1 glass2 glass3 glass4 happy jokerwm lavaflow left "
      "leftright lefttip metalcell middel2 middle ossivar1 ossivar2 portalwindow reaper right righttip sad steelrevit "
      "top topbottom topleft2 topright2 toptip upleft upright woodcrest wooddoor yellowtile";
  const std::string hands =
      "skeletonhand skeletonhand2 skeletonhand3 skeletonhandg skeletonhandl skeletonhandl2 "
      "skeletonhandl3 skeletonhandlg";
  const std::string tokens = numbered("star", 1, 3) + numbered("star", 1, 3, "r") + numbered("token", 1, 5) +
                             numbered("token", 1, 5, "r") + "token1c";
  std::vector<Promise> all = {
      {"joker", 15, 7, sized({{large, tile + " powera"}})},
      {"skull3", 15, 7, sized({{large, tile + " powera"}})},
      {"crossbones", 15, 7, sized({{large, tile}})},
      {"lava", 5, 2, sized({{small, "crystal crystal2" + numbered("lava", 1, 19) + numbered("lavabal", 1, 5)}})},
      {"spawnskull", 15, 7, sized({{large, "spawnskull" + numbered("spawnskull", 2, 10)}})},
      {"reaper", 5, 2, sized({{small, "flamea flameb flamec flamed skull"}})},
      {"ossivar", 15, 7, sized({{large, art}, {{70, 35}, hands}, {{119, 154}, "steelplate"}})},
      {"ossivar0", 5, 2,
       sized(
           {{small, numbered("glass", 1, 4)}, {{240, 240}, "lavaball lavaball2 lavaball3" + numbered("smoke", 1, 4)}})},
      {"ossivar1", 15, 7,
       sized({{{105, 105}, "star" + numbered("prog", 0, 36)},
              {{205, 102}, "levelbezel"},
              {{210, 214}, "scorebezel"},
              {{88, 97}, "thumbsup thumbsdown"}})},
      {"crystalskull", 5, 2,
       sized({{small, "ossivar1 skull1a skull1b skull1c skull1d" + numbered("skull", 1, 12)}, {{95, 120}, "skull3"}})},
      {"centers", 5, 2, sized({{{120, 120}, "center" + numbered("center", 1, 4)}})},
      {"token", 5, 2, sized({{{60, 60}, tokens}})},
      {"wings", 5, 2, sized({{{476, 243}, numbered("wing", 1, 4)}})},
      {"smoke", 5, 2, sized({{{132, 106}, "smokea smokeb smokec smoked smokee smokef smokeg smokeh smokei smokej"}})},
  };
  // 3 is left out because it stands above with one more frame. 24 is in neither list, and the
  // lookup test expects that sheet to be missing.
  for (const int k : {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 26})
    all.push_back({"skull" + std::to_string(k), 15, 7, sized({{large, tile}})});
  for (const int k : {10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
    all.push_back({"skull" + std::to_string(k), 5, 2, sized({{small, tile}})});
  return all;
}

// Takes the size from the PNG header, where width fills bytes 16 to 19 and height 20 to 23,
// highest byte first. Only the lower two of each are read, which is enough up to 65535: bytes 4
// and 0 make 1024.
Size pngSize(const std::string& name) {
  std::array<unsigned char, 24> header{};
  // A file that cannot be opened leaves the header zero, so the size comes out as 0 by 0 and no
  // error is raised here.
  std::ifstream(assets / "sprites" / name, std::ios::binary)
      .read(reinterpret_cast<char*>(header.data()), header.size());
  return {header[18] << 8 | header[19], header[22] << 8 | header[23]};
}

class SheetsTest : public testing::Test {
 protected:
  Sheets sheets{assets};
};

TEST_F(SheetsTest, EverySheetHasItsFramesAtTheirSizesNumberedInByteOrder) {
  for (const Promise& promise : promises()) {
    SCOPED_TRACE(promise.name);
    const SheetInfo& info = sheets.get("sprites." + promise.name);
    // Has to stop the test on a mismatch, because the loop below indexes the frames by position.
    ASSERT_EQ(info.getSheet().frames.size(), promise.frames.size());
    int number = 0;
    for (const auto& [name, size] : promise.frames) {
      const SheetFrame& frame = info.getSheet().frames[number];
      // The vector counts from 0 and getFrameIndex() from 1, so the number is raised only after
      // the frame has been taken.
      EXPECT_EQ(info.getFrameIndex(name), ++number) << name;
      EXPECT_EQ(Size(frame.logicalWidth(), frame.logicalHeight()), size) << name;
    }
  }
}

TEST_F(SheetsTest, BothImagesMatchTheDescriptorExactly) {
  for (const Promise& promise : promises()) {
    SCOPED_TRACE(promise.name);
    const SheetOptions& sheet = sheets.get("sprites." + promise.name).getSheet();
    EXPECT_EQ(pngSize(promise.name + ".png"), Size(sheet.sheetContentWidth, sheet.sheetContentHeight));
    const auto [width, height] = pngSize(promise.name + "@2x.png");
    // Multiplying crosswise avoids a division: at 15 over 7, a descriptor width of 700 needs an
    // image 1500 wide, as 1500 * 7 = 700 * 15.
    EXPECT_EQ(width * promise.units, sheet.sheetContentWidth * promise.pixels);
    EXPECT_EQ(height * promise.units, sheet.sheetContentHeight * promise.pixels);
    EXPECT_EQ(Size(width % 20, height % 20), Size(0, 0));
  }
}

TEST_F(SheetsTest, ACloseUpHoldsItsFramesStoredPixelsAtDoubleResolution) {
  const SheetInfo& art = sheets.get("sprites.ossivar");
  // The index counts from 1, hence the subtraction. A missing name yields 0 - 1, which at()
  // rejects by throwing.
  const SheetFrame& happy = art.getSheet().frames.at(art.getFrameIndex("happy").value_or(0) - 1);
  EXPECT_EQ(happy.closeUp, "sprites/ossivar-happy.png");
  // Uses the stored rectangle and not the logical size, so trimmed borders are not part of the
  // close-up.
  EXPECT_EQ(pngSize("ossivar-happy.png"), Size(happy.width * 15 / 7, happy.height * 15 / 7));
}

TEST_F(SheetsTest, RectanglesKeepTheirDistanceAndLieInsideImageAndBox) {
  for (const Promise& promise : promises()) {
    SCOPED_TRACE(promise.name);
    const SheetOptions& sheet = sheets.get("sprites." + promise.name).getSheet();
    // 15 pixels of the double-resolution image in descriptor units: 15 * 7 / 15 = 7, or 15 * 2 / 5
    // = 6.
    const int gap = 15 * promise.units / promise.pixels;
    // True when a ends at least one gap to the left of b or above it. Two rectangles are far
    // enough apart if this holds in either order.
    const auto before = [gap](const SheetFrame& a, const SheetFrame& b) {
      return a.x + a.width + gap <= b.x || a.y + a.height + gap <= b.y;
    };
    for (const SheetFrame& frame : sheet.frames) {
      // The gap is required at the left and top edges only; at the right and bottom a frame may
      // touch the border.
      EXPECT_TRUE(frame.x >= gap && frame.width >= 1 && frame.x + frame.width <= sheet.sheetContentWidth);
      EXPECT_TRUE(frame.y >= gap && frame.height >= 1 && frame.y + frame.height <= sheet.sheetContentHeight);
      // Keeps corners on whole pixels at double resolution: at 15 over 7, x = 14 becomes 30, while
      // x = 15 would fall between two pixels.
      EXPECT_EQ(Size(frame.x % promise.units, frame.y % promise.units), Size(0, 0));
      const auto trim = frame.trim.value_or(SheetFrame::Trim{});
      EXPECT_TRUE(trim.sourceX >= 0 && trim.sourceX + frame.width <= frame.logicalWidth());
      EXPECT_TRUE(trim.sourceY >= 0 && trim.sourceY + frame.height <= frame.logicalHeight());
      // A frame also meets itself here, and several names may share one rectangle, so equal
      // corners are let through.
      for (const SheetFrame& other : sheet.frames)
        EXPECT_TRUE((frame.x == other.x && frame.y == other.y) || before(frame, other) || before(other, frame));
    }
  }
}

TEST_F(SheetsTest, LookupsAreExactAndStayWithinOneSharedDescriptor) {
  const SheetInfo& art = sheets.get("sprites.ossivar");
  // In byte order glass1 to glass4 come first, which makes lavaball the fifth.
  EXPECT_EQ(sheets.get("sprites.ossivar0").getFrameIndex("lavaball"), 5);
  for (const char* name : {"lavaball", "Glass", "glass ", ""}) EXPECT_EQ(art.getFrameIndex(name), std::nullopt) << name;
  // Equal addresses show that a second get() neither reloads nor moves the descriptor, so
  // references stay usable.
  EXPECT_EQ(&sheets.get("sprites.ossivar").getSheet(), &art.getSheet());
  for (const char* module : {"sprites.skull24", "sprites/joker", "joker"}) EXPECT_THROW(sheets.get(module), Fault);
}

TEST_F(SheetsTest, SpriteSetHoldsTheGivenSequencesThenAStillForEveryOtherFrame) {
  const SpriteSet set = sheets.spriteSet(
      "sprites.lava", {{"smoke", {"smoke1"}}, {"lava1", {"lava1", "lava2", "absent", "lava10", "lava1"}, 500ms, 1}});
  EXPECT_EQ(set->image, "sprites/lava.png");
  // The sheet has 26 frames. lava1 has a sequence of its own, so 25 stills follow the two given
  // ones.
  ASSERT_EQ(set->sequences.size(), 2U + 25U);
  // A sequence whose frames are all unknown keeps its place but is empty; in lava1 just the
  // unknown name drops out.
  EXPECT_TRUE(set->sequences[0].frames.empty());
  // By bytes, lava10 to lava19 sort between lava1 and lava2. After crystal and crystal2 that makes
  // lava1 number 3, lava10 number 4 and lava2 number 14.
  EXPECT_THAT(set.find("lava1")->frames, ElementsAre(3, 14, 4, 3));
  EXPECT_EQ(set.find("lava1")->time, 500ms);
  EXPECT_EQ(set.find("lava1")->loopCount, 1);
  EXPECT_THAT(set.find("lava11")->frames, ElementsAre(5));
}

}  // namespace
}  // namespace ossivar
