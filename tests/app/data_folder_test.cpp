// Every file that the game keeps in its documents folder, against everything that may stand at its name in place of a
// regular file, there at launch or made while the game runs. Each case plays three runs on one folder, in a child that
// is stopped if it waits: one before, to leave progress, and two after the stand-in came.
//
// A pipe or a device made at sample.db's journal or write-ahead log while the game runs is met by nothing but SQLite's
// own open, as the log moves its ring on: only the guard that refuses such opens keeps the game from waiting there.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/application.h"
#include "playtest/rig/rig.h"
#include "services/database.h"
#include "services/parse.h"
#include "shell/folder_lock.h"
#include "shell/log.h"
#include "shell/utility.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/loopback_peer.h"

namespace ossivar {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// How the game opens a file of its folder, and so which links stand in its place. The settings and the logs are
/// opened through links, and so is a store, though not through one that leads nowhere a store can be made. SQLite opens
/// a store's companions without following any link.
enum class Opens { ThroughLinks, ThroughLinksToAStore, WithoutLinks };

/// A file that the game keeps in its folder.
struct OwnFile {
  const char* name;
  Opens opens;
};

const OwnFile ownFiles[] = {
    {"log_1.txt", Opens::ThroughLinks},
    {"sample.db", Opens::ThroughLinksToAStore},
    {"sample.db-journal", Opens::WithoutLinks},
    {"sample.db-wal", Opens::WithoutLinks},
    {"sample.db-shm", Opens::WithoutLinks},
    {"backend.db", Opens::ThroughLinksToAStore},
    {"backend.db-journal", Opens::WithoutLinks},
    {"backend.db-wal", Opens::WithoutLinks},
    {"backend.db-shm", Opens::WithoutLinks},
    {"analytics.db", Opens::ThroughLinksToAStore},
    {"analytics.db-journal", Opens::WithoutLinks},
    {"analytics.db-wal", Opens::WithoutLinks},
    {"analytics.db-shm", Opens::WithoutLinks},
    {"settings.json", Opens::ThroughLinks},
    {"Ossivar.json", Opens::ThroughLinks},
    {"ossivar.lock", Opens::ThroughLinks},
};

/// What stands at the name; `elsewhere` holds a pipe, a file and, where the user may make one, a device of someone
/// else's. Empty where it was made, else why it cannot be.
using Make = std::function<std::string(const fs::path& at, const fs::path& elsewhere)>;

struct StandIn {
  const char* kind;  ///< As the log names it.
  fs::file_type type;
  Make make;
  Opens from = Opens::ThroughLinks;  ///< The files that it stands in the place of: those opened so, or more strictly.
};

std::string reasonUnless(bool made, const std::string& what) {
  return made ? "" : fmt::format("{} could not be made: {}", what, std::strerror(errno));
}

const StandIn standIns[] = {
    {"a pipe", fs::file_type::fifo,
     [](const fs::path& at, const fs::path&) { return reasonUnless(mkfifo(at.c_str(), 0600) == 0, "a pipe"); }},
    {"a socket", fs::file_type::socket,
     [](const fs::path& at, const fs::path&) {
       sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
       if (at.string().size() >= sizeof address.sun_path) return std::string("the socket's path is too long");
       std::strcpy(address.sun_path, at.c_str());
       const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
       const bool bound = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
       close(socket);
       return reasonUnless(bound, "a socket");
     }},
    {"a device", fs::file_type::character,
     [](const fs::path& at, const fs::path&) {
       const std::string reason = reasonUnless(mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0, "a device");
       return reason.empty() ? reason : reason + ", as for any user who may not make devices";
     }},
    {"a folder", fs::file_type::directory,
     [](const fs::path& at, const fs::path&) {
       create_directory(at);
       writeFile(at / "inside", "kept");
       return std::string();
     }},
    {"a link loop", fs::file_type::symlink,
     [](const fs::path& at, const fs::path&) {
       return reasonUnless(symlink(at.filename().c_str(), at.c_str()) == 0, "a link loop");
     }},
    {"a link to a pipe", fs::file_type::symlink,
     [](const fs::path& at, const fs::path& elsewhere) {
       return reasonUnless(symlink((elsewhere / "pipe").c_str(), at.c_str()) == 0, "a link");
     }},
    // A device of the test's own where the user may make one, so that a save that wrongly went through the link would
    // spoil nothing of the system's, and the journal that SQLite makes beside it shows among what was made elsewhere. A
    // user that may not make one can neither spoil the system's nor make anything beside it: a store opened through the
    // link shows only in what the runs leave.
    {"a link to a device", fs::file_type::symlink,
     [](const fs::path& at, const fs::path& elsewhere) {
       const fs::path device = exists(symlink_status(elsewhere / "device")) ? elsewhere / "device" : "/dev/null";
       return reasonUnless(symlink(device.c_str(), at.c_str()) == 0, "a link");
     }},
    {"a link to a file", fs::file_type::symlink,
     [](const fs::path& at, const fs::path& elsewhere) {
       return reasonUnless(symlink((elsewhere / "file").c_str(), at.c_str()) == 0, "a link");
     },
     Opens::WithoutLinks},
    // Into a folder that is not there, so that not even a store can be made through it.
    {"a dangling link", fs::file_type::symlink,
     [](const fs::path& at, const fs::path& elsewhere) {
       return reasonUnless(symlink((elsewhere / "gone" / at.filename()).c_str(), at.c_str()) == 0, "a link");
     },
     Opens::ThroughLinksToAStore},
};

enum class Moment { AtLaunch, WhileRunning };

// What the test's name and its listing show of a case.
void PrintTo(const OwnFile& file, std::ostream* out) { *out << file.name; }
void PrintTo(const StandIn& standIn, std::ostream* out) { *out << standIn.kind; }
void PrintTo(Moment moment, std::ostream* out) { *out << (moment == Moment::AtLaunch ? "at launch" : "meanwhile"); }

using Case = std::tuple<OwnFile, StandIn, Moment>;

/// Each file with each of its stand-ins, at each moment.
std::vector<Case> everyCase() {
  std::vector<Case> cases;
  for (const OwnFile& file : ownFiles)
    for (const StandIn& standIn : standIns)
      if (file.opens >= standIn.from)
        for (const Moment moment : {Moment::AtLaunch, Moment::WhileRunning}) cases.emplace_back(file, standIn, moment);
  return cases;
}

/// A test's name holds only letters, digits and underscores.
std::string testName(std::string words) {
  for (char& letter : words)
    if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
  return words;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  const auto& [file, standIn, moment] = info.param;
  return testName(
      fmt::format("{}_{}_{}", file.name, standIn.kind, moment == Moment::AtLaunch ? "AtLaunch" : "Meanwhile"));
}

/// The last record that a run writes.
constexpr const char* lastRecord = "the last record";

/// One run of the game on the folder, with the analytics' store in use: `meanwhile` acts once the game is under way,
/// and then a play is counted and records are written.
void play(const fs::path& documents, const std::function<void()>& meanwhile) {
  const LoopbackPeer peer;
  playtest::Rig rig({.documents = documents});
  const BuildSettings build{
      .analyticsAddress = peer.address(), .analyticsGameKey = "game", .analyticsSecretKey = "secret"};
  std::optional<Application> application(std::in_place, rig.engine, Application::Options{.build = build});
  Game& game = application->game();
  rig.wait(100ms);
  game.log.error("a record");
  meanwhile();
  GameSettings& progress = game.utility.gameSettings;
  ++progress.skullsfound;
  game.utility.saveSettings();
  game.utility.saveTable(progress, "Ossivar.json");
  game.parse.logEvent("Played", {}, {});
  game.log.error(lastRecord);
  rig.step();
  application.reset();
}

/// Has the next record move the ring on, so that the log's store is written to.
void fillTheLog(const fs::path& documents) {
  if (is_regular_file(symlink_status(documents / "log_1.txt")))
    std::ofstream(documents / "log_1.txt", std::ios::app) << std::string(102401, '.') << '\n';
}

/// The only answer of a store's statement, or empty.
std::string onlyValue(const fs::path& store, const std::string& statement) {
  const auto database = Database::open(store);
  const auto rows = database ? database->run(statement) : std::nullopt;
  return rows && rows->size() == 1 ? rows->front().front() : "";
}

/// The ERROR records of every file of the log.
std::string errorsLogged(const fs::path& documents) {
  std::string errors;
  for (int index = 1; index <= 4; ++index) {
    std::istringstream text(readFile(documents / fmt::format("log_{}.txt", index)));
    for (std::string line; std::getline(text, line);)
      if (line.find(" - ERROR - ") != std::string::npos) errors += line + "\n";
  }
  return errors;
}

/// Hears what is made in a folder, even where it is gone again before anyone looks: SQLite removes a journal as the
/// statement that made it ends.
class MadeIn {
 public:
  explicit MadeIn(const fs::path& folder) : events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (events < 0 || inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
      unwatched = std::strerror(errno);
  }
  ~MadeIn() { close(events); }
  MadeIn(const MadeIn&) = delete;
  MadeIn& operator=(const MadeIn&) = delete;

