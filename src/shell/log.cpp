#include "shell/log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fcntl.h>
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
  // What a store tells while this record is on its way, as the ring moves on, goes in before it.
  if (writing) return notes.push_back(message);
  writing = true;
  if (!currentFileIndex) currentFileIndex = storedFileIndex();

  const std::string stamp = fmt::format("{:%d.%m.%Y. %H:%M:%S} - {:.14g} - ", fmt::localtime(engine.calendarSeconds()),
                                        engine.uptime().count());
  const int descriptor = openCurrentFile();
  const std::string record =
      fmt::format("{}{} - {}{}{}{}", stamp, level, message, callerChain.empty() ? "" : "\n\t", callerChain, stackTrace);
  std::string text;
  for (const std::string& note : std::exchange(notes, {})) text.append(stamp).append("ERROR - ").append(note) += '\n';
  if (descriptor >= 0) {
    writeAll(descriptor, text.append(record) += '\n');
    close(descriptor);
  } else {
    engine.device.print(record);  // the notes were printed as they came
  }
  writing = false;
}

int Log::openCurrentFile() {
  std::filesystem::path file = fileNumbered(*currentFileIndex);
  noteStandInSetAside(file);
  std::error_code noSuchFile;
  const std::uintmax_t size = file_size(file, noSuchFile);
  if (!noSuchFile && size > options.maxFileSizeInBytes) moveRingOn();

  // A file that cannot be written is passed over for the next; where none can, the console is all there is until the
  // current one can be written again. A folder that is not there is no fault of any one file.
  const int tries = consoleAlone ? 1 : options.numberOfRollingFiles;
  for (int attempt = 0; attempt < tries; ++attempt) {
    file = fileNumbered(*currentFileIndex);
    std::error_code failure;
    const int descriptor = openRegularFile(file, O_WRONLY | O_APPEND | O_CREAT, failure);
    if (descriptor >= 0) {
      if (std::exchange(consoleAlone, false))
        notes.push_back(fmt::format("the log goes on in {} again", file.filename().string()));
      return descriptor;
    }
    if (consoleAlone || failure == std::errc::no_such_file_or_directory || failure == std::errc::not_a_directory) break;
    note(fmt::format("{} could not be written ({}), so the log goes on in {}", file.filename().string(),
                     failure.message(), fileNumbered(nextFileIndex()).filename().string()));
    moveRingOn();
  }
  if (!std::exchange(consoleAlone, true))
    note(fmt::format("no file of the log in {} could be written, so it goes on in the console alone",
                     options.directory.string()));
  return -1;
}

void Log::note(const std::string& text) {
  engine.device.print(text);
  notes.push_back(text);
}

// Something in the file's place would have the record wait or vanish, so it goes aside, kept, and the file begins anew.
bool Log::noteStandInSetAside(const std::filesystem::path& file) {
  const StandInSetAside standIn = setAsideStandIn(file);
  if (!standIn.note.empty()) note(standIn.note);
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
  if (!noteStandInSetAside(file)) {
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
