/*
 * Checks how the game's settings are loaded and saved, and also the screen measures and the
 * answers about Apple devices. A settings test puts something at the file, loads or saves through
 * a Utility, and then compares the file, the alerts shown and the console. What cannot be read is
 * set aside before it is written over, or else saving stops, and a failure is told once until a
 * save succeeds. Replacing fsync lets a test act in the middle of a save, and child processes
 * stand in for other programs and for the plain user. The fixture shares one rig, folder and log
 * among the Utility objects that a test creates.
 */
#include "shell/utility.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/fault.h"
#include "playtest/rig/rig.h"
#include "services/database.h"
#include "shell/config.h"
#include "shell/log.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/immutable.h"

namespace ossivar {
namespace {

/// Hears of each sync that this program asks for, once the disk has what was synced, and where that is: a test acts
/// there as another program could at that moment, or sees that the sync came.
std::function<void(const std::filesystem::path& synced)> afterSync;

}  // namespace
}  // namespace ossivar

/// Each sync that this program asks for, the game's own among them, reaches the system through here; then `afterSync`
/// hears of it.
extern "C" int fsync(int descriptor) {
  // This definition takes the place of the C library's, so the real one is looked up as the next
  // after it; calling fsync by name would come back here without end. The lookup is done once.
  static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  const int answer = system(descriptor);
  if (ossivar::afterSync) {
    // With an error code, a link that cannot be read gives an empty path instead of an exception
    // thrown through a C function.
    std::error_code unnamed;
    // The link under /proc names the file that the descriptor stands for. It is read after the
    // real sync, so the hook runs when the data is already on the disk.
    ossivar::afterSync(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), unnamed));
  }
  return answer;
}

namespace ossivar {
namespace {

using nlohmann::json;

TEST(Display, TheContentAreaFollowsTheShapeOfTheScreen) {
  // Screens taller than 2 by 3 get a width of 800 and wider ones a height of 1200; the other side
  // follows the shape and is rounded up. So 1080 x 1920 gives 800 * 1920 / 1080 = 1422.2, hence
  // 1423, and 1000 x 1100 gives 1200 * 1000 / 1100 = 1090.9, hence 1091.
  const std::vector<std::pair<Size, Size>> cases{{{1080, 1920}, {800, 1423}}, {{768, 1024}, {900, 1200}},
                                                 {{640, 960}, {800, 1200}},   {{1000, 1100}, {1091, 1200}},
                                                 {{400, 880}, {800, 1760}},   {{1920, 1080}, {2134, 1200}}};
  for (const auto& [pixels, content] : cases) EXPECT_EQ(screenFor(pixels).content, content) << pixels.width;
}

TEST(Display, MetricsIncludeTheLetterboxMargins) {
  const ScreenMetrics phone(screenFor({1080, 1920}));
  EXPECT_EQ(Point(phone.screenCentreX, phone.screenCentreY), Point(400, 711.5));

  // The height decides the scale: 600 / 1200 = 0.5, less than 500 / 800. At that scale the 500
  // pixels are 1000 units wide, 200 more than the content, so 100 lie on each side and the screen
  // runs from -100 to 900.
  const ScreenMetrics boxed(Screen{.pixels = {500, 600}, .content = {800, 1200}});
  EXPECT_EQ(Point(boxed.centerX, boxed.centerY), Point(400, 600));
  EXPECT_EQ(Point(boxed.screenLeft, boxed.screenTop), Point(-100, 0));
  EXPECT_EQ(Point(boxed.screenRight, boxed.screenBottom), Point(900, 1200));
  EXPECT_EQ(Size(boxed.screenWidth, boxed.screenHeight), Size(1000, 1200));
  EXPECT_EQ(Size(boxed.deviceW, boxed.deviceH), Size(1000, 1200));
}

// One Utility with a log, on an empty documents folder. Nothing is loaded until a test asks for
// it, so the test can first put a file or an obstacle in place.
class Settings : public testing::Test {
 protected:
  Settings() {
    log.set({.db = logDatabase.get(), .debugCalls = false});
    utility.log = &log;
  }
  // Puts the text where the last run would have left its settings, then loads it as a start of the
  // game does. Loading also writes the record back, so saved() can be asked straight afterwards.
  void launchWith(const std::string& text) {
    writeFile(file, text);
    utility.loadSettings();
  }
  json saved() const { return json::parse(readFile(file)); }
  /// The alerts shown since the last call, each as its title, a colon and its text. Each is answered.
  std::vector<std::string> told() {
    std::vector<std::string> alerts;
    // Ends after ten alerts, so that one which does not close fails the comparison and does not
    // hang the test.
    for (int most = 10; most > 0 && !rig.engine.alerts.pending().empty(); --most) {
      const Alerts::Alert& alert = rig.engine.alerts.pending().front();
      // Copied before the tap, since answering takes the alert off the list that the reference
      // points into.
      alerts.push_back(alert.title + ": " + alert.text);
      rig.tap(rig.findText("OK").bounds().centre());
    }
    return alerts;
  }

  /// What reached the console since the last call.
  std::vector<std::string> printed() { return std::exchange(rig.device.console, {}); }

