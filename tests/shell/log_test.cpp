#include "shell/log.h"

#include <gmock/gmock.h>

#include "playtest/rig/rig.h"
#include "services/database.h"
#include "support/files.h"
#include "support/services.h"

namespace ossivar {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::MatchesRegex;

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
