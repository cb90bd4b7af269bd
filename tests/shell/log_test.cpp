#include "shell/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "playtest/rig/rig.h"
#include "services/database.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/services.h"

namespace ossivar {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

/// The levels and messages of the records, without the time that each begins with.
std::string withoutTimes(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t second = line.find(" - ", line.find(" - ") + 3);
    kept += (second == std::string::npos ? line : line.substr(second + 3)) + "\n";
  }
  return kept;
}

class Logger : public testing::Test {
 protected:
  Logger() { launch(); }

  /// A new run, on what the one before left in the documents folder.
  void launch(Log::Options options = {.alertEmail = "reports@example.org", .debugCalls = false}) {
    options.db = db.get();
    log = nullptr;
    log = std::make_unique<Log>(rig.engine);
    log->set(options);
    log->parse = &parse;
  }
  std::filesystem::path file(int index) const { return rig.engine.documents / fmt::format("log_{}.txt", index); }
  std::string storedIndex() const { return db->run("SELECT value FROM log_params").value().at(0).at(0); }
  void launchAt(const std::string& index) {
    log->log("makes the table");
    remove(file(1));
    db->run("UPDATE log_params SET value = ?", {index});
    launch();
  }
  void raise(const std::string& text) {
    rig.engine.loop.shield([&] { throw std::runtime_error(text); });
    rig.step();
  }
  void press(const std::string& label) { rig.tap(rig.findText(label).bounds().centre()); }
  std::vector<std::filesystem::path> attachments() const {
    std::vector<std::filesystem::path> files;
    for (const auto& attachment : rig.device.mails.back().attachments) files.push_back(attachment.file);
    return files;
  }

  playtest::Rig rig;
  ScriptedParse parse;
  std::unique_ptr<Database> db = Database::open(rig.engine.documents / "sample.db");
  std::unique_ptr<Log> log;
};

TEST_F(Logger, WritesARecordAndPrintsItsMessage) {
  log->log();
  EXPECT_FALSE(exists(file(1)));

  rig.step();
  log->log(1, "a", true);
  rig.wait(framePeriod * 29);
  log->separator = "\n";
  log->log("one", "two");

  const std::string date = R"(0[12]\.01\.2030\. [0-9]{2}:[0-9]{2}:01 - )";
  EXPECT_THAT(readFile(file(1)), MatchesRegex(date + "16.666666666667 - INFO - 1, a, true\n" + date +
                                              "500 - INFO - one\n" + date + "500 - INFO - two\n"));
  EXPECT_THAT(rig.device.console, ElementsAre("1, a, true", "one", "two"));
  EXPECT_EQ(storedIndex(), "1");
}

TEST_F(Logger, ARecordTellsTheRealTimeSinceLaunchWhichGoesOnThroughASuspension) {
  rig.wait(framePeriod * 30);
  rig.device.timeLost = 90s;
  log->log("resumed");
  EXPECT_THAT(readFile(file(1)), EndsWith(" - 90500 - INFO - resumed\n"));
}

[[gnu::noinline]] void innerCaller(Log& log) {
  log.log("here");
  log.log();  // keeps the call above from becoming a jump
}

TEST_F(Logger, TheCallerChainStartsAtLogAndKeepsToItsDepth) {
  launch({});
  innerCaller(*log);
  const std::string line = R"(( \(line [0-9]+\))?)";
  EXPECT_THAT(readFile(file(1)),
              MatchesRegex(".* - here\n\tlog" + line + " <- innerCaller" + line + " <- TestBody" + line + "\n"));
}

TEST_F(Logger, TheRingMovesOnOnceAFileIsOverTheLimit) {
  struct Case {
    int stored;
    std::size_t size;
    int next;
  };
  for (const auto [stored, size, next] :
       {Case{1, 102400, 1}, {1, 102401, 2}, {4, 102401, 1}, {6, 10, 6}, {6, 102401, 1}, {2147483647, 102401, 1}}) {
    SCOPED_TRACE(fmt::format("file {} of {} bytes", stored, size));
    launchAt(std::to_string(stored));
    writeFile(file(next), "stale");
    writeFile(file(stored), std::string(size, '.'));
    log->log("fresh");

    const std::string text = readFile(file(next));
    EXPECT_TRUE(text.ends_with("fresh\n"));
    EXPECT_FALSE(text.starts_with("stale"));
    EXPECT_EQ(text.starts_with('.'), next == stored);
    EXPECT_EQ(storedIndex(), std::to_string(next));
  }
}