  // The rig comes first because the members below use its engine and folder. The log follows its
  // database, and so is destroyed before it.
  playtest::Rig rig;
  Utility utility{rig.engine};
  // Another name for the record inside the Utility: a change made here is what the next save
  // writes, and a load shows here at once.
  GameSettings& record = utility.gameSettings;
  const std::filesystem::path file = rig.engine.documents / "settings.json";
  // In memory, so that the log's table works even where a test removes the documents folder or
  // makes it refuse writes.
  std::unique_ptr<Database> logDatabase = Database::open(":memory:");
  Log log{rig.engine};
};

TEST_F(Settings, TheFirstLaunchWritesTheDefaultRecord) {
  utility.loadSettings();

  json stored = saved();
  const json levels = stored["scenes"];
  // Taken out so that the other fields can be compared as a whole; a field too many or too few
  // would fail that.
  stored.erase("scenes");
  EXPECT_EQ(stored, R"({"vibrateOn": true, "soundOn": true, "startup": true, "skulls": 0, "skullsfound": 0,
      "tileshufflers": 500, "lives": 500, "movescontrol": 500, "highScore": 0, "GCActivated": false,
      "timerewinders": 500, "showWelcome": true, "slideIndex": 1, "musicOff": true,
      "hscenes": [{"sceneindex": 1, "scores": [0, 0, 0, 0, 0], "index": 1, "sceneopen": false, "star": 0,
                   "x": -200, "y": 1050}]})"_json);
  ASSERT_EQ(levels.size(), 50);
  // The list in the file counts from 0 and the record from 1, so this is level 10. Which keys a
  // level has depends on the level: this one has a crystal, while level 31 has neither score, pass
  // nor goals.
  EXPECT_EQ(levels[9], R"({"scores": [0, 0, 0, 0, 0], "score": 0, "pass": false, "goals": [false, false, false],
      "star": 0, "sceneopen": false, "x": 143, "y": 2514, "index": 10, "sceneindex": 10, "crystal": false})"_json);
  EXPECT_EQ(levels[30], R"({"scores": [0, 0, 0, 0, 0], "star": 0, "sceneopen": false, "x": 514, "y": 1407,
      "index": 31, "sceneindex": 31})"_json);
  EXPECT_EQ(levels[0]["sceneopen"], true);
  EXPECT_FALSE(levels[0].contains("crystal"));
  // A missing file is a first launch and not damage, so nothing is set aside and no alert shows.
  EXPECT_FALSE(exists(rig.engine.documents / "settings.json.bad"));
  EXPECT_THAT(told(), testing::IsEmpty());
  // Levels run from 1 to 50, and the numbers just outside must throw rather than reach a
  // neighbour.
  EXPECT_THROW(record.scenes[0], Fault);
  EXPECT_THROW(record.scenes[51], Fault);
}

// Lives and shuffles go back to 500 even from -3 and 0, while movescontrol keeps its 7 and
// slideIndex its 51, one past the last level.
TEST_F(Settings, ProgressSurvivesALaunchWhileLivesAndShufflesAreRefilled) {
  record.soundOn = false;
  record.lives = -3;
  record.tileshufflers = 0;
  record.movescontrol = 7;
  record.slideIndex = 51;
  record.scenes[40] = {{9, 8, 7, 0, 0}, 9, true, {true, false, true}, 3, true, 5, 6, 40, 40, true};
  ASSERT_TRUE(utility.saveSettings());
  json expected = saved();
  EXPECT_EQ(expected["scenes"][39]["goals"], json({true, false, true}));
  EXPECT_EQ(expected["scenes"][39]["crystal"], true);
  expected["lives"] = expected["tileshufflers"] = 500;

  // A second Utility on the same folder has none of the first one's memory, so what it knows comes
  // from the file.
  Utility nextRun(rig.engine);
  nextRun.loadSettings();
  EXPECT_EQ(saved(), expected);
  EXPECT_EQ(nextRun.gameSettings.scenes[40].scores, (std::array{9, 8, 7, 0, 0}));
}

TEST_F(Settings, UnsoundFieldsTakeTheirDefaultsAndAllElseIsKept) {
  // The fields are of the right kind but out of range or not whole, which costs just the field and
  // raises no alert. 4.0 is whole and read as 4, while 2.5 becomes the default 500.
  launchWith(R"({"soundOn": false, "slideIndex": 0, "skulls": 1e300, "skullsfound": 4.0, "movescontrol": -2e9,
      "timerewinders": 2.5, "future": {"key": [1]},
      "scenes": [{"star": 4, "scores": [30, 1e12, 10], "pass": true, "note": "mine"}, {}, {"star": 2}]})");

  EXPECT_FALSE(record.soundOn);
  EXPECT_TRUE(record.vibrateOn);
  EXPECT_EQ((std::array{record.slideIndex, record.skullsfound, record.movescontrol, record.timerewinders}),
            (std::array{1, 4, 500, 500}));
  EXPECT_EQ(record.skulls, 0);
  // One score out of range becomes 0 and its neighbours stay; the two missing at the end are
  // filled with 0.
  EXPECT_EQ(record.scenes[1].scores, (std::array{30, 0, 10, 0, 0}));
  EXPECT_TRUE(record.scenes[1].pass);
  EXPECT_EQ(record.scenes[1].star, 0);
  // The empty entry and the levels past the end of the list get the default for their own number,
  // such as the place on the map.
  EXPECT_EQ(record.scenes[2].x, 716);
  EXPECT_EQ(record.scenes[3].star, 2);
  EXPECT_EQ(record.scenes[50].y, 485);
  EXPECT_EQ(record.hscenes[1].x, -200);
  // Keys that the game does not know are written back, at the top and inside a level.
  EXPECT_EQ(saved()["future"], R"({"key": [1]})"_json);
  EXPECT_EQ(saved()["scenes"][0]["note"], "mine");
  EXPECT_THAT(told(), testing::IsEmpty());
}

