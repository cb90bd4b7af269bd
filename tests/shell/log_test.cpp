/*
 * Runs the log against a rig whose console, mails and alerts can be inspected, and reads back the
 * files it writes and the file number it keeps in the database. Most tests use a fixture that can
 * start the log again on the same folder and database, as a later run of the game would. Those
 * about refused files or folders work in a child process, which can become the plain user without
 * changing the test's own rights. The remaining groups cover trouble that is not the file's fault,
 * where the console takes the records, and how an error is split for the backend or mailed by the
 * player.
 */
#include "shell/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "playtest/rig/rig.h"
#include "services/database.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/immutable.h"
#include "support/services.h"

namespace ossivar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

/// The levels and messages of the records, without the time that each begins with.
std::string withoutTimes(const std::string& text) {
  // A record reads date, milliseconds, level, message, parted by " - ", so the text after the
  // second separator is kept: "01.01.2030. 10:00:01 - 500 - INFO - one" becomes "INFO - one".
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    // A line without a second separator, such as a plain console message, is kept whole. Where
    // even the first is absent, npos + 3 wraps round to 2 and the search still finds nothing.
    const std::size_t second = line.find(" - ", line.find(" - ") + 3);
    kept += (second == std::string::npos ? line : line.substr(second + 3)) + "\n";
  }
  return kept;
}

// The members are built before the constructor launches the first run, so a test starts with a log
// already set up. Launching again replaces the log alone: the folder, the database and the console
// carry over.
class Logger : public testing::Test {
 protected:
  Logger() { launch(); }

  /// A new run, on what the one before left in the documents folder.
  void launch(Log::Options options = {.alertEmail = "reports@example.org", .debugCalls = false}) {
    // Filled in here, so that a test which passes other options, or none, still logs to the
    // fixture's database.
    options.db = db.get();
    // Ends the old run first; assigning the new log directly would build it while the old one was
    // still alive.
    log = nullptr;
    log = std::make_unique<Log>(rig.engine);
    log->set(options);
    log->parse = &parse;
  }
  std::filesystem::path file(int index) const { return rig.engine.documents / fmt::format("log_{}.txt", index); }
  // The number is read from the table and not from the log, so it is what the next run would find.
  // With no row, at() throws and the test fails.
  std::string storedIndex() const { return db->run("SELECT value FROM log_params").value().at(0).at(0); }
  // Starts a run whose stored file number is the given text. The number is bound as text, so
  // values that are no number can be stored too.
  void launchAt(const std::string& index) {
    // The first record creates the row that the update below changes; without it the update would
    // touch nothing. The file this record leaves is removed, so that a case begins without
    // log_1.txt.
    log->log("makes the table");
    remove(file(1));
    db->run("UPDATE log_params SET value = ?", {index});
    launch();
  }
  // Throws inside the loop's shield, as a failing callback would, then lets a frame pass so that
  // press can find the button of the alert.
  void raise(const std::string& text) {
    rig.engine.loop.shield([&] { throw std::runtime_error(text); });
    rig.step();
  }
  void press(const std::string& label) { rig.tap(rig.findText(label).bounds().centre()); }
  // The files of the latest mail, in the order they were attached. At least one mail must have
  // been sent, since back() on an empty list is undefined.
  std::vector<std::filesystem::path> attachments() const {
    std::vector<std::filesystem::path> files;
    for (const auto& attachment : rig.device.mails.back().attachments) files.push_back(attachment.file);
    return files;
  }

  // The order of the members matters: the database opens in the rig's folder, so the rig comes
  // first, and the log comes last so that it is destroyed before the database and the backend it
  // points to.
  playtest::Rig rig;
  ScriptedParse parse;
  std::unique_ptr<Database> db = Database::open(rig.engine.documents / "sample.db");
  std::unique_ptr<Log> log;
};

// A call without arguments writes no record and creates no file; the arguments of one call are
// joined by the separator.
TEST_F(Logger, WritesARecordAndPrintsItsMessage) {
  log->log();
  EXPECT_FALSE(exists(file(1)));

  rig.step();
  log->log(1, "a", true);
  // One step and 29 more frames make 30 frames of 16.67 ms, hence the 500 in the later records.
  rig.wait(framePeriod * 29);
  // With a line break as separator, one call gives two records of the same time, instead of one
  // that runs over two lines.
  log->separator = "\n";
  log->log("one", "two");

  // Day, hour and minute are left loose, and the seconds are fixed.
  const std::string date = R"(0[12]\.01\.2030\. [0-9]{2}:[0-9]{2}:01 - )";
  EXPECT_THAT(readFile(file(1)), MatchesRegex(date + "16.666666666667 - INFO - 1, a, true\n" + date +
                                              "500 - INFO - one\n" + date + "500 - INFO - two\n"));
  EXPECT_THAT(rig.device.console, ElementsAre("1, a, true", "one", "two"));
  EXPECT_EQ(storedIndex(), "1");
}