TEST_F(Logger, TheRingSetsAsideAStandInItMovesOntoAndKeepsTheRecordThatMovedIt) {
  const struct {
    const char* kind;
    std::filesystem::file_type type;
    void (*make)(const std::filesystem::path& at);
  } cases[] = {{"a folder", std::filesystem::file_type::directory,
                [](const std::filesystem::path& at) {
                  create_directory(at);
                  writeFile(at / "inside", "kept");
                }},
               {"a pipe", std::filesystem::file_type::fifo,
                [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.kind);
    launchAt("1");
    writeFile(file(1), std::string(102401, '.'));
    remove(file(2));
    each.make(file(2));
    log->log("fresh");

    const std::string asideAs = file(2).string() + ".bad";
    EXPECT_EQ(std::filesystem::symlink_status(asideAs).type(), each.type);
    EXPECT_EQ(withoutTimes(readFile(file(2))),
              fmt::format("ERROR - {} stood in the place of {}, and is kept as {}\nINFO - fresh\n", each.kind,
                          file(2).string(), asideAs));
    EXPECT_EQ(storedIndex(), "2");
    std::filesystem::remove_all(asideAs);
  }
}

/// A folder of log files that only the plain user writes to, where the tests run as root.
struct PlainUsersFolder {
  PlainUsersFolder() {
    permissions(folder.path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                 std::filesystem::perms::others_exec);
    giveToPlainUser(folder.path);
  }
  std::filesystem::path file(int index) const { return folder.path / fmt::format("log_{}.txt", index); }

  /// Logs each message in a new run on the folder, in a child that may be the plain user, and answers its console and
  /// then the stored file number.
  std::string log(const std::vector<std::string>& messages, bool asPlainUser) const {
    return inChildProcess(
        [&] {
          playtest::Rig rig({.documents = folder.path});
          const auto db = Database::open(":memory:");
          Log log(rig.engine);
          log.set({.db = db.get(), .debugCalls = false});
          log.logInfoInConsole = false;
          for (const std::string& message : messages) log.log(message);
          return fmt::format("{}\n{}", fmt::join(rig.device.console, "\n"),
                             db->run("SELECT value FROM log_params").value().at(0).at(0));
        },
        {.asPlainUser = asPlainUser});
  }

  const playtest::TemporaryFolder folder;
};

/// Has the file refuse to be written: by its mode for the plain user, or, for root, as immutable. Empty where it does,
/// else why it cannot here.
std::string makeUnwritable(const std::filesystem::path& file, bool immutable) {
  writeFile(file, "older\n");
  giveToPlainUser(file);
  if (!immutable) {
    permissions(file, std::filesystem::perms::none);
    return "";
  }
  if (geteuid() != 0) return "only root makes a file immutable";
  const int descriptor = open(file.c_str(), O_RDONLY);
  int flags = 0;
  const bool made = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                    (flags |= FS_IMMUTABLE_FL, ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
  close(descriptor);
  return made ? "" : "the file system keeps no file immutable";
}

void makeWritable(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_RDONLY);
  int flags = 0;
  if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
  }
  close(descriptor);
  permissions(file, std::filesystem::perms::owner_all);
}