  /// The names made in the folder by now, or why they cannot be known.
  std::vector<std::string> names() const {
    if (!unwatched.empty()) return {"nothing, as the folder cannot be watched: " + unwatched};
    std::vector<std::string> made;
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (ssize_t size; (size = read(events, buffer.data(), buffer.size())) > 0;)
      for (ssize_t offset = 0; offset < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
        made.emplace_back(event->len ? event->name : "");
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    return made;
  }

 private:
  int events;
  std::string unwatched;  ///< Why the folder cannot be watched.
};

std::vector<std::string> setAsideIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".bad") != std::string::npos) names.push_back(entry.path().filename());
  return names;
}

/// What each run leaves in a file, and how many of the three runs it still shows where the test took that file away to
/// put the stand-in there: at launch, all but the first. While the game runs, it saves anew a store that it holds open,
/// but the analytics' store it closed once it counted the session, and the log file held what was written before.
struct Kept {
  const char* file;
  int atLaunch, meanwhile;
  int (*count)(const fs::path& documents);
};

/// The crystal skulls that a copy of the progress holds, one more for each run.
int skullsIn(const fs::path& file) {
  const nlohmann::json stored = nlohmann::json::parse(readFile(file), nullptr, false);
  return stored.is_object() ? stored.value("skullsfound", 0) : 0;
}

