#include "shell/log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <utility>

#include "engine/engine.h"
#include "engine/stack_trace.h"
#include "services/database.h"
#include "services/own_files.h"
#include "services/set_aside.h"

namespace ossivar {
namespace {

/// "ossivar::Log::log<int>(int const&)" is "log".
std::string plainName(const std::string& symbol) {
  std::string name;
  int nesting = 0;
  for (const char letter : symbol) {
    if (letter == '<' || letter == '(' || letter == '[') ++nesting;
    if (nesting == 0) name += letter;
    if (letter == '>' || letter == ')' || letter == ']') --nesting;
  }
  while (name.ends_with(' ')) name.pop_back();
  if (name.ends_with(" const")) name.resize(name.rfind(' '));
  return name.substr(name.find_last_of(": ") + 1);
}

/// Innermost first, from `Log::log` outwards, as far as the frames have names.
std::string callerChain(int depth) {
  std::vector<std::string> entries;
  for (const auto& frame : boost::stacktrace::stacktrace()) {
    const std::string name = plainName(frame.name());
    if (entries.empty() && name != "log") continue;
    if (name.empty() || std::ssize(entries) >= depth) break;
    const std::size_t line = frame.source_line();
    entries.push_back(line ? fmt::format("{} (line {})", name, line) : name);
  }
  return fmt::to_string(fmt::join(entries, " <- "));
}

/// Appends the whole text, or takes back what part of it was written: a record cut short would have the next glued
/// onto it.
std::error_code appendWhole(int descriptor, std::string_view text) {
  struct stat before {};
  if (fstat(descriptor, &before) != 0) return lastFailure();
  const std::error_code failure = writeAll(descriptor, text);
  if (failure && ftruncate(descriptor, before.st_size) != 0) return lastFailure();
  return failure;
}

/// Anything but a whole number above 0 counts as 1.
int fileIndexIn(const std::string& text) {
  int index = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, index);
  return error == std::errc() && end == last && index > 0 ? index : 1;
}

}  // namespace

Log::Log(Engine& engine) : engine(engine), scope(engine) {
  set({.numberOfRollingFiles = 6, .debugCallDepth = 4});
  scope.onError([this](const UnhandledError& error) { return unhandledErrorListener(error); });
}

void Log::set(Options given) {
  options = std::move(given);
  if (options.directory.empty()) options.directory = engine.documents;
}

void Log::logTexts(const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  const std::string chain = options.debugCalls && logInfoInFiles ? callerChain(options.debugCallDepth) : "";
  const auto messages = separator == "\n" ? texts : std::vector{fmt::to_string(fmt::join(texts, separator))};
  for (const std::string& message : messages) {
    if (logInfoInFiles) writeRecord("INFO", message, chain, "");
    if (logInfoInConsole) engine.device.print(message);
  }
}

void Log::error(const std::string& message) {
  writeRecord("ERROR", message, "", "");
  engine.device.print(message);
}

void Log::writeRecord(std::string_view level, const std::string& message, const std::string& callerChain,
                      const std::string& stackTrace) {
  if (!currentFileIndex && !options.db)
    return engine.device.print("LOGGER - internal error - no referece to database set");
  // Whatever is told while this record is on its way goes in before it, in the order it came: what the log says of its
  // files, which it tells through `error` like anyone, and what a store tells as the ring moves on.
  if (writing) return notes.push_back(message);
  writing = true;
  if (!currentFileIndex) currentFileIndex = storedFileIndex();

  const std::string stamp = fmt::format("{:%d.%m.%Y. %H:%M:%S} - {:.14g} - ", fmt::localtime(engine.calendarSeconds()),
                                        engine.uptime().count());
  const std::string record =
      fmt::format("{}{} - {}{}{}{}", stamp, level, message, callerChain.empty() ? "" : "\n\t", callerChain, stackTrace);
  if (!writeToCurrentFile(stamp, record)) engine.device.print(record);  // the notes were printed as they came
  notes.clear();
  writing = false;
}

bool Log::writeToCurrentFile(const std::string& stamp, const std::string& record) {
  const int descriptor = openCurrentFile();
  if (descriptor < 0) return false;
  const std::filesystem::path file = fileNumbered(*currentFileIndex);
  const std::string back = fmt::format("the log goes on in {} again", file.filename().string());
  std::string text;
  for (const std::string& note : notes) text.append(stamp).append("ERROR - ").append(note) += '\n';
  if (consoleAlone) text.append(stamp).append("ERROR - ").append(back) += '\n';
  const std::error_code failure = appendWhole(descriptor, text.append(record) += '\n');
  close(descriptor);
  if (failure) {
    goOnInTheConsole(file, failure);
    return false;
  }
  if (std::exchange(consoleAlone, false)) engine.device.print(back);
  return true;
}