// A wrong kind, unlike a number out of range, is told to the player, and the old file is kept.
TEST_F(Settings, AFieldOfTheWrongKindAloneTakesItsDefault) {
  // A list with one element of the wrong kind is dropped whole, so the 30 in [30, "x"] is lost
  // too. Two wrong fields are named in one alert.
  const struct {
    std::string stored, wrong;
  } cases[] = {
      {R"({"scenes": [{"pass": "true"}]})", R"(entry 1 of "scenes": "pass" holds text, not true or false)"},
      {R"({"scenes": [{}, {"score": "212"}]})", R"(entry 2 of "scenes": "score" holds text, not a number)"},
      {R"({"scenes": [{"star": "3"}]})", R"(entry 1 of "scenes": "star" holds text, not a number)"},
      {R"({"slideIndex": "2"})", R"("slideIndex" holds text, not a number)"},
      {R"({"soundOn": 0})", R"("soundOn" holds a number, not true or false)"},
      {R"({"skulls": null})", R"("skulls" holds null, not a number)"},
      {R"({"scenes": [{"scores": [30, "x"]}]})",
       R"(entry 1 of "scenes": "scores" holds a list, not a list of numbers)"},
      {R"({"scenes": [{"goals": 1}]})", R"(entry 1 of "scenes": "goals" holds a number, not a list of true or false)"},
      {R"({"scenes": [null]})", R"(entry 1 of "scenes" holds null, not a record)"},
      {R"({"hscenes": 7})", R"("hscenes" holds a number, not a list)"},
      {R"({"soundOn": "yes", "slideIndex": "2"})",
       R"("soundOn" holds text, not true or false; "slideIndex" holds text, not a number)"},
  };
  const std::filesystem::path asideAs = rig.engine.documents / "settings.json.bad";
  for (const auto& each : cases) {
    SCOPED_TRACE(each.stored);
    // Beside the wrong field, a count that is to be kept.
    const std::string stored = R"({"skullsfound": 3, )" + each.stored.substr(1);
    launchWith(stored);
    EXPECT_EQ(readFile(asideAs), stored);
    GameSettings expected;
    // The defaults with the one kept count; comparing the whole record shows that no other field
    // moved.
    expected.skullsfound = 3;
    EXPECT_EQ(saved(), expected.toJson());
    EXPECT_THAT(told(),
                testing::ElementsAre("Part of the progress reset: Part of the saved progress went back to its "
                                     "default: " +
                                     each.wrong + ". All else is kept. The old file is kept as\n" + asideAs.string()));
    EXPECT_THAT(printed(), testing::ElementsAre(testing::HasSubstr("settings.json holds " + each.wrong + ", so th")));
    // Frees the name; otherwise the next case would be kept under another one.
    remove(asideAs);
  }
}

TEST_F(Settings, AnOddFieldCostsNoOtherProgress) {
  GameSettings progress;
  for (int level = 1; level <= 30; ++level) progress.scenes[level].pass = true;
  progress.slideIndex = 31;
  json stored = progress.toJson();
  stored["soundOn"] = "yes";
  launchWith(stored.dump());
  EXPECT_EQ(record.slideIndex, 31);
  EXPECT_TRUE(record.soundOn);
  EXPECT_TRUE(GameSettings(saved()).scenes[30].pass);
  EXPECT_EQ(saved()["soundOn"], true);
  // The copy set aside still holds the odd value that the settings file has lost.
  EXPECT_EQ(json::parse(readFile(rig.engine.documents / "settings.json.bad"))["soundOn"], "yes");
}