const Kept whatRunsLeave[] = {
    {"backend.db", 2, 3,
     [](const fs::path& documents) {
       return std::atoi(onlyValue(documents / "backend.db", "SELECT count FROM events WHERE name = 'Played'").c_str());
     }},
    {"analytics.db", 2, 1,
     [](const fs::path& documents) {
       return std::atoi(onlyValue(documents / "analytics.db", "SELECT sessions FROM installation").c_str());
     }},
    {"log_1.txt", 2, 2,
     [](const fs::path& documents) {
       const std::string errors = errorsLogged(documents);
       int count = 0;
       for (auto found = errors.find(lastRecord); found != std::string::npos;
            found = errors.find(lastRecord, found + 1))
         ++count;
       return count;
     }},
    // The settings saved before the stand-in came are lost with the file at launch; the game holds them while it runs.
    {"settings.json", 2, 3, [](const fs::path& documents) { return skullsIn(documents / "settings.json"); }},
};

/// The folder that the links of `standIns` point into, with a pipe and a file of someone else's, and a device where
/// this user may make one. False where the pipe could not be made.
bool makeElsewhere(const fs::path& elsewhere) {
  create_directory(elsewhere);
  writeFile(elsewhere / "file", "someone else's");
  mknod((elsewhere / "device").c_str(), S_IFCHR | 0666, makedev(1, 3));
  return mkfifo((elsewhere / "pipe").c_str(), 0600) == 0;
}

class DataFolder : public testing::TestWithParam<Case> {
 protected:
  const playtest::TemporaryFolder root;
  const fs::path documents = root.path / "documents", elsewhere = root.path / "elsewhere";
};