TEST(LoggerOnAFolder, AFileThatCannotBeWrittenIsPassedOverForTheNextWhichSaysWhy) {
  const struct {
    const char* name;
    bool immutable;
    const char* reason;
  } cases[] = {{"of mode 000, for the plain user", false, "Permission denied"},
               {"immutable, for root", true, "Operation not permitted"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const PlainUsersFolder folder;
    if (const std::string why = makeUnwritable(folder.file(1), each.immutable); !why.empty()) {
      std::cout << "Skipped the file " << each.name << ": " << why << "\n";
      continue;
    }
    const std::string answer = folder.log({"fresh", "and more"}, !each.immutable);
    makeWritable(folder.file(1));

    const std::string note =
        fmt::format("log_1.txt could not be written ({}), so the log goes on in log_2.txt", each.reason);
    EXPECT_EQ(answer, note + "\n2");
    EXPECT_EQ(readFile(folder.file(1)), "older\n");
    EXPECT_EQ(withoutTimes(readFile(folder.file(2))), "ERROR - " + note + "\nINFO - fresh\nINFO - and more\n");
  }
}

TEST(LoggerOnAFolder, WhereNoFileOfTheRingCanBeWrittenTheConsoleTakesTheRecordsAndSaysSoOnce) {
  const PlainUsersFolder folder;
  permissions(folder.folder.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                      std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const std::string answer = folder.log({"fresh", "and more"}, true);
  permissions(folder.folder.path, std::filesystem::perms::owner_all);

  EXPECT_THAT(answer, HasSubstr("log_4.txt could not be written (Permission denied), so the log goes on in log_1.txt"));
  const std::string alone =
      "no file of the log in " + folder.folder.path.string() + " could be written, so it goes on in the console alone";
  EXPECT_THAT(answer, HasSubstr(alone));
  EXPECT_EQ(answer.find(alone), answer.rfind(alone)) << "once said";
  EXPECT_THAT(withoutTimes(answer), EndsWith(alone + "\nINFO - fresh\nINFO - and more\n1\n"));
}

TEST_F(Logger, AFolderThatComesBackTakesTheRecordsAgain) {
  const std::filesystem::path folder = rig.engine.documents / "logs";
  create_directory(folder);
  launch({.directory = folder, .debugCalls = false});
  log->log("first");
  remove_all(folder);
  log->log("to the console");
  log->log("and again");
  create_directory(folder);
  log->log("back");

  EXPECT_EQ(withoutTimes(readFile(folder / "log_1.txt")), "ERROR - the log goes on in log_1.txt again\nINFO - back\n");
  EXPECT_EQ(storedIndex(), "1") << "no file of the ring was to blame";
  EXPECT_EQ(std::ranges::count_if(rig.device.console,
                                  [](const std::string& line) { return line.ends_with("in the console alone"); }),
            1);
}

TEST_F(Logger, AStoredNumberThatMakesNoSenseCountsAsOne) {
  for (const char* stored : {"0", "-2", "2.5", "../x", "", "99999999999999999999"}) {
    launchAt(stored);
    log->log("fresh");
    EXPECT_THAT(readFile(file(1)), EndsWith("fresh\n")) << stored;
  }
}

TEST_F(Logger, TheTableMayHaveAnyName) {
  log->tableName = R"(odd"; DROP TABLE x; --)";
  log->log("fresh");
  EXPECT_EQ(db->run(R"(SELECT value FROM "odd""; DROP TABLE x; --")"), Database::Rows{{"1"}});
}

TEST_F(Logger, WithoutADatabaseARecordIsDroppedButTheAlertStillShows) {
  log->set({});
  log->parse = nullptr;
  raise("early");
  EXPECT_THAT(rig.device.console, ElementsAre("LOGGER - internal error - no referece to database set"));
  EXPECT_FALSE(exists(file(1)));

  press("Report on email");
  ASSERT_EQ(rig.device.mails.size(), 1);
  EXPECT_THAT(attachments(), ElementsAre());
}

TEST_F(Logger, TakesAnErrorApartForTheBackend) {
  launch({.alertErrors = false});
  const std::vector<std::array<std::string, 4>> cases{
      {"src/scenes/mainScene.cpp:42: board 'grid' is missing (code 7)", "mainScene.cpp", "42",
       " board grid is missing code "},
      {"a.cpp:3: no slash", "", "3", " no slash"},
      {"src/a.cpp.cpp:1:2,3!\n", "a.cpp.cpp", "1", ""},
      {"src/cpp/a.cpp:9: no images/b.cpp", "a.cpp", "9", " no imagesbcpp"},
      {"src/a.cpp:12", "a.cpp", "", ""},
      {"std::bad_alloc", "", "", ""},
  };
  for (const auto& [text, name, line, message] : cases) {
    raise(text);
    EXPECT_EQ(parse.events.back().dimensions,
              (Parse::Dimensions{{"File", name}, {"line", line}, {"Message", message}}));
    EXPECT_THAT(readFile(file(1)), EndsWith(" - ERROR - " + text + "\n"));
  }
  EXPECT_TRUE(rig.engine.alerts.pending().empty());
  EXPECT_THAT(rig.device.console, ElementsAre()) << "every error counts as handled";
}

TEST_F(Logger, ThePlayerCanMailTheLatestFiles) {
  const std::string deviceLine = "Platform: Linux 1.0, Device: playtest - desktop, Arhitecure: x86_64";
  raise("first");
  press("Dismiss");
  EXPECT_TRUE(rig.device.mails.empty());

  raise("second");
  press("Report on email");
  ASSERT_EQ(rig.device.mails.size(), 1);
  EXPECT_EQ(rig.device.mails[0].to, "reports@example.org");
  EXPECT_EQ(rig.device.mails[0].subject, "Error report - Ossivar");
  EXPECT_EQ(rig.device.mails[0].body,
            "Hi\n\nI want to report an error in application. Logs files are attached. Here is my device info: \n" +
                deviceLine + "\n\n Thank you.");
  EXPECT_THAT(attachments(), ElementsAre(file(1)));

  writeFile(file(4), "older");
  launch();
  log->sendEmail();
  EXPECT_EQ(rig.device.mails.back().subject, "Log report - Ossivar");
  EXPECT_EQ(rig.device.mails.back().body, deviceLine);
  EXPECT_THAT(attachments(), ElementsAre(file(1), file(4)));
}

}  // namespace
}  // namespace ossivar