TEST_F(Settings, TheTotalOfSkullsKeepsAnyCountItCanHold) {
  // The largest count that can be held is read exactly, and one more counts as unsound and gives
  // 0, not a wrapped number. 4294967296 is 2 to the 32nd, which a 32-bit field would lose, and
  // 3e12 is accepted because it is a whole number.
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  const struct {
    std::string stored;
    std::int64_t read;
  } cases[] = {
      {"1000000001", 1'000'000'001},
      {"4294967296", 4'294'967'296},
      {"9223372036854775807", most},
      {"3e12", 3'000'000'000'000},
      {"9223372036854775808", 0},
      {"9.3e18", 0},
      {"-1", 0},
      {"12.5", 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.stored);
    launchWith(R"({"skulls": )" + each.stored + "}");
    EXPECT_EQ(record.skulls, each.read);
    EXPECT_EQ(saved()["skulls"], each.read);
  }
}

TEST_F(Settings, AnUndecodableFileIsSetAsideAndTheDefaultTakesItsPlace) {
  // Cut short, not an object, not UTF-8, a number too large for a double, nested too deep, or too
  // long. The 101 lists inside the object make 102 levels, and the last text holds a string of 1
  // MiB.
  const std::vector<std::string> texts{
      "",
      R"({"slideIndex": 9, "sce)",
      "[1, 2]",
      "42",
      "{\"a\": \"\xff\"}",
      R"({"a": 1e999})",
      std::string(100'000, '['),
      R"({"slideIndex": 9, "deep": )" + std::string(101, '[') + std::string(101, ']') + "}",
      R"({"slideIndex": 9, "big": ")" + std::string(1 << 20, 'x') + "\"}"};
  // The first damaged file becomes .bad, the second .bad.2, the third .bad.3, so launch 2 is kept
  // as .bad.3.
  const auto setAsideAs = [&](std::size_t launch) {
    return rig.engine.documents / ("settings.json.bad" + (launch == 0 ? "" : fmt::format(".{}", launch + 1)));
  };
  for (std::size_t launch = 0; launch < texts.size(); ++launch) {
    SCOPED_TRACE(texts[launch].substr(0, 30));
    launchWith(texts[launch]);
    EXPECT_EQ(saved(), GameSettings().toJson());
    EXPECT_EQ(readFile(setAsideAs(launch)), texts[launch]);
    EXPECT_THAT(told(), testing::ElementsAre("Progress could not be read: The saved progress was damaged, so the game "
                                             "starts afresh. The old file is kept as\n" +
                                             setAsideAs(launch).string()));
  }
  // Looked at again after the last launch, since a later file could have replaced an earlier one
  // unnoticed.
  for (std::size_t launch = 0; launch < texts.size(); ++launch)
    EXPECT_EQ(readFile(setAsideAs(launch)), texts[launch]) << "overwritten by a later one";
}

TEST_F(Settings, NestingAsDeepAsAFileCanHoldCostsNoProgress) {
  // The 99 lists and the object around them make 100 levels, which must still load.
  launchWith(R"({"slideIndex": 9, "deep": )" + std::string(99, '[') + std::string(99, ']') + "}");
  EXPECT_EQ(saved()["slideIndex"], 9);
  EXPECT_THAT(told(), testing::IsEmpty());
}

TEST_F(Settings, ASaveThatIsCutShortSaysSoAndLeavesTheOldFileWhole) {
  launchWith(R"({"slideIndex": 9})");
  record.slideIndex = 10;

  // The temporary disk lives to the end of the full expression, so it is full during the save and
  // released before the checks run.
  const bool savedOnAFullDisk = (FullDisk(), utility.saveSettings());
  EXPECT_FALSE(savedOnAFullDisk);
  EXPECT_EQ(saved()["slideIndex"], 9);
  // The unfinished new file is cleared away as well, so a failed save leaves nothing beside the
  // old one.
  EXPECT_FALSE(exists(rig.engine.documents / "settings.json.tmp"));

  // Refused for its missing folder, which must not keep the next save of the settings from
  // succeeding.
  EXPECT_FALSE(utility.saveTable(record, "no such folder/settings.json"));
  EXPECT_TRUE(utility.saveSettings());
  EXPECT_EQ(saved()["slideIndex"], 10);
}

/// A way for the documents folder to refuse a save, whoever runs the test, and the system's reason.
struct Refusal {
  const char* name;
  // A plain function pointer can carry no state, so the full disk is kept in a variable outside,
  // and the folder comes in as an argument.
  void (*refuse)(const std::filesystem::path& folder);
  // Undoes the refusal so that a save can succeed again; where the folder was removed it comes
  // back empty.
  void (*mend)(const std::filesystem::path& folder);
  const char* reason;
  bool keepsTheFile;  ///< Whether what was saved before is still there.
};
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class FailedSave : public Settings, public testing::WithParamInterface<Refusal> {
 protected:
  // Leaves out what the log says of its own files, which suffer from the same folder. Unlike
  // printed(), this does not empty the console, so the counts add up over a test.
  std::vector<std::string> logged() const {
    std::vector<std::string> lines = rig.device.console;
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Progress"); });
    return lines;
  }

  const Refusal& folder = GetParam();
};

/// The disk of "a full disk", full between its `refuse` and its `mend`.
std::optional<FullDisk> fullDisk;

// The rows have no name generator, so the tests are numbered and the names may contain spaces.
INSTANTIATE_TEST_SUITE_P(Settings, FailedSave,
                         testing::Values(Refusal{"a full disk", [](const auto&) { fullDisk.emplace(); },
                                                 [](const auto&) { fullDisk.reset(); }, "File too large", true},
                                         Refusal{"the folder deleted", [](const auto& folder) { remove_all(folder); },
                                                 [](const auto& folder) { create_directory(folder); },
                                                 "No such file or directory", false},
                                         Refusal{"a file in place of the folder",
                                                 [](const auto& folder) {
                                                   // The folder has to go first, since a file cannot be
                                                   // written over it.
                                                   remove_all(folder);
                                                   writeFile(folder, "");
                                                 },
                                                 [](const auto& folder) {
                                                   remove(folder);
                                                   create_directory(folder);
                                                 },
                                                 "Not a directory", false}));

TEST_P(FailedSave, IsToldOnceUntilASaveSucceedsAndLosesNothing) {
  const std::filesystem::path documents = rig.engine.documents;
  launchWith(R"({"slideIndex": 9})");
  record.slideIndex = 10;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Repeating the refusal is harmless: emplace ends the old full disk and begins a new one, and
    // the other two leave the folder as it already was.
    folder.refuse(documents);
    EXPECT_FALSE(utility.saveSettings());
    // Where the folder is gone this answers false without throwing, so the old text is checked
    // just in the case that keeps it.
    if (is_regular_file(file)) {
      EXPECT_EQ(saved()["slideIndex"], 9);
    }
  }
  // Three failed saves give one alert and one line in the log.
  EXPECT_THAT(told(), testing::ElementsAre(fmt::format(
                          "Progress not saved: Your progress could not be saved in\n{}\n({}). What was saved before "
                          "is {}, and the game tries again at each save.",
                          documents.string(), folder.reason, folder.keepsTheFile ? "kept" : "no longer there")));
  EXPECT_THAT(logged(),
              testing::ElementsAre(fmt::format("Progress could not be saved to {}: {}", file.string(), folder.reason)));

  folder.mend(documents);
  // A success resets the telling, so the failure after it is told again. The 10 that three saves
  // refused is still in the record and now reaches the file.
  EXPECT_TRUE(utility.saveSettings());
  EXPECT_EQ(saved()["slideIndex"], 10);
  folder.refuse(documents);
  EXPECT_FALSE(utility.saveSettings());
  EXPECT_EQ(told().size(), 1) << "a success tells the next failure again";
  // One line from before the success and one from after it.
  EXPECT_EQ(logged().size(), 2);
  // Ends the full disk, which would otherwise outlive the test because its variable does.
  folder.mend(documents);
}

// The log gets a line when the reason changes, while the player, already told that saving fails,
// gets no second alert.
TEST_F(Settings, ANewReasonForAFailedSaveReachesTheLogButNoSecondAlert) {
  launchWith(R"({"slideIndex": 9})");
  printed();
  remove_all(rig.engine.documents);
  EXPECT_FALSE(utility.saveSettings());
  // The same reason again, so it adds no line.
  EXPECT_FALSE(utility.saveSettings());
  create_directory(rig.engine.documents);
  EXPECT_FALSE((FullDisk(), utility.saveSettings()));

  EXPECT_THAT(told(), testing::ElementsAre(testing::HasSubstr("(No such file or directory)")));
  std::vector<std::string> records = printed();
  std::erase_if(records, [](const std::string& line) { return !line.starts_with("Progress"); });
  const std::string record = "Progress could not be saved to " + file.string() + ": ";
  EXPECT_THAT(records, testing::ElementsAre(record + "No such file or directory", record + "File too large"));
}

TEST_F(Settings, AFirstRunThatCannotSaveSpeaksOfNothingSavedBefore) {
  remove_all(rig.engine.documents);
  // Loading writes the default record, so the failure shows without a save being asked for.
  utility.loadSettings();
  EXPECT_THAT(told(), testing::ElementsAre("Progress not saved: Your progress could not be saved in\n" +
                                           rig.engine.documents.string() +
                                           "\n(No such file or directory). The game tries again at each save."));
  create_directory(rig.engine.documents);
}

TEST_F(Settings, WhatStandsInTheWayOfASaveIsSetAsideAndTheSaveGoesOn) {
  const std::filesystem::path temporary = rig.engine.documents / "settings.json.tmp";
  // A folder or a link at the temporary name is set aside and noted. An ordinary file there can
  // only be replaced, so it leaves neither a copy nor a line.
  const struct {
    const char* name;
    std::function<void()> make;
    bool setAside;
  } cases[] = {
      {"a folder", [&] { create_directory(temporary); }, true},
      {"a link to a full disk", [&] { create_symlink("/dev/full", temporary); }, true},
      {"a file an earlier save left", [&] { writeFile(temporary, "{\"half"); }, false},
  };
  launchWith(R"({"slideIndex": 9})");
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    printed();
    each.make();
    // A new value each time, so that a save which did nothing would be seen in the file.
    ++record.slideIndex;
    EXPECT_TRUE(utility.saveSettings());
    EXPECT_EQ(saved()["slideIndex"], record.slideIndex);
    EXPECT_FALSE(exists(symlink_status(temporary)));
    const std::filesystem::path asideAs = temporary.string() + ".bad";
    // Asks for the link itself; following it would lead to the device and tell nothing about the
    // link.
    EXPECT_EQ(exists(symlink_status(asideAs)), each.setAside);
    const std::vector<std::string> noted{temporary.string() + " was in the way of a save, and is kept as " +
                                         asideAs.string()};
    EXPECT_EQ(printed(), each.setAside ? noted : std::vector<std::string>{});
    remove_all(asideAs);
  }
  EXPECT_THAT(told(), testing::IsEmpty());
}