TEST_P(DataFolder, AStandInIsSetAsideAloneAndTheGameGoesOnWithoutWaiting) {
  const OwnFile& file = std::get<OwnFile>(GetParam());
  const StandIn& standIn = std::get<StandIn>(GetParam());
  const Moment moment = std::get<Moment>(GetParam());
  create_directory(documents);
  ASSERT_TRUE(makeElsewhere(elsewhere));
  const auto madeElsewhere = std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator());
  const MadeIn madeInElsewhere(elsewhere);
  const fs::path at = documents / file.name;

  // Whatever the game made at the name is taken away for the stand-in, by someone else.
  const auto makeStandIn = [&] {
    std::error_code absent;
    remove(at, absent);
    return standIn.make(at, elsewhere);
  };
  const std::string answer = inChildProcess([&] {
    play(documents, [] {});
    if (moment == Moment::AtLaunch)
      if (std::string reason = makeStandIn(); !reason.empty()) return "skip: " + reason;
    std::string reason;
    play(documents, [&] {
      fillTheLog(documents);
      if (moment == Moment::WhileRunning) reason = makeStandIn();
    });
    if (!reason.empty()) return "skip: " + reason;
    play(documents, [] {});
    return std::string("played");
  });
  if (answer.starts_with("skip: ")) GTEST_SKIP() << answer.substr(6);
  ASSERT_EQ(answer, "played") << "the game waited, or died";

  EXPECT_EQ(symlink_status(documents / (std::string(file.name) + ".bad")).type(), standIn.type);
  EXPECT_THAT(setAsideIn(documents), testing::ElementsAre(std::string(file.name) + ".bad"))
      << "only the stand-in is set aside";
  EXPECT_THAT(errorsLogged(documents),
              HasSubstr(fmt::format(" - ERROR - {} stood in the place of {}, and is kept as {}.bad", standIn.kind,
                                    at.string(), at.string())));

  EXPECT_EQ(status(elsewhere / "pipe").type(), fs::file_type::fifo);
  EXPECT_EQ(readFile(elsewhere / "file"), "someone else's");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), madeElsewhere)
      << "nothing made elsewhere";
  if (exists(symlink_status(elsewhere / "device"))) {
    EXPECT_EQ(symlink_status(elsewhere / "device").type(), fs::file_type::character);
  }
  EXPECT_THAT(madeInElsewhere.names(), testing::IsEmpty()) << "nothing made elsewhere even for a moment, as beside "
                                                              "a device that a store was wrongly opened through";

  for (const Kept& kept : whatRunsLeave) {
    const bool lostByTheTest = kept.file == std::string(file.name);
    const int runs = !lostByTheTest ? 3 : moment == Moment::AtLaunch ? kept.atLaunch : kept.meanwhile;
    EXPECT_EQ(kept.count(documents), runs) << kept.file;
  }
  EXPECT_EQ(skullsIn(documents / "Ossivar.json"), skullsIn(documents / "settings.json")) << "the copy is up to date";
  EXPECT_THAT(readFile(documents / "settings.json"), HasSubstr(R"("lives":500)"));
  const std::string index = onlyValue(documents / "sample.db", "SELECT value FROM log_params");
  EXPECT_THAT(readFile(documents / fmt::format("log_{}.txt", index)), testing::EndsWith(std::string(lastRecord) + "\n"))
      << "the log's store names the file that the log goes on in";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DataFolder, testing::ValuesIn(everyCase()), caseName);

/// What stands in the place of the lock file, which is opened through links.
std::vector<StandIn> lockFileStandIns() {
  std::vector<StandIn> kinds;
  std::copy_if(std::begin(standIns), std::end(standIns), std::back_inserter(kinds),
               [](const StandIn& standIn) { return standIn.from == Opens::ThroughLinks; });
  return kinds;
}

class LockFileStandIn : public testing::TestWithParam<StandIn> {
 protected:
  const playtest::TemporaryFolder root;
  /// `view` is the documents folder as a second machine that shares it sees it: its lock file is the documents' one,
  /// but a lock on the one folder does not reach the other.
  const fs::path documents = root.path / "documents", elsewhere = root.path / "elsewhere", view = root.path / "view";
};

TEST_P(LockFileStandIn, IsSetAsideAndAFreshLockFileHoldsTheClaim) {
  const StandIn& standIn = GetParam();
  create_directory(documents);
  create_directory(view);
  ASSERT_TRUE(makeElsewhere(elsewhere));
  const fs::path at = documents / FolderLock::lockFile;
  if (const std::string reason = standIn.make(at, elsewhere); !reason.empty()) GTEST_SKIP() << reason;

  FolderLock here(documents);
  ASSERT_EQ(here.claim(), FolderLock::Claim::Held);
  EXPECT_THAT(here.handOverNotes(),
              testing::ElementsAre(fmt::format("{} stood in the place of {}, and is kept as {}.bad", standIn.kind,
                                               at.string(), at.string())));
  EXPECT_EQ(symlink_status(documents / "ossivar.lock.bad").type(), standIn.type);
  ASSERT_TRUE(is_regular_file(symlink_status(at))) << "a fresh lock file";
  create_hard_link(at, view / FolderLock::lockFile);
  EXPECT_EQ(FolderLock(view).claim(), FolderLock::Claim::HeldElsewhere) << "a second machine would not see the claim";
}

INSTANTIATE_TEST_SUITE_P(EveryStandIn, LockFileStandIn, testing::ValuesIn(lockFileStandIns()),
                         [](const testing::TestParamInfo<StandIn>& info) { return testName(info.param.kind); });

}  // namespace
}  // namespace ossivar