int Log::openCurrentFile() {
  std::filesystem::path file = fileNumbered(*currentFileIndex);
  setAsideWhatStandsIn(file);
  std::error_code noSuchFile;
  const std::uintmax_t size = file_size(file, noSuchFile);
  if (!noSuchFile && size > options.maxFileSizeInBytes) moveRingOn();

  // A file that cannot be written is passed over for the next; where none can, the console is all there is until the
  // current one can be written again. Trouble that is no fault of the file sends the record to the console at once:
  // the next file would fare no better, and moving on would empty it.
  const int tries = consoleAlone ? 1 : options.numberOfRollingFiles;
  for (int attempt = 0; attempt < tries; ++attempt) {
    file = fileNumbered(*currentFileIndex);
    std::error_code failure;
    const int descriptor = openRegularFile(file, O_WRONLY | O_APPEND | O_CREAT, failure);
    if (descriptor >= 0 || consoleAlone) return descriptor;
    if (!isTheFilesFault(failure)) {
      goOnInTheConsole(file, failure);
      return -1;
    }
    error(fmt::format("{} could not be written ({}), so the log goes on in {}", file.filename().string(),
                      failure.message(), fileNumbered(nextFileIndex()).filename().string()));
    moveRingOn();
  }
  if (!std::exchange(consoleAlone, true))
    error(fmt::format("no file of the log in {} could be written, so it goes on in the console alone",
                      options.directory.string()));
  return -1;
}

// A right refused, a stand-in and a link into a folder that is not there belong to the file. So does a read-only file
// system, which a link may lead to; where it is the folder's own, the ring goes round as for a folder that refuses, and
// can empty nothing. Running out of descriptors, memory or room, a folder of the log that has gone, and anything not
// known to be the file's are not.
bool Log::isTheFilesFault(const std::error_code& failure) const {
  if (failure == notRegularFile() || failure == std::errc::permission_denied ||
      failure == std::errc::operation_not_permitted || failure == std::errc::read_only_file_system)
    return true;
  std::error_code unknown;
  const bool somethingMissing =
      failure == std::errc::no_such_file_or_directory || failure == std::errc::not_a_directory;
  return somethingMissing && is_directory(options.directory, unknown);
}

void Log::goOnInTheConsole(const std::filesystem::path& file, const std::error_code& failure) {
  if (!std::exchange(consoleAlone, true))
    error(fmt::format("{} could not be written ({}), so the log goes on in the console alone", file.string(),
                      failure.message()));
}

// Something in the file's place would have the record wait or vanish, so it goes aside, kept, and the file begins anew.
bool Log::setAsideWhatStandsIn(const std::filesystem::path& file) {
  const StandInSetAside standIn = setAsideStandIn(file);
  if (!standIn.note.empty()) error(standIn.note);
  return !standIn.note.empty();
}

int Log::storedFileIndex() {
  const std::string table = Database::quoted(tableName);
  options.db->run("CREATE TABLE IF NOT EXISTS " + table + " (id INTEGER PRIMARY KEY autoincrement, name, value);");
  const auto rows = options.db->run("SELECT value FROM " + table + " WHERE name = 'lastFileIndex'");
  if (rows && !rows->empty()) return fileIndexIn(rows->back().front());
  options.db->run("INSERT INTO " + table + " VALUES (NULL, 'lastFileIndex', '1');");
  return 1;
}

int Log::nextFileIndex() const { return *currentFileIndex < options.numberOfRollingFiles ? *currentFileIndex + 1 : 1; }

void Log::moveRingOn() {
  currentFileIndex = nextFileIndex();
  const std::filesystem::path file = fileNumbered(*currentFileIndex);
  if (!setAsideWhatStandsIn(file)) {
    std::error_code ignored;
    remove(file, ignored);
  }
  if (options.db)
    options.db->run("UPDATE " + Database::quoted(tableName) + " SET value = ? WHERE name = 'lastFileIndex';",
                    {std::to_string(*currentFileIndex)});
}

std::filesystem::path Log::fileNumbered(int index) const {
  return options.directory / fmt::format("{}_{}.txt", options.fileNamePrefix, index);
}

}  // namespace ossivar