TEST_F(Settings, ASaveThroughALinkKeepsTheLink) {
  const std::filesystem::path elsewhere = rig.engine.documents / "elsewhere";
  create_directory(elsewhere);
  // A relative target counts from the folder of the link, so "mine.json" lies in the documents
  // folder. The last target does not exist yet, and the load creates it.
  const struct {
    const char* name;
    std::filesystem::path pointsTo, target;
    std::string stored;
  } cases[] = {
      {"a link beside it", "mine.json", rig.engine.documents / "mine.json", R"({"slideIndex": 9})"},
      {"a link to another folder", elsewhere / "mine.json", elsewhere / "mine.json", R"({"slideIndex": 9})"},
      {"a link to nothing yet", "new.json", rig.engine.documents / "new.json", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    if (!each.stored.empty()) writeFile(each.target, each.stored);
    create_symlink(each.pointsTo, file);
    // A new Utility for each link, because the one before has read another file.
    Utility game(rig.engine);
    game.loadSettings();
    EXPECT_EQ(game.gameSettings.slideIndex, each.stored.empty() ? 1 : 9);
    game.gameSettings.slideIndex = 12;
    EXPECT_TRUE(game.saveSettings());

    // Renaming the new file onto the link would replace the link and leave the target old, so the
    // save has to go to the place the link leads to.
    EXPECT_TRUE(is_symlink(file));
    EXPECT_EQ(json::parse(readFile(each.target))["slideIndex"], 12);
    EXPECT_FALSE(exists(std::filesystem::path(each.target.string() + ".tmp")));
    remove(file);
  }
  EXPECT_THAT(told(), testing::IsEmpty());
}

TEST_F(Settings, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver) {
  writeFile(rig.engine.documents / "settings.json.bad", "");
  // With .bad itself and .bad.2 to .bad.1000, all of the thousand names that are tried are taken.
  for (int copy = 2; copy <= 1000; ++copy) writeFile(fmt::format("{}.bad.{}", file.string(), copy), "");
  launchWith(R"({"slideIndex": 9, "sce)");

  EXPECT_THAT(told(), testing::ElementsAre("Progress could not be read: The saved progress in\n" + file.string() +
                                           "\nis damaged, and could not be set aside (File exists). This window "
                                           "plays without saving, so that the file stays as it is."));
  EXPECT_FALSE(utility.saveSettings());
  // Once the Utility has given up saving, a copy under another name is refused too, though nothing
  // stands in its way.
  EXPECT_FALSE(utility.saveTable(record, "Ossivar.json"));
  EXPECT_EQ(readFile(file), R"({"slideIndex": 9, "sce)");
  EXPECT_FALSE(exists(rig.engine.documents / "Ossivar.json"));
}

TEST_F(Settings, OnlyOtherTextAtTheFileIsAChangeMadeElsewhereAndItIsNeverSavedOver) {
  namespace fs = std::filesystem;
  const fs::path documents = rig.engine.documents, old = documents.string() + ".old",
                 otherGame = documents.string() + ".other";
  // Two passed levels and another slideIndex, so it cannot be mistaken for what the game saved
  // itself.
  const std::string backup = R"({"slideIndex": 6, "scenes": [{"pass": true}, {"pass": true}]})";
  const struct {
    const char* name;
    std::function<void()> change;
    bool changed;
  } cases[] = {
      {"the folder swapped for a backup",
       [&] {
         rename(documents, old);
         create_directory(documents);
         writeFile(file, backup);
       },
       true},
      {"the file restored by hand", [&] { writeFile(file, backup); }, true},
      {"a link to another game's file",
       [&] {
         create_directory(otherGame);
         writeFile(otherGame / "settings.json", backup);
         remove(file);
         create_symlink(otherGame / "settings.json", file);
       },
       true},
      {"other bytes of the same size, with the time put back",
       [&] {
         // Size and time are both put back, so the text alone can show the change.
         const fs::file_time_type time = last_write_time(file);
         std::string text = readFile(file);
         const std::string from = R"("slideIndex":10)";
         // Needs the file to hold the key and number without a space between them; if the text
         // were not found, replace would throw and not pass silently.
         writeFile(file, text.replace(text.find(from), from.size(), R"("slideIndex":12)"));
         last_write_time(file, time);
       },
       true},
      {"the file touched", [&] { last_write_time(file, last_write_time(file) + 1h); }, false},
      {"the same bytes copied over it, with their time",
       [&] {
         // An older time and the same bytes: this is no change, and the save goes on.
         const fs::file_time_type time = last_write_time(file) - 1h;
         writeFile(file, readFile(file));
         last_write_time(file, time);
       },
       false},
      {"the same bytes in another file put in its place",
       [&] {
         // The rename puts another file at the name, so the file's identity differs while its text
         // does not.
         writeFile(documents / "copy", readFile(file));
         rename(documents / "copy", file);
       },
       false},
  };
  // The second round makes the change after the save has written its new file, which a check at
  // the start of the save would miss.
  for (const bool whileTheSaveSyncs : {false, true})
    for (const auto& each : cases) {
      SCOPED_TRACE(fmt::format("{}, {}", each.name, whileTheSaveSyncs ? "while the save syncs" : "before it"));
      // A Utility that has seen a change stays without saving, so each case needs its own.
      Utility game(rig.engine);
      game.loadSettings();
      game.gameSettings.slideIndex = 10;
      ASSERT_TRUE(game.saveSettings()) << "its own saves go on";
      // Another program makes the change: at once, or once the save's new file is on the disk, before it is renamed.
      std::string there;
      // The text that the other program leaves comes back as the child's answer, and being
      // non-empty it also marks the change as made.
      const auto changeElsewhere = [&] { there = inChildProcess([&] { return each.change(), readFile(file); }); };
      if (whileTheSaveSyncs)
        afterSync = [&](const fs::path& synced) {
          // The save syncs more than once; the hook waits for the new file and acts a single time.
          if (synced.filename() == "settings.json.tmp" && there.empty()) changeElsewhere();
        };
      else
        changeElsewhere();
      game.gameSettings.slideIndex = 11;
      const bool savedOn = game.saveSettings();
      // Taken off before the next save, so that it cannot act in the middle of that one.
      afterSync = nullptr;
      ASSERT_NE(there, "") << "the change was made";

      EXPECT_EQ(savedOn, !each.changed);
      // After a change elsewhere, the copy is refused along with the settings.
      EXPECT_EQ(game.saveTable(game.gameSettings, "Ossivar.json"), !each.changed);
      if (each.changed) {
        EXPECT_EQ(readFile(file), there);
        EXPECT_THAT(told(), testing::ElementsAre("Progress changed elsewhere: The saved progress in\n" + file.string() +
                                                 "\nhas changed since this window read it. This window plays on "
                                                 "without saving, so that it cannot overwrite it. Start the game again "
                                                 "to play from it."));
      } else {
        EXPECT_EQ(saved()["slideIndex"], 11);
        EXPECT_THAT(told(), testing::IsEmpty());
      }
      // The next case renames and creates these same folders and starts without a settings file.
      remove_all(old);
      remove_all(otherGame);
      remove(file);
    }
}

TEST_F(Settings, ASaveSyncsTheFolderThatHoldsItsNameOnceTheNameIsTheNewFiles) {
  namespace fs = std::filesystem;
  const fs::path elsewhere = rig.engine.documents / "elsewhere";
  create_directory(elsewhere);
  const struct {
    const char* name;
    fs::path target;
  } cases[] = {{"the file itself", file}, {"a link to a file in another folder", elsewhere / "mine.json"}};
  const auto slideIndexThere = [&] {
    // Parsing without exceptions, so that a missing or unfinished file gives 0 and does not throw
    // inside the hook.
    const json there = json::parse(readFile(file), nullptr, false);
    return there.is_object() ? there.value("slideIndex", 0) : 0;
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // The link is made before its target exists; the load then creates the target with the default
    // record.
    if (each.target != file) create_symlink(each.target, file);
    Utility game(rig.engine);
    game.loadSettings();
    game.gameSettings.slideIndex = 12;
    std::vector<std::string> synced;
    // Notes what was synced together with the slideIndex that the name gives at that moment, which
    // shows whether the rename has happened yet.
    afterSync = [&](const fs::path& what) {
      synced.push_back(fmt::format("{}: {}", what.string(), slideIndexThere()));
    };
    EXPECT_TRUE(game.saveSettings());
    afterSync = nullptr;
    // The path from /proc has its links resolved, so the expected one must be resolved too.
    const fs::path folder = canonical(each.target.parent_path());
    // The new file is synced while the name still gives the old 1, then the folder once it gives
    // 12. Without the first, the name could come to point at text not yet on the disk; without the
    // second, the rename itself could be lost in a crash.
    EXPECT_THAT(synced,
                testing::ElementsAre((folder / each.target.filename()).string() + ".tmp: 1", folder.string() + ": 12"));
    remove(file);
  }
}

/// A way for a damaged settings file to stay where it stands, and what the log and the player hear of it: with the
/// file's {file} and its {folder}.
struct Unmovable {
  // Shown when a test fails; the test's own name carries a number.
  const char* name;
  std::string (*keep)(const std::filesystem::path& file);  ///< Empty where it stays now, else why it cannot here.
  // Undoes keep. It is called in the child and again in the parent, so it has to bear a second
  // call.
  void (*release)(const std::filesystem::path& file);
  bool asPlainUser;  ///< Where the tests run as root, whom the folder's mode would not stop.
  // Filled in at run time, as is the text for the player below.
  const char* record;
  const char* told;
};
void PrintTo(const Unmovable& unmovable, std::ostream* out) { *out << unmovable.name; }

/// Every name that a damaged file could be set aside as.
std::vector<std::filesystem::path> namesAside(const std::filesystem::path& file) {
  // The first name has no number and the rest count from 2 to 1000, a thousand in all.
  std::vector<std::filesystem::path> names{file.string() + ".bad"};
  for (int copy = 2; copy <= 1000; ++copy) names.emplace_back(fmt::format("{}.bad.{}", file.string(), copy));
  return names;
}

class DamagedWhileRunning : public Settings, public testing::WithParamInterface<Unmovable> {};

INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedWhileRunning,
    testing::Values(
        Unmovable{"every name to set it aside as taken",
                  [](const auto& file) {
                    for (const std::filesystem::path& name : namesAside(file)) writeFile(name, "");
                    return std::string();
                  },
                  [](const auto& file) {
                    for (const std::filesystem::path& name : namesAside(file)) remove(name);
                  },
                  false, "{file} is damaged (it is not JSON), and could not be set aside (File exists), so it is kept",
                  "Your progress could not be saved: the file in\n{file}\nis damaged (it is not JSON), and could not "
                  "be set aside (File exists). It stays as it is, and the game tries again at each save."},
        Unmovable{"its folder turned read-only",
                  [](const auto& file) {
                    using std::filesystem::perms;
                    // The folder can be read and entered, but no name in it can be added or
                    // changed. So the save already fails at its new file, and the message is about
                    // the folder and not about the damage.
                    permissions(file.parent_path(), perms::owner_read | perms::owner_exec);
                    return std::string();
                  },
                  [](const auto& file) { permissions(file.parent_path(), std::filesystem::perms::owner_all); }, true,
                  "Progress could not be saved to {file}: Permission denied",
                  "Your progress could not be saved in\n{folder}\n(Permission denied). What was saved before is no "
                  "longer there, and the game tries again at each save."},
        Unmovable{
            "the file immutable, for root", [](const auto& file) { return makeImmutable(file); },
            [](const auto& file) { makeChangeable(file); }, false,
            "{file} is damaged (it is not JSON), and could not be set aside (Operation not permitted), so it is "
            "kept",
            "Your progress could not be saved: the file in\n{file}\nis damaged (it is not JSON), and could not "
            "be set aside (Operation not permitted). It stays as it is, and the game tries again at each save."}));

