// The logger. It appends records to a ring of text files, and reports every unhandled error to the backend, to the
// current file and to the player, who can mail the files to us. A running game owns one, from before anything that
// could fail. The number of the current file is kept in a database, so the ring goes on across runs.
//
// Every record reaches a file whole, or else the console: a stand-in at a file's name is set aside, and a file that
// cannot be written is passed over for the next of the ring, which says why first. Only where no file of the ring can
// be written, or for trouble that is no fault of one file, such as a folder that has gone, no descriptor or memory left
// or a full disk, does the console take the records, and says so once; the ring stays where it was.
#pragma once

#include <fmt/core.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/scope.h"

namespace ossivar {

class Database;
class Parse;

class Log {
 public:
  /// The arguments of `set`.
  struct Options {
    Database* db = nullptr;  ///< Keeps the file number, and must outlive the logger. No file is written without it.
    std::string alertEmail = {};  ///< The recipient of reports.
    bool alertErrors = true;      ///< Show the alert on an unhandled error.
    std::string fileNamePrefix = "log";
    std::filesystem::path directory = {};  ///< Empty: the documents folder.
    int numberOfRollingFiles = 4;
    bool debugCalls = true;  ///< Add the caller chain to informational records.
    int debugCallDepth = 3;  ///< The most frames in a caller chain.
    std::uintmax_t maxFileSizeInBytes = 102400;
  };

  /// Starts listening for unhandled errors.
  explicit Log(Engine& engine);

  void set(Options given);

  /// Writes the values, joined by `separator`, as one informational record, and prints them.
  template <class... Values>
  [[gnu::noinline]] void log(const Values&... values) {
    logTexts({fmt::format("{}", values)...});
  }

  /// Writes an ERROR record of a trouble that the game lives with, such as a file it cannot write, and prints it.
  void error(const std::string& message);

  /// Opens the mail form with the latest log files attached.
  void sendEmail();

  Parse* parse = nullptr;  ///< Hears of unhandled errors, once there is one.

  bool logInfoInFiles = true;
  bool logInfoInConsole = true;
  std::string separator = ", ";  ///< A line feed here gives every value a record of its own.
  std::string tableName = "log_params";

  std::string alertTitle = "Oops, an error occurred";
  std::string alertText = "Please report this error to administrator on email:\n\n";
  std::string alertButtonReport = "Report on email";
  std::string alertButtonDismiss = "Dismiss";
  std::string emailSubjectError = "Error report";
  std::string emailSubjectLog = "Log report";
  std::string emailPreText =
      "Hi\n\nI want to report an error in application. Logs files are attached. Here is my device info: \n";
  std::string emailPostText = "\n\n Thank you.";

 private:
  // log.cpp
  [[gnu::noinline]] void logTexts(const std::vector<std::string>& texts);
  void writeRecord(std::string_view level, const std::string& message, const std::string& callerChain,
                   const std::string& stackTrace);
  /// Appends the notes and the record to the current file, whole or not at all, and answers whether it did.
  bool writeToCurrentFile(const std::string& stamp, const std::string& record);
  /// The current file of the ring, open to append to; -1 where no file of the ring could be.
  int openCurrentFile();
  /// Whether the file itself keeps the record out, so that the next of the ring may take it.
  bool isTheFilesFault(const std::error_code& failure) const;
  /// Sends the records to the console until the file can be written again, and says why, once.
  void goOnInTheConsole(const std::filesystem::path& file, const std::error_code& failure);
  /// Answers whether something stood in the file's place.
  bool setAsideWhatStandsIn(const std::filesystem::path& file);
  int storedFileIndex();
  int nextFileIndex() const;
  /// Goes on to the next file of the ring, which it empties, and keeps its number.
  void moveRingOn();
  std::filesystem::path fileNumbered(int index) const;

  // error_report.cpp
  bool unhandledErrorListener(const UnhandledError& error);
  void composeReport(const std::string& subject, const std::string& body);
  std::string deviceLine() const;

  Engine& engine;
  Options options;
  std::optional<int> currentFileIndex;  ///< Read from the database with the first record of the run.
  std::vector<std::string> notes;       ///< ERROR records told while a record was on its way, to go in before it.
  bool writing = false;                 ///< A record is on its way to its file.
  bool consoleAlone = false;            ///< The last record went to the console, for want of a file to take it.
  Scope scope;
};

}  // namespace ossivar
