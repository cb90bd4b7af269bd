// The logger's report of an unhandled error, and the mail that carries the log files.
#include "engine/engine.h"
#include "services/parse.h"
#include "shell/log.h"

namespace ossivar {
namespace {

constexpr auto nowhere = std::string_view::npos;
constexpr std::string_view extension = "cpp";

/// The first name after a slash that has the extension, up to the end of its last one.
std::string fileIn(std::string_view error) {
  for (auto slash = error.find('/'); slash != nowhere; slash = error.find('/', slash + 1)) {
    const std::string_view rest = error.substr(slash + 1);
    const std::string_view name = rest.substr(0, rest.find('/'));
    if (const auto found = name.rfind(extension); found != nowhere && found > 0)
      return std::string(name.substr(0, found + extension.size()));
  }
  return "";
}

std::string lettersAndBlanks(std::string_view description) {
  std::string kept(description);
  std::erase_if(kept, [](char c) { return c != ' ' && (c < 'a' || c > 'z') && (c < 'A' || c > 'Z'); });
  return kept;
}

/// Takes `path/file.cpp:line: description` apart. What cannot be found is empty.
Parse::Dimensions dimensionsOf(std::string_view error) {
  Parse::Dimensions parts{{"File", fileIn(error)}, {"line", ""}, {"Message", ""}};
  const std::string marker = std::string(extension) + ':';
  const auto found = error.find(marker);
  if (found == nowhere) return parts;
  const std::string_view rest = error.substr(found + marker.size());
  if (const auto colon = rest.find(':'); colon != nowhere) {
    parts["line"] = rest.substr(0, colon);
    parts["Message"] = lettersAndBlanks(rest.substr(colon + 1));
  }
  return parts;
}

}  // namespace

bool Log::unhandledErrorListener(const UnhandledError& error) {
  if (parse) parse->logEvent("Error", dimensionsOf(error.errorMessage), {});
  writeRecord("ERROR", error.errorMessage, "", error.stackTrace);
  if (options.alertErrors)
    engine.alerts.show({.title = alertTitle,
                        .text = alertText + error.errorMessage,
                        .buttons = {alertButtonReport, alertButtonDismiss},
                        .onButton = scope.guard([this](int button) {
                          if (button == 1)
                            composeReport(emailSubjectError, emailPreText + deviceLine() + emailPostText);
                        })});
  return true;
}

void Log::sendEmail() { composeReport(emailSubjectLog, deviceLine()); }

void Log::composeReport(const std::string& subject, const std::string& body) {
  Mail mail{options.alertEmail, subject + " - " + engine.device.info().appName, body, {}};
  // Before the first record of a run, the files worth sending are those of the run before.
  if (!currentFileIndex && options.db) currentFileIndex = storedFileIndex();
  if (currentFileIndex) {
    const int previous = *currentFileIndex > 1 ? *currentFileIndex - 1 : options.numberOfRollingFiles;
    // A mail form refuses to open at all for an attachment that is not there.
    for (const int index : {*currentFileIndex, previous})
      if (std::error_code ignored; exists(fileNumbered(index), ignored))
        mail.attachments.push_back({fileNumbered(index), "text/plain"});
  }
  if (!engine.device.composeMail(mail))
    engine.device.print("No mail program could be opened. The log files are in " + options.directory.string());
}

std::string Log::deviceLine() const {
  const DeviceInfo& device = engine.device.info();
  return fmt::format("Platform: {} {}, Device: {} - {}, Arhitecure: {}", device.platformName, device.platformVersion,
                     device.name, device.model, device.architecture);
}

}  // namespace ossivar