// Unlike a file found damaged at the start, one damaged during play does not end saving: each save
// tries again, and the first that can move the file aside succeeds.
TEST_P(DamagedWhileRunning, StopsEachSaveAndIsToldOnceUntilItCanBeSetAside) {
  const Unmovable& unmovable = GetParam();
  const std::string damaged = R"({"slideIndex": 9, "sce)";
  // Lets the child write here once it has become the plain user.
  giveToPlainUser(rig.engine.documents);
  const std::string answer = inChildProcess(
      [&] {
        launchWith(R"({"slideIndex": 9})");
        // Comes after a good load, so the game holds sound progress while the file does not.
        writeFile(file, damaged);
        // A skip inside the child would not reach the parent, so the reason travels back in the
        // answer.
        if (std::string why = unmovable.keep(file); !why.empty()) return "skip: " + why;
        printed();
        std::vector<std::string> saves;
        for (int save = 10; save <= 12; ++save) {
          record.slideIndex = save;
          saves.push_back(fmt::format("{}", utility.saveSettings()));
        }
        // After three refused saves, the damaged text must still be there unchanged.
        saves.push_back(readFile(file));
        unmovable.release(file);
        saves.push_back(fmt::format("{}", utility.saveSettings()));
        // The last of the values, 12, is in the file, and the damaged text is kept beside it.
        saves.push_back(fmt::format("{} {}", saved()["slideIndex"].dump(), readFile(file.string() + ".bad")));
        std::vector<std::string> logged = printed();
        // The records themselves, and not the copies that the log shows when the folder takes none of its files.
        std::erase_if(logged, [&](const std::string& line) {
          return !line.starts_with("Progress") && !line.starts_with(file.string());
        });
        return fmt::format("{}\n{}\n{}", fmt::join(saves, " / "), fmt::join(told(), " / "), fmt::join(logged, " / "));
      },
      {.asPlainUser = unmovable.asPlainUser});
  // Needed in the parent for the case where the child left early; a folder left read-only or a
  // file left immutable could not be cleaned up.
  unmovable.release(file);
  if (answer.starts_with("skip: ")) GTEST_SKIP() << answer.substr(6);

  const auto words = [&](const char* text) {
    // The pattern comes from the row, so it cannot be checked at compile time. A pattern may leave
    // out either name.
    return fmt::format(fmt::runtime(text), fmt::arg("file", file.string()),
                       fmt::arg("folder", rig.engine.documents.string()));
  };
  EXPECT_EQ(answer, fmt::format("false / false / false / {} / true / 12 {}\nProgress not saved: {}\n{} / {} was "
                                "damaged (it is not JSON), and is kept as {}.bad",
                                damaged, damaged, words(unmovable.told), words(unmovable.record), file.string(),
                                file.string()));
}

