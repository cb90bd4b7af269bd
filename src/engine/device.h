// What the game asks of the machine it runs on. The desktop is one device; tests and tools bring their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time.h"

namespace ossivar {

struct Asset;

struct DeviceInfo {
  std::string platformName, platformVersion;
  std::string name, model, manufacturer, architecture;
  std::string appName, appVersion;
  std::string androidVersionCode;  ///< Empty on every other platform.
  std::string orientation = "portrait";
  bool simulator = false;
  int pixelWidth = 0, pixelHeight = 0;
};

struct Mail {
  struct Attachment {
    std::filesystem::path file;
    std::string type;
  };

  std::string to, subject;
  std::string body;  ///< Plain text.
  std::vector<Attachment> attachments;
};

/// How the share popup was closed.
struct ShareOutcome {
  std::string name, type, action;
  bool limitReached = false;
};

class Device {
 public:
  virtual ~Device() = default;

  virtual const DeviceInfo& info() const = 0;
  /// Seconds since the epoch. A device without a clock of its own derives them from the game time it is given.
  virtual std::int64_t calendarSeconds(Duration sinceLaunch) const = 0;
  /// The time since the app started by the machine's steady clock, which goes on through stalls and suspensions that
  /// game time skips. Only for records of when things happened, never for play. A device without a clock of its own
  /// gives back the game time it is given.
  virtual Duration uptime(Duration gameTime) const = 0;
  /// Writes one line to the console.
  virtual void print(std::string_view line) = 0;

  /// Decodes a sound ahead of its first play. Every load is matched by one release; a copy that is playing plays on.
  virtual void loadSound(const Asset& sound) = 0;
  virtual void playSound(const Asset& sound) = 0;
  virtual void releaseSound(const Asset& sound) = 0;

  virtual void hideStatusBar() = 0;
  virtual void vibrate() = 0;
  /// These answer false when nothing on the device can do it.
  virtual bool openURL(const std::string& address) = 0;
  virtual bool composeMail(const Mail& mail) = 0;
  virtual bool canShare(const std::string& service) const = 0;
  virtual void share(const std::string& service, const std::string& link,
                     std::function<void(const ShareOutcome&)> onClosed) = 0;

  /// Bytes that the allocator has handed out. Too slow to ask every frame.
  virtual std::size_t memoryInUse() const = 0;
  virtual std::size_t textureMemoryInUse() const = 0;
};

}  // namespace ossivar
