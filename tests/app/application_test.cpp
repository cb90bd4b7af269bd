/*
 * Runs the whole application against a simulated device and checks what it leaves behind: alerts,
 * log, settings file, databases and network requests. A Rig or a Driver supplies the engine and a
 * documents folder, and time moves on only when a test steps or waits. Tests that share a folder
 * start several games on it, and the order in which these start, save and end is what they are
 * about. Cases that could block for good, or that need a user whom file permissions do stop, run
 * in a child process that hands back one string to compare.
 */
#include "app/application.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "engine/fault.h"
#include "playtest/driver/driver.h"
#include "playtest/rig/rig.h"
#include "services/database.h"
#include "shell/log.h"
#include "shell/utility.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/loopback_peer.h"
#include "support/network_wait.h"
#include "support/services.h"

namespace ossivar {
namespace {

using playtest::Rig;
using testing::ElementsAre;
using testing::HasSubstr;

// The fault is thrown inside a timer's callback, so it meets the engine's handling of errors and
// not the test's own stack. The scope has to live until the step has run, since the timer belongs
// to it; the timer is due after 1 ms, within that one step.
void throwFromATimer(Rig& rig) {
  Scope scope(rig.engine);
  scope.after(1ms, [] { throw Fault("the board is missing", SourceLine("src/board/refill.cpp", 42)); });
  rig.step();
}

TEST(StartUp, StartsTheServicesWithTheBuildSettings) {
  const BuildSettings build{.backendApplicationId = "app",
                            .backendRestKey = "rest",
                            .analyticsGameKey = "game",
                            .analyticsSecretKey = "secret",
                            .androidAds = {"Android-banner", "Android-full"},
                            .otherAds = {"Linux-banner", "Linux-full"}};
  // The same build settings are used for both platforms, so the advertisement names show which
  // pair was picked: androidAds for Android, otherAds for Linux.
  for (const std::string platform : {"Android", "Linux"}) {
    Rig rig;
    // The platform has to be set before the application is built, because the services start in
    // its constructor.
    rig.device.description.platformName = platform;
    // Declared before the application, and so destroyed after it, since the application uses these
    // doubles until its end.
    ServiceDoubles services;
    Application application(rig.engine, services.into(Application::Options{.build = build}));

    EXPECT_TRUE(rig.device.statusBarHidden);
    EXPECT_EQ(services.parse.applicationId + " " + services.parse.restKey, "app rest");
    EXPECT_THAT(services.parse.events, ElementsAre(ScriptedParse::Event{"AppOpened", {}}));
    EXPECT_THAT(services.analytics.startedWith, ElementsAre("game", "secret", "1.0"));
    const Analytics::Options& options = services.analytics.options;
    EXPECT_FALSE(options.debug || options.runInSimulator);
    EXPECT_TRUE(options.submitSystemInfo && options.submitAverageFps && options.submitUnhandledErrors);
    EXPECT_EQ(options.averageFpsInterval, 10s);
    EXPECT_THAT(services.ads.calls,
                ElementsAre("init admob " + platform + "-banner", "init admob " + platform + "-full"));
    EXPECT_EQ(application.game().interstitialAppID, platform + "-full");
  }
}

TEST(StartUp, SeedsFromTheCalendarSavesTheSettingsAndEntersTheTitle) {
  Rig rig;
  // This number becomes the seed of the engine's random numbers, so it must be in place before the
  // application starts.
  rig.device.launchSeconds = 12345;
  // One value that must survive and one that must not: slideIndex 7 comes back in the title
  // scene's parameters, while lives 0 is saved again as 500.
  writeFile(rig.engine.documents / "settings.json", R"({"slideIndex": 7, "lives": 0})");
  SceneParameters parameters;
  Scope scope(rig.engine);
  // Listening starts before the application exists, so that the change to the title scene cannot
  // be missed.
  scope.listen(rig.engine.scenes.changes, [&](const SceneManager::Change& change) { parameters = change.parameters; });

  const Application application(rig.engine);
  // Compares the first number drawn from each generator, so it also fails if the start itself
  // draws one from the engine's.
  EXPECT_EQ(rig.engine.random.fraction(), Random(12345).fraction());
  EXPECT_THAT(readFile(rig.engine.documents / "settings.json"), HasSubstr(R"("lives":500)"));

  rig.wait(100ms);
  EXPECT_EQ(rig.engine.scenes.currentName(), "home");
  EXPECT_EQ(parameters, (SceneParameters{{"slideIndex", 7}, {"slideaction", "snap"}}));
  EXPECT_THAT(rig.faults, ElementsAre());
}

TEST(StartUp, GoesOnlineOnlyWhenTheBuildHasTheKeys) {
  const LoopbackPeer peer;
  // Both services have an address and one of their two keys. That is not enough for either, so the
  // peer must hear nothing in the first half of the test.
  BuildSettings build{.backendAddress = peer.address(),
                      .backendApplicationId = "app",
                      .analyticsAddress = peer.address(),
                      .analyticsGameKey = "game"};
  Rig rig;
  std::optional<Application> application(std::in_place, rig.engine, Application::Options{.build = build});
  rig.wait(100ms);
  // The first application ends before the requests are counted, so anything it would send on its
  // way out counts as well.
  application.reset();
  EXPECT_TRUE(peer.requests().empty());

  build.backendRestKey = "rest";
  build.analyticsSecretKey = "secret";
  application.emplace(rig.engine, Application::Options{.build = build});
  // A set, because the same requests are read again at each poll and a service may send more than
  // one. It also sorts the paths, which gives the order expected below.
  std::set<std::string> paths;
  awaitNetwork(rig, [&] {
    for (const auto& request : peer.requests()) paths.insert(request.path);
    return paths.size() >= 2;
  });
  EXPECT_THAT(paths, ElementsAre("/events/AppOpened", "/v2/game/events"));
}

TEST(UnhandledError, ReachesTheBackendTheLogAndThePlayerAndTheGameRunsOn) {
  Rig rig;
  const Application application(rig.engine);
  int frames = 0;
  Scope scope(rig.engine);
  scope.onFrame([&] { ++frames; });

  // The first of two steps, in which the timer throws. The frame listener must be called in this
  // one too, which is why frames ends at 2.
  throwFromATimer(rig);
  rig.step();

  // The backend gets this text in three parts: the file without its folders, the line as a string,
  // and the rest with its leading space. The log and the alert show it whole.
  const std::string error = "src/board/refill.cpp:42: the board is missing";
  EXPECT_EQ(
      Database::open(rig.engine.documents / "backend.db")->run("SELECT dimensions FROM events WHERE name = 'Error'"),
      Database::Rows{{R"({"File":"refill.cpp","Message":" the board is missing","line":"42"})"}});
  EXPECT_THAT(readFile(rig.engine.documents / "log_1.txt"), HasSubstr(" - ERROR - " + error + "\nstack trace:"));
  EXPECT_TRUE(rig.shows("Oops, an error occurred"));
  EXPECT_TRUE(rig.shows("Please report this error to administrator on email:\n\n" + error));
  EXPECT_EQ(frames, 2);
}

/// Starts the game, lets it meet a fault and ask the backend, and expects the title scene to be there all the same.
/// Answers the alerts shown meanwhile by their titles.
std::vector<std::string> expectTheGameRunsWithoutItsDatabases(Rig& rig) {
  Application application(rig.engine);
  // Stays empty if the reply never comes, so the check below asks for both: that the callback ran
  // and that it was given an error.
  std::string backendError;
  application.game().parse.getObjects("Level", {"LevelNo", 1}, {},
                                      [&](const Parse::Reply& reply) { backendError = reply.error; });
  throwFromATimer(rig);
  rig.wait(100ms);

  EXPECT_EQ(rig.engine.scenes.currentName(), "home");
  // Just the fault thrown on purpose; the databases that cannot be opened must not add one of
  // their own.
  EXPECT_EQ(rig.faults.size(), 1);
  EXPECT_NE(backendError, "");
  std::vector<std::string> titles;
  // Stops after five alerts, so that one which does not close, or keeps coming back, fails the
  // comparison of titles and does not hang the test.
  for (int most = 5; most > 0 && !rig.engine.alerts.pending().empty(); --most) {
    titles.push_back(rig.engine.alerts.pending().front().title);
    // The error alert is closed by a button with another label than the rest.
    rig.tap(rig.findText(titles.back() == "Oops, an error occurred" ? "Dismiss" : "OK").bounds().centre());
  }
  return titles;
}

TEST(BadSurroundings, TheGameRunsWithAnUnwritableFolderAndSaysItCannotSave) {
  // Permissions do not stop root; a folder below a plain file stops everyone.
  const playtest::TemporaryFolder folder;
  writeFile(folder.path / "file", "");
  Rig rig({.documents = folder.path / "file" / "documents"});
  EXPECT_THAT(expectTheGameRunsWithoutItsDatabases(rig), ElementsAre("Progress not saved", "Oops, an error occurred"));
}

TEST(BadSurroundings, TheLogSaysWhyAStoreCannotBeOpened) {
  const playtest::TemporaryFolder folder;
  // Three names of 200 characters and the separators between them come to over 600, more than the
  // 512 that SQLite takes, while each name stays within the 255 that common file systems allow. So
  // the folder itself can be made, and the log and the settings can be written in it; only the
  // databases fail, and no alert about saving is expected.
  const std::filesystem::path documents =
      folder.path / std::string(200, 'd') / std::string(200, 'e') / std::string(200, 'f');
  create_directories(documents);
  Rig rig({.documents = documents});
  EXPECT_THAT(expectTheGameRunsWithoutItsDatabases(rig), ElementsAre("Oops, an error occurred"));

  const std::string log = readFile(documents / "log_1.txt");
  for (const char* store : {"sample.db", "backend.db"})
    EXPECT_THAT(log, HasSubstr(" - ERROR - " + (documents / store).string() +
                               " could not be opened: its path is longer than the 512 characters that SQLite takes\n"));
  EXPECT_THAT(readFile(documents / "settings.json"), HasSubstr(R"("lives":500)"));
}

TEST(BadSurroundings, ADamagedStoreIsSetAsideAndANewOneTakesItsPlace) {
  std::string header;
  {
    const playtest::TemporaryFolder folder;
    Database::open(folder.path / "real.db")->run("CREATE TABLE t (a)");
    // The first 100 bytes of an SQLite database are its header. With garbage behind them the file
    // passes for a database at first and fails later, with another message than a file that is
    // garbage from the start.
    header = readFile(folder.path / "real.db").substr(0, 100);
  }
  const struct {
    const char* name;
    std::string content;  ///< Empty for a folder.
    const char* told;     ///< What the log says of it, with the store's {file} and where it is kept, {asideAs}.
  } cases[] = {{"garbage", std::string(5000, 'x'),
                "{file} was damaged (file is not a database), and is kept as {asideAs}; a new one was started"},
               {"a header and garbage", header + std::string(5000, 'x'),
                "{file} was damaged (database disk image is malformed), and is kept as {asideAs}; a new one was "
                "started"},
               {"a folder", "", "a folder stood in the place of {file}, and is kept as {asideAs}"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Rig rig;
    const std::filesystem::path documents = rig.engine.documents;
    // Both stores are spoilt before the application starts, because it opens them as it is built.
    for (const char* store : {"sample.db", "backend.db"})
      each.content.empty() ? (void)create_directory(documents / store) : writeFile(documents / store, each.content);

    std::optional<Application> application(std::in_place, rig.engine);
    std::optional<Parse::Reply> reply;
    application->game().parse.getObjects("Level", {"LevelNo", 1}, {},
                                         [&](const Parse::Reply& answer) { reply = answer; });
    rig.wait(100ms);
    // An assertion, since the next line reads through the optional.
    ASSERT_TRUE(reply);
    // No error means that the new store already answers queries in the same run.
    EXPECT_EQ(reply->error, "");
    // The game ends before its files are read, so the test does not look at databases that are
    // still open.
    application.reset();

    const std::string log = readFile(documents / "log_1.txt");
    for (const char* store : {"sample.db", "backend.db"}) {
      const std::filesystem::path file = documents / store, asideAs = file.string() + ".bad";
      EXPECT_THAT(log, HasSubstr(" - ERROR - " +
                                 fmt::format(fmt::runtime(each.told), fmt::arg("file", file.string()),
                                             fmt::arg("asideAs", asideAs.string())) +
                                 "\n"));
      // What was set aside must be the thing itself: a folder is still a folder, and a file has
      // its old content to the byte.
      if (each.content.empty())
        EXPECT_TRUE(is_directory(asideAs));
      else
        EXPECT_EQ(readFile(asideAs), each.content);
    }
    // The store that took the place of the damaged one has been set up afresh, with its single
    // row.
    EXPECT_EQ(Database::open(documents / "sample.db")->run("SELECT value FROM log_params"), Database::Rows{{"1"}});
  }
}

TEST(BadSurroundings, NoFileOfTheFolderMakesTheGameWait) {
  const struct {
    const char* file;
    const char* told;     ///< What the player or the log hears of it.
    const char* asideAs;  ///< Where it is kept.
  } cases[] = {{"settings.json", "Progress could not be read", "settings.json.bad"},
               {"settings.json.tmp", "was in the way of a save", "settings.json.tmp.bad"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.file);
    const playtest::TemporaryFolder folder;
    const std::filesystem::path pipe = folder.path / each.file;
    // Opening a named pipe to read waits until somebody opens it to write, and here nobody does. A
    // game that simply opened the file would stand still, so it runs in a child process with a
    // limit of 60 seconds.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string answer = inChildProcess(
        [&] {
          Rig rig({.documents = folder.path});
          Application application(rig.engine);
          rig.wait(100ms);
          // The pipe named settings.json is met when the progress is read, the one named
          // settings.json.tmp only by a save, so one is asked for here.
          application.game().utility.saveSettings();
          application.game().log.error("a record");
          // Console lines and alert titles are joined into one text, as the first case is told to
          // the player and the second to the log.
          std::string heard = fmt::format("{}", fmt::join(rig.device.console, "\n"));
          for (const Alerts::Alert& alert : rig.engine.alerts.pending()) heard += "\n" + alert.title;
          return heard;
        },
        {.seconds = 60});
    EXPECT_THAT(answer, HasSubstr(each.told));
    // The pipe must have been moved as it is, not read and copied.
    EXPECT_EQ(status(folder.path / each.asideAs).type(), std::filesystem::file_type::fifo);
    EXPECT_THAT(readFile(folder.path / "log_1.txt"), HasSubstr(" - ERROR - a record\n"));
    EXPECT_THAT(readFile(folder.path / "settings.json"), HasSubstr(R"("lives":500)"));
  }
}

TEST(BadSurroundings, TheLogGivesTheRealReasonWhyAStoreCannotBeMade) {
  const playtest::TemporaryFolder folder;
  // The owner's permissions do not hold root back, so the folder is given to a plain user and the
  // game runs as that user.
  giveToPlainUser(folder.path);
  permissions(folder.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string answer = inChildProcess(
      [&] {
        Rig rig({.documents = folder.path});
        const Application application(rig.engine);
        // The game cannot make a log file in this folder either, so the test reads the console.
        return fmt::format("{}", fmt::join(rig.device.console, "\n"));
      },
      {.asPlainUser = true});
  // Write permission comes back before the test ends, so that the temporary folder can be removed.
  permissions(folder.path, std::filesystem::perms::owner_all);
  for (const char* store : {"sample.db", "backend.db"})
    EXPECT_THAT(answer, HasSubstr((folder.path / store).string() + " could not be opened: Permission denied"));
}

/// The progress in a documents folder, as the next game on it would read it.
GameSettings savedIn(const std::filesystem::path& folder) {
  return GameSettings(nlohmann::json::parse(readFile(folder / "settings.json")));
}

TEST(SharedFolder, ASecondGameSaysSoAndOverwritesNothing) {
  const playtest::TemporaryFolder folder;
  // Held in an optional so that the test can end this game while the second one is still running.
  std::optional<playtest::Driver> first(std::in_place, playtest::DriverOptions{.documents = folder.path});
  first->game().utility.gameSettings.scenes[1].pass = true;
  ASSERT_TRUE(first->game().utility.saveSettings());

  // Starts while the first game has the folder, and keeps running until the end of the test.
  playtest::Driver second({.documents = folder.path});
  second.goTo("scenebuilder", 1);
  second.wait(2s);
  EXPECT_TRUE(second.shows("Level 1")) << "its start page is open, which saves";
  EXPECT_TRUE(savedIn(folder.path).scenes[1].pass);
  EXPECT_THAT(second.engine.alerts.pending(),
              ElementsAre(testing::Field(&Alerts::Alert::text,
                                         "Another window is already playing from\n" + folder.path.string() +
                                             "\nThis one will not save, so that it cannot overwrite what the "
                                             "other one saves.")));
  EXPECT_THAT(readFile(folder.path / "log_1.txt"),
              HasSubstr(" - ERROR - Another game holds " + folder.path.string() + ", so this one saves nothing\n"));

  first.reset();
  playtest::Driver third({.documents = folder.path});
  EXPECT_THAT(third.engine.alerts.pending(), ElementsAre()) << "the first let go as it ended";
  EXPECT_FALSE(second.game().utility.saveSettings()) << "the second never saves, lest it undo the first's last save";
}

TEST(SharedFolder, AGameThatDiesLetsGoOfTheFolder) {
  const playtest::TemporaryFolder folder;
  std::array<int, 2> pipeEnds{};
  // The pipe tells the parent when the child's game is up. Without it the next game might start
  // before the child has claimed the folder.
  ASSERT_EQ(pipe(pipeEnds.data()), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const playtest::Driver game({.documents = folder.path});
    // Once the game holds the folder, the child writes one byte and sleeps until it is killed.
    if (write(pipeEnds[1], "!", 1) == 1) pause();
    // Leaves without returning into the test runner, which the child has a copy of and would go on
    // running.
    std::_Exit(EXIT_FAILURE);
  }
  char started = 0;
  ASSERT_EQ(read(pipeEnds[0], &started, 1), 1);
  {
    const playtest::Driver meanwhile({.documents = folder.path});
    EXPECT_THAT(meanwhile.engine.alerts.pending(), testing::SizeIs(1));
  }

  // SIGKILL cannot be caught, so no destructor runs in the child. What frees the folder is the
  // system closing the dead process's files.
  kill(holder, SIGKILL);
  int status = 0;
  // Waits until the child is really gone; kill returns without waiting for that.
  waitpid(holder, &status, 0);
  playtest::Driver after({.documents = folder.path});
  EXPECT_THAT(after.engine.alerts.pending(), ElementsAre());
  EXPECT_TRUE(after.game().utility.saveSettings());
}

/// The titles of the alerts that a game on the folder has shown.
std::string titlesShownBy(const playtest::Driver& game) {
  std::vector<std::string> titles;
  for (const Alerts::Alert& alert : game.engine.alerts.pending()) titles.push_back(alert.title);
  return fmt::format("{}", fmt::join(titles, ", "));
}

// The first game must claim the folder in all four cases, which shows in the second game's alert.
// The titles of both come back as one string, such as "Progress not saved / Already running" for
// the folder that may only be read, or " / Already running" where the first has nothing to tell.
TEST(SharedFolder, TheClaimNeedsNoFileOrRightToWrite) {
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path& folder);
    const char* firstTold;
  } cases[] = {
      {"a folder where a lock file would be",
       [](const std::filesystem::path& folder) { create_directory(folder / "ossivar.lock"); }, ""},
      {"a lock file of another user's",
       [](const std::filesystem::path& folder) { writeFile(folder / "ossivar.lock", ""); }, ""},
      {"a folder the game may only read",
       [](const std::filesystem::path& folder) {
         permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "Progress not saved"},
      {"a folder the game may write but not read",
       [](const std::filesystem::path& folder) {
         permissions(folder, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
       },
       ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const playtest::TemporaryFolder folder;
    giveToPlainUser(folder.path);
    // Comes after the folder has changed hands, so a lock file made here still belongs to the user
    // who runs the tests. The permissions are also narrowed last.
    each.make(folder.path);
    // The child runs as another user, who may have no right to read the assets where they lie.
    const std::filesystem::path assets = readableByPlainUser(OSSIVAR_TEST_ASSETS);
    const std::string answer = inChildProcess(
        [&] {
          const playtest::Driver first({.documents = folder.path, .assets = assets});
          const playtest::Driver second({.documents = folder.path, .assets = assets});
          return titlesShownBy(first) + " / " + titlesShownBy(second);
        },
        {.asPlainUser = true});
    permissions(folder.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(answer, std::string(each.firstTold) + " / Already running");
  }
}

TEST(SharedFolder, WhereNoClaimCanBeMadeNothingIsSaved) {
  const playtest::TemporaryFolder folder;
  // Kept in a form that a save would not produce, without lives for one, so the comparison of the
  // whole text at the end would show any write.
  writeFile(folder.path / "settings.json", R"({"slideIndex": 9})");
  writeFile(folder.path / "ossivar.lock", "");
  giveToPlainUser(folder.path);
  giveToPlainUser(folder.path / "settings.json");
  // A lock file that nobody may open, in a folder that cannot be read: neither lock can be taken.
  permissions(folder.path / "ossivar.lock", std::filesystem::perms::none);
  permissions(folder.path, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
  const std::string answer = inChildProcess(
      [&] {
        playtest::Driver game({.documents = folder.path});
        // Throws if there is no alert at all, so the child cannot return the expected text by
        // chance.
        const std::string text = game.engine.alerts.pending().at(0).text;
        return fmt::format("{} {}", text, game.game().utility.saveSettings());
      },
      {.asPlainUser = true});
  permissions(folder.path, std::filesystem::perms::owner_all);
  EXPECT_EQ(answer, "This window could not claim\n" + folder.path.string() +
                        "\n(Permission denied), so it cannot tell whether another one plays from there. It will not "
                        "save, so that it cannot overwrite what another one saves. false");
  EXPECT_EQ(readFile(folder.path / "settings.json"), R"({"slideIndex": 9})");
}

TEST(SharedFolder, EitherLockHeldElsewhereMeansAnotherGamePlaysThere) {
  // Two views of one folder, where a lock on one view's folder does not reach the other, as on two machines that share
  // a home folder: the second view's files are links to the first's.
  const playtest::TemporaryFolder first, second;
  writeFile(first.path / "ossivar.lock", "");
  // A hard link is the same file under a second name, so a lock taken through one name is met
  // through the other. The folders are two different ones, and a lock on the first says nothing
  // about the second.
  create_hard_link(first.path / "ossivar.lock", second.path / "ossivar.lock");
  create_symlink(first.path / "settings.json", second.path / "settings.json");
  std::optional<playtest::Driver> here(std::in_place, playtest::DriverOptions{.documents = first.path});
  here->game().utility.gameSettings.scenes[1].pass = true;
  ASSERT_TRUE(here->game().utility.saveSettings());
  {
    playtest::Driver there({.documents = second.path});
    EXPECT_EQ(titlesShownBy(there), "Already running");
    EXPECT_FALSE(there.game().utility.saveSettings());
  }
  EXPECT_TRUE(savedIn(first.path).scenes[1].pass);
  // The game has to end first, or its own lock would make the flock below fail.
  here.reset();

  // An older game locks the lock file alone; this one still sees it.
  const int older = open((first.path / "ossivar.lock").c_str(), O_RDWR);
  // LOCK_NB makes the call fail at once where it would otherwise wait for the lock.
  ASSERT_EQ(flock(older, LOCK_EX | LOCK_NB), 0);
  // The game is a temporary and ends with this statement, so it is out of the way when the next
  // one starts.
  EXPECT_EQ(titlesShownBy(playtest::Driver({.documents = first.path})), "Already running");
  // Nothing else refers to this open file, so closing it gives up the lock.
  close(older);
  EXPECT_EQ(titlesShownBy(playtest::Driver({.documents = first.path})), "");
}

TEST(SharedFolder, AGameOnALinkToAnotherFoldersProgressNeverUndoesItsSaves) {
  // The lock file is not shared, so both games claim their folders; the settings file is.
  const playtest::TemporaryFolder first, second;
  create_symlink(first.path / "settings.json", second.path / "settings.json");
  // This game starts first and reads the progress as it was before the other one's save. Its own
  // save would write that old state back, so it must notice the change and refuse.
  playtest::Driver b({.documents = second.path});
  playtest::Driver a({.documents = first.path});
  a.game().utility.gameSettings.scenes[1].pass = true;
  ASSERT_TRUE(a.game().utility.saveSettings());
  EXPECT_FALSE(b.game().utility.saveSettings());
  EXPECT_EQ(titlesShownBy(b), "Progress changed elsewhere");
  EXPECT_TRUE(savedIn(first.path).scenes[1].pass) << "the second game undid the first one's pass";
}

TEST(SharedFolder, AFolderMadeAnewWhileAGameRunsIsClaimedAnew) {
  const playtest::TemporaryFolder folder;
  std::optional<playtest::Driver> first(std::in_place, playtest::DriverOptions{.documents = folder.path});
  // A lock belongs to the folder that was opened, not to its path. Once the folder is replaced,
  // the first game's lock is on one that no longer has a name, and the new folder is free.
  remove_all(folder.path);
  create_directory(folder.path);
  ASSERT_TRUE(first->game().utility.saveSettings()) << "nobody else holds the new folder, so the first takes it";
  EXPECT_EQ(titlesShownBy(playtest::Driver({.documents = folder.path})), "Already running");

  remove_all(folder.path);
  create_directory(folder.path);
  // This time the second game comes to the new folder before the first one saves, so the first
  // must find out at its next save that the place is taken.
  playtest::Driver second({.documents = folder.path});
  second.game().utility.gameSettings.scenes[2].pass = true;
  ASSERT_TRUE(second.game().utility.saveSettings());
  EXPECT_FALSE(first->game().utility.saveSettings());
  EXPECT_EQ(titlesShownBy(*first), "Already running");
  EXPECT_TRUE(savedIn(folder.path).scenes[2].pass) << "the first game overwrote the second's progress";
  first.reset();
  // The end of the first game must not take away the claim that the second has made.
  EXPECT_TRUE(second.game().utility.saveSettings());
}

TEST(ShutDown, AScenesDestructorCanStillUseTheSharedObjects) {
  struct Saver : Scene {
    explicit Saver(Game& game) : Scene(game.engine), utility(game.utility) {}
    // Writes through a reference to an object that the application owns. The file appears only if
    // the scene is destroyed while that object is still alive.
    ~Saver() override { utility.saveTable(utility.gameSettings, "farewell.json"); }
    Utility& utility;
  };
  Rig rig;
  {
    Application application(rig.engine);
    rig.engine.scenes.add("saver", [&](const SceneParameters&) { return std::make_unique<Saver>(application.game()); });
    rig.engine.scenes.gotoScene("saver", SceneEffect::Fade, 0ms);
    // Gives the scene change time to happen, so that the saver is the current scene when the
    // application ends.
    rig.wait(100ms);
  }
  EXPECT_TRUE(exists(rig.engine.documents / "farewell.json"));
  // The engine outlives the application here. One more step must run without it, and no timer may
  // remain.
  rig.step();
  EXPECT_EQ(rig.engine.liveCounts().timers, 0);
}

}  // namespace
}  // namespace ossivar