// All three are moved aside and the save succeeds. The player hears of the folder and the link
// loop, while the damaged text goes to the log alone.
TEST_F(Settings, WhatTakesTheFilesPlaceWhileTheGameRunsIsSetAsideUnlessItIsProgress) {
  launchWith(R"({"slideIndex": 9})");
  printed();
  const struct {
    const char* name;
    std::function<void()> make;
    bool toldOfIt;
  } cases[] = {
      {"damaged text", [&] { writeFile(file, R"({"slideIndex": 9, "sce)"); }, false},
      {"a folder", [&] { create_directory(file); }, true},
      {"a link loop", [&] { create_symlink(file.filename(), file); }, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // The name has to be free, or neither the folder nor the link could be made.
    remove(file);
    each.make();
    ++record.slideIndex;
    EXPECT_TRUE(utility.saveSettings());
    EXPECT_EQ(saved()["slideIndex"], record.slideIndex);
    const std::filesystem::path asideAs = file.string() + ".bad";
    // Asked of the link itself, since following a link that leads to itself ends in an error.
    EXPECT_TRUE(exists(symlink_status(asideAs)));
    EXPECT_THAT(printed(), testing::ElementsAre(testing::HasSubstr("is kept as " + asideAs.string())));
    EXPECT_EQ(told().size(), each.toldOfIt ? 1 : 0);
    remove_all(asideAs);
  }
}

TEST_F(Settings, WhateverTheGameWritesItReadsBack) {
  // Keys of another version that bring the file close to the largest that is read; the game's own fields would take
  // it past.
  const std::string stored = R"({"slideIndex": 9, "theirs": ")" + std::string((1 << 20) - 100, 'x') + "\"}";
  launchWith(stored);
  EXPECT_THAT(told(), testing::IsEmpty());
  record.scenes[1].pass = true;
  ASSERT_TRUE(utility.saveSettings());
  EXPECT_TRUE(utility.saveTable(record, "Ossivar.json"));

  // Emptied, so that the 9 and the passed level below can come from the file alone.
  record = GameSettings();
  utility.loadSettings();  // as the next start does
  EXPECT_THAT(told(), testing::IsEmpty());
  EXPECT_EQ(record.slideIndex, 9);
  EXPECT_TRUE(record.scenes[1].pass);
  EXPECT_TRUE(utility.loadTable("Ossivar.json"));
  EXPECT_FALSE(exists(rig.engine.documents / "settings.json.bad"));
}

TEST_F(Settings, AFailedSaveNamesTheFolderThatRefusedIt) {
  const std::filesystem::path missing = rig.engine.documents / "gone";
  // The link leads into a folder that does not exist, so the alert must name that folder and not
  // the documents folder, which is in order.
  create_symlink(missing / "mine.json", file);
  utility.loadSettings();
  EXPECT_THAT(told(),
              testing::ElementsAre("Progress not saved: Your progress could not be saved in\n" + missing.string() +
                                   "\n(No such file or directory). The game tries again at each save."));
}

TEST_F(Settings, ADamagedCopyIsSetAsideBeforeItIsSavedOver) {
  const std::filesystem::path copy = rig.engine.documents / "Ossivar.json";
  const std::string deep = std::string(101, '[') + std::string(101, ']');
  writeFile(copy, deep);
  utility.loadSettings();
  // A copy that cannot be decoded answers false and is left in place; it is the save after it that
  // moves it aside.
  EXPECT_FALSE(utility.loadTable("Ossivar.json"));
  EXPECT_TRUE(utility.saveTable(record, "Ossivar.json"));
  EXPECT_EQ(readFile(copy.string() + ".bad"), deep);
  EXPECT_EQ(json::parse(readFile(copy))["slideIndex"], 1);
}

TEST_F(Settings, AFileThatCannotBeReadIsKeptAndNeverSavedOver) {
  const std::string progress = R"({"slideIndex": 9})";
  writeFile(file, progress);
  // Root reads every file, so the game runs as a plain user; the file stays root's.
  permissions(file, geteuid() == 0 ? std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                                   : std::filesystem::perms::none);
  // The folder is handed over but not the file. The plain user could therefore rename or replace
  // the file, and the game itself has to refrain from it.
  giveToPlainUser(rig.engine.documents);
  // Both the load and the save happen in the child, under the rights that refuse the file; the
  // answer ends in the result of the save.
  const std::string answer = inChildProcess(
      [&] {
        Utility game(rig.engine);
        game.loadSettings();
        return fmt::format("{} {}", fmt::join(told(), "|"), game.saveSettings());
      },
      {.asPlainUser = true});
  permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);  // to read it back

  EXPECT_EQ(answer, "Progress could not be read: Your saved progress in\n" + file.string() +
                        "\ncould not be read (Permission denied). This window plays without saving, so that it "
                        "cannot overwrite it. false");
  EXPECT_EQ(readFile(file), progress);
  EXPECT_FALSE(exists(rig.engine.documents / "settings.json.bad"));
}

TEST(IosInfo, NamesTheModelAndItsScreen) {
  // "iPad2,5" must match to its end: with one more digit, "iPad2,51" belongs to the iPad 2 family
  // and is no mini. An Apple name without a row is an unknown iOS device, and any other a non-iOS
  // device, both with the same small screen.
  const std::vector<AppleDevice> devices{
      {"iPad2,5", "iPad mini", "tablet", true, 768, 1024, 2},
      {"iPad2,51", "iPad 2", "tablet", true, 768, 1024, 2},
      {"iPad1,1", "iPad", "tablet", false, 768, 1024, 2},
      {"iPad3,1", "iPad 3", "tablet", true, 1536, 2048, 4},
      {"iPhone4,1", "iPhone 4S", "handheld", true, 640, 960, 2},
      {"iPhone5,1", "iPhone 5", "handheld", true, 640, 960, 2, true},
      {"iPod5,1", "iPod touch, 5th gen", "handheld", true, 320, 480, 1, true},
      {"iPhone9,1", "unknown iOS device", "handheld", true, 320, 480, 1},
      {"x86_64", "non-iOS device", "handheld", true, 320, 480, 1},
  };
  for (const AppleDevice& expected : devices) {
    DeviceInfo device;
    device.architecture = expected.architecture;
    EXPECT_EQ(iOSinfo(device), IosAnswer(expected)) << expected.architecture;
  }
}

TEST(IosInfo, GuessesInTheSimulatorAndAnswersTheFirstWordAsked) {
  DeviceInfo device;
  // Says nothing about the device in a simulator, so the answer comes from the model and the pixel
  // width: an iPad of 2048 is taken as an iPad 3.
  device.architecture = "x86_64";
  device.model = "iPad Simulator";
  device.simulator = true;
  // Turns the resolution round: 1536 x 2048 is answered as 2048 x 1536.
  device.orientation = "landscapeLeft";
  device.pixelWidth = 2048;

  // Asked for "res form", it answers the form. The order that counts is that of the function and
  // not of the words in the question.
  const std::vector<std::pair<std::string, IosAnswer>> cases{
      {"res form", "tablet"},         {"scale", 4},    {"arch", "iPad3,1"}, {"realname", "iPad 3"}, {"cam", true},
      {"res", std::pair(2048, 1536)}, {"wide", false}, {"sim", true}};
  for (const auto& [param, answer] : cases) EXPECT_EQ(iOSinfo(device, param), answer) << param;
}

}  // namespace
}  // namespace ossivar