TEST_F(Logger, ARecordTellsTheRealTimeSinceLaunchWhichGoesOnThroughASuspension) {
  rig.wait(framePeriod * 30);
  // Half a second of frames plus 90 seconds lost give the 90500 ms expected below; frames alone
  // would give 500.
  rig.device.timeLost = 90s;
  log->log("resumed");
  EXPECT_THAT(readFile(file(1)), EndsWith(" - 90500 - INFO - resumed\n"));
}

// Kept out of line so that the chain has a frame with this name. The second call has no arguments,
// so it adds no record.
[[gnu::noinline]] void innerCaller(Log& log) {
  log.log("here");
  log.log();  // keeps the call above from becoming a jump
}

TEST_F(Logger, TheCallerChainStartsAtLogAndKeepsToItsDepth) {
  // Leaves debugCalls at its default, under which a record is followed by its callers; the
  // fixture's own options turn that off.
  launch({});
  innerCaller(*log);
  // The line number is optional in the pattern, so the test holds whether or not the build can
  // tell it. The whole text must match, so a fourth caller would fail it.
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
  // A file of exactly 102400 bytes is still used, and one byte more moves the ring on. File 4 is
  // followed by 1. A stored 6 is used while its file is small, and goes to 1 once it is over. The
  // largest int must go to 1 too, without overflowing on the way.
  for (const auto [stored, size, next] :
       {Case{1, 102400, 1}, {1, 102401, 2}, {4, 102401, 1}, {6, 10, 6}, {6, 102401, 1}, {2147483647, 102401, 1}}) {
    SCOPED_TRACE(fmt::format("file {} of {} bytes", stored, size));
    launchAt(std::to_string(stored));
    // Written before the stored file, because in the rows that stay the two are the same file and
    // the dots must win.
    writeFile(file(next), "stale");
    writeFile(file(stored), std::string(size, '.'));
    log->log("fresh");

    const std::string text = readFile(file(next));
    EXPECT_TRUE(text.ends_with("fresh\n"));
    EXPECT_FALSE(text.starts_with("stale"));
    // Dots at the start mean the record was appended to the old text, which is right only where
    // the ring stayed.
    EXPECT_EQ(text.starts_with('.'), next == stored);
    EXPECT_EQ(storedIndex(), std::to_string(next));
  }
}

// The move itself has something to tell, and that note must stand in the new file ahead of the
// record that caused the move.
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
    // The case before left a log_2.txt, and neither a folder nor a pipe can be made at a name that
    // is taken.
    remove(file(2));
    each.make(file(2));
    log->log("fresh");

    const std::string asideAs = file(2).string() + ".bad";
    // The type is asked without opening what stands there, since opening a pipe to read would wait
    // for a writer.
    EXPECT_EQ(std::filesystem::symlink_status(asideAs).type(), each.type);
    EXPECT_EQ(withoutTimes(readFile(file(2))),
              fmt::format("ERROR - {} stood in the place of {}, and is kept as {}\nINFO - fresh\n", each.kind,
                          file(2).string(), asideAs));
    EXPECT_EQ(storedIndex(), "2");
    // Frees the name, so that the next case is set aside under the same one.
    std::filesystem::remove_all(asideAs);
  }
}

/// A folder of log files that only the plain user writes to, where the tests run as root.
struct PlainUsersFolder {
  // The folder gets mode 0755, so its owner alone can create files in it while others may still
  // enter and read.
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
    // The rig, database and log are built inside the child, so they run with its rights from the
    // start, and only text comes back.
    return inChildProcess(
        [&] {
          playtest::Rig rig({.documents = folder.path});
          // Kept in memory, so that the stored number works even where the folder refuses all
          // writing, and each call starts from a new table.
          const auto db = Database::open(":memory:");
          Log log(rig.engine);
          log.set({.db = db.get(), .debugCalls = false});
          // Keeps the messages themselves out of the console, so that what the answer shows there
          // is what the log says about its files.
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
  // The text and the owner come first: afterwards the file would refuse the text, and it must be
  // the mode or the flag that stops the log, not a foreign owner.
  writeFile(file, "older\n");
  giveToPlainUser(file);
  if (!immutable) {
    permissions(file, std::filesystem::perms::none);
    return "";
  }
  return makeImmutable(file);
}

void makeWritable(const std::filesystem::path& file) {
  // Follows links, so a link that leads nowhere returns here: that row has nothing to undo.
  if (!is_regular_file(file)) return;
  // The flag goes before the mode, since the mode of an immutable file cannot be changed.
  if (geteuid() == 0) makeChangeable(file);
  permissions(file, std::filesystem::perms::owner_all);
}

/// A current file that refuses the record for a reason of its own, and what the log says of it.
struct Unwritable {
  // Also the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  /// Makes the file refuse; empty where it does, else why it cannot here.
  std::string (*make)(const std::filesystem::path& file);
  bool asPlainUser;  ///< Its mode binds only the plain user.
  // The system's own words for the error, as they appear in the note.
  const char* reason;
  const char* left;  ///< What stands at the file's name afterwards: its text, or where a link there leads.
};

// GoogleTest finds this by the type of the parameter and shows the name in place of the bytes of
// the struct.
void PrintTo(const Unwritable& row, std::ostream* out) { *out << row.name; }

/// The text of the file, or where a link at its name leads.
std::string whatStandsAt(const std::filesystem::path& file) {
  // Asks about the link itself, so that one leading nowhere is still told from a file and answers
  // with its target.
  return is_symlink(symlink_status(file)) ? read_symlink(file).string() : readFile(file);
}

class AFileThatCannotBeWritten : public testing::TestWithParam<Unwritable> {};

TEST_P(AFileThatCannotBeWritten, IsPassedOverForTheNextWhichSaysWhy) {
  const Unwritable& row = GetParam();
  const PlainUsersFolder folder;
  // A row that cannot be set up here, such as an immutable file on a file system without that
  // flag, is skipped with its reason.
  if (const std::string why = row.make(folder.file(1)); !why.empty()) GTEST_SKIP() << why;
  // Two records, to show that the note is written once and the second goes straight to log_2.txt.
  const std::string answer = folder.log({"fresh", "and more"}, row.asPlainUser);
  // Comes before the file is read back, which mode 000 would refuse when the tests themselves run
  // as a plain user.
  makeWritable(folder.file(1));

  const std::string note =
      fmt::format("log_1.txt could not be written ({}), so the log goes on in log_2.txt", row.reason);
  // The answer ends in the stored number, so the 2 shows that the move was kept for the next run.
  EXPECT_EQ(answer, note + "\n2");
  EXPECT_EQ(whatStandsAt(folder.file(1)), row.left);
  EXPECT_EQ(withoutTimes(readFile(folder.file(2))), "ERROR - " + note + "\nINFO - fresh\nINFO - and more\n");
}

const Unwritable unwritable[] = {
    {"OfMode000ForThePlainUser", [](const std::filesystem::path& file) { return makeUnwritable(file, false); }, true,
     "Permission denied", "older\n"},
    {"ImmutableForRoot", [](const std::filesystem::path& file) { return makeUnwritable(file, true); }, false,
     "Operation not permitted", "older\n"},
    {"ALinkIntoAMissingFolder",
     [](const std::filesystem::path& file) {
       // Opening through the link fails because its folder is missing, though the log's own folder
       // is in order.
       create_symlink("gone/log_1.txt", file);
       return std::string();
     },
     false, "No such file or directory", "gone/log_1.txt"},
};

INSTANTIATE_TEST_SUITE_P(Rows, AFileThatCannotBeWritten, testing::ValuesIn(unwritable),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LoggerOnAFolder, WhereNoFileOfTheRingCanBeWrittenTheConsoleTakesTheRecordsAndSaysSoOnce) {
  const PlainUsersFolder folder;
  // Without write permission for the owner, no file of the ring can be created. Each of the four
  // is tried, and the step from 4 back to 1 ends the round.
  permissions(folder.folder.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                      std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const std::string answer = folder.log({"fresh", "and more"}, true);
  permissions(folder.folder.path, std::filesystem::perms::owner_all);

  EXPECT_THAT(answer, HasSubstr("log_4.txt could not be written (Permission denied), so the log goes on in log_1.txt"));
  const std::string alone =
      "no file of the log in " + folder.folder.path.string() + " could be written, so it goes on in the console alone";
  // The first and the last place of the sentence must be the same, so it was said once although
  // two records came after.
  EXPECT_THAT(answer, HasSubstr(alone));
  EXPECT_EQ(answer.find(alone), answer.rfind(alone)) << "once said";
  // In the console the records keep their times and levels. The number is 1 at the end, back where
  // the round began.
  EXPECT_THAT(withoutTimes(answer), EndsWith(alone + "\nINFO - fresh\nINFO - and more\n1\n"));
}

// Moving the ring stores the new number, and that write can itself find trouble and call the log
// again while the first record is still on its way.
TEST(LoggerOnAFolder, WhatAStoreTellsAsTheRingMovesOnGoesInBeforeTheRecordInTheOrderItCame) {
  const PlainUsersFolder folder;
  const playtest::TemporaryFolder storeFolder;
  giveToPlainUser(storeFolder.path);
  const std::filesystem::path journal = storeFolder.path / "sample.db-journal";
  const std::string answer = inChildProcess(
      [&] {
        // The store is opened and told to the log as the game does it.
        playtest::Rig rig({.documents = folder.folder.path});
        Database::Store store = Database::openStore(storeFolder.path / "sample.db");
        Log log(rig.engine);
        store.database->onTrouble = [&log](const std::string& why) { log.error(why); };
        log.set({.db = store.database.get(), .debugCalls = false});
        log.logInfoInConsole = false;
        // Makes log_1.txt and the table while the folder and the store still allow it.
        log.log("first");

        // The next record finds log_1.txt and log_2.txt refused, in a folder that keeps them, and the store finds a
        // pipe at its journal as the ring moves on.
        writeFile(folder.file(2), "older\n");
        // Must exist before the folder becomes read-only: the log can then open it, but could not
        // create it.
        writeFile(folder.file(3), "older\n");
        permissions(folder.file(1), std::filesystem::perms::none);
        permissions(folder.file(2), std::filesystem::perms::none);
        permissions(folder.folder.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        // Put there after the first record's write is done with its journal, so that the next
        // write, which stores the number 2, meets it.
        if (mkfifo(journal.c_str(), 0600) != 0) return std::string("no pipe");
        log.log("fresh");
        return fmt::format("{}", fmt::join(rig.device.console, "\n"));
      },
      {.asPlainUser = true});
  permissions(folder.folder.path, std::filesystem::perms::owner_all);

  // Storing the 2 meets the pipe, so that note falls between the two moves. The pipe is then out
  // of the way, and storing the 3 has nothing to tell.
  const std::vector<std::string> told{
      "log_1.txt could not be written (Permission denied), so the log goes on in log_2.txt",
      fmt::format("a pipe stood in the place of {}, and is kept as {}.bad", journal.string(), journal.string()),
      "log_2.txt could not be written (Permission denied), so the log goes on in log_3.txt"};
  EXPECT_EQ(answer, fmt::format("{}", fmt::join(told, "\n")));
  std::string records = "older\n";
  for (const std::string& line : told) records += "ERROR - " + line + "\n";
  EXPECT_EQ(withoutTimes(readFile(folder.file(3))), records + "INFO - fresh\n");
}

// A missing folder is not the fault of one file, so the ring stays where it is, and the log
// returns to the same file as soon as that can be written.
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
  EXPECT_THAT(rig.device.console, Not(Contains(HasSubstr("so the log goes on in log_"))))
      << "no file past the first was tried";
}

/// While it lives, the process can open no more files: its limit is lowered, and every descriptor under it taken.
class NoDescriptorLeft {
 public:
  // Lowers the soft limit and leaves the hard one, so that the destructor may raise it again.
  NoDescriptorLeft() {
    // The sanitizers check a call on a class with virtual functions the first time they meet it, through descriptors
    // of their own: they meet what the log does with a reason here, while descriptors can still be had.
    const std::error_code reason(EMFILE, std::generic_category());
    (void)(reason == std::error_code() || reason == std::errc::permission_denied || reason.message().empty());
    getrlimit(RLIMIT_NOFILE, &before);
    // At most 256 descriptors have to be taken, and a limit that is already lower, such as 100, is
    // not raised.
    const rlimit few{std::min<rlim_t>(before.rlim_cur, 256), before.rlim_max};
    setrlimit(RLIMIT_NOFILE, &few);
    // Runs until open fails. What was opened is remembered, since the destructor has to close just
    // these.
    for (int descriptor; (descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(descriptor);
  }
  ~NoDescriptorLeft() {
    for (const int descriptor : taken) close(descriptor);
    setrlimit(RLIMIT_NOFILE, &before);
  }
  // A copy would close the same descriptors a second time.
  NoDescriptorLeft(const NoDescriptorLeft&) = delete;
  NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

 private:
  rlimit before{};
  std::vector<int> taken;
};

/// Trouble that is no fault of any one file.
struct Trouble {
  const char* name;
  /// Runs the body in the trouble, given the size of the current file.
  void (*in)(std::size_t held, const std::function<void()>& body);
  const char* reason;
};

void PrintTo(const Trouble& row, std::ostream* out) { *out << row.name; }

// Takes the interface and not TestWithParam, because Logger is a testing::Test already and a
// second one would make the base ambiguous.
class NoFaultOfTheFile : public Logger, public testing::WithParamInterface<Trouble> {};

TEST_P(NoFaultOfTheFile, SendsEachRecordWholeToTheConsoleAndTheRingStays) {
  log->log("first");
  // Files that the log could move on to, so that their unchanged text shows it tried none of them.
  for (const int index : {2, 3, 4}) writeFile(file(index), "older\n");
  // The size is read before the trouble begins; with no descriptor left, the file could not be
  // opened for it.
  GetParam().in(readFile(file(1)).size(), [&] {
    log->log("a record longer than the room that is left");
    log->log("and one more");
  });
  log->log("after");

  // The whole text is compared, so a piece of a record left behind by the full disk would show
  // between "first" and the note.
  EXPECT_EQ(withoutTimes(readFile(file(1))),
            "INFO - first\nERROR - the log goes on in log_1.txt again\nINFO - after\n");
  for (const int index : {2, 3, 4}) EXPECT_EQ(readFile(file(index)), "older\n") << index;
  EXPECT_EQ(storedIndex(), "1");
  // Each record from the time of trouble comes twice: in full with its time, because no file holds
  // it, and as the plain message that the console shows of any info record.
  EXPECT_THAT(rig.device.console,
              ElementsAre("first",
                          fmt::format("{} could not be written ({}), so the log goes on in the console alone",
                                      file(1).string(), GetParam().reason),
                          EndsWith(" - INFO - a record longer than the room that is left"),
                          "a record longer than the room that is left", EndsWith(" - INFO - and one more"),
                          "and one more", "the log goes on in log_1.txt again", "after"));
}

const Trouble troubles[] = {
    {"NoDescriptorLeft",
     [](std::size_t, const std::function<void()>& body) {
       const NoDescriptorLeft crowded;
       body();
     },
     "Too many open files"},
    {"AFullDisk",
     [](std::size_t held, const std::function<void()>& body) {
       // Even the shorter message makes a record of at least 47 characters: 23 for the date, 1 for
       // the time, 10 around and including the level, 12 for the message and 1 for the line end.
       const FullDisk full(held + 40);  // room for the beginning of the next record, and for no whole one
       body();
     },
     "File too large"},
};

INSTANTIATE_TEST_SUITE_P(Rows, NoFaultOfTheFile, testing::ValuesIn(troubles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Logger, AStoredNumberThatMakesNoSenseCountsAsOne) {
  // Zero and negative numbers, a fraction, a path and a number too large for an int: each must
  // lead to log_1.txt, so the stored text never becomes part of a file name.
  for (const char* stored : {"0", "-2", "2.5", "../x", "", "99999999999999999999"}) {
    launchAt(stored);
    log->log("fresh");
    EXPECT_THAT(readFile(file(1)), EndsWith("fresh\n")) << stored;
  }
}

TEST_F(Logger, TheTableMayHaveAnyName) {
  // Set before the first record, which creates the table. The quote inside the name has to be
  // doubled, as in the query below, or the rest would run as a statement of its own.
  log->tableName = R"(odd"; DROP TABLE x; --)";
  log->log("fresh");
  EXPECT_EQ(db->run(R"(SELECT value FROM "odd""; DROP TABLE x; --")"), Database::Rows{{"1"}});
}

TEST_F(Logger, WithoutADatabaseARecordIsDroppedButTheAlertStillShows) {
  // Takes away the database and the address, and the next line the backend; the alert must not
  // depend on any of them.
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
  // The file is what follows the last slash before the line number, so without a slash it is
  // empty. The number counts only with a colon after it, which "src/a.cpp:12" lacks. The message
  // keeps letters and spaces: "(code 7)" becomes "code ", and "images/b.cpp" becomes "imagesbcpp".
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
    // The log file, unlike the backend, gets the error's text unchanged.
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

  // File 4 comes before file 1 in the ring, so it counts as the previous file and is attached
  // after the current one.
  writeFile(file(4), "older");
  launch();
  log->sendEmail();
  EXPECT_EQ(rig.device.mails.back().subject, "Log report - Ossivar");
  EXPECT_EQ(rig.device.mails.back().body, deviceLine);
  EXPECT_THAT(attachments(), ElementsAre(file(1), file(4)));
}

}  // namespace
}  // namespace ossivar
