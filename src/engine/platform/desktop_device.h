// The desktop as a device: its clock, console, sound, browser and mail program. It has no status bar and no share
// popup, and vibrates only where something with a rumble motor is plugged in.
#pragma once

#include <chrono>
#include <memory>

#include "engine/device.h"
#include "engine/geometry.h"

namespace ossivar {

class DesktopDevice : public Device {
 public:
  DesktopDevice(const std::string& appName, const std::string& appVersion, Size pixels,
                std::function<std::size_t()> textureBytes);
  ~DesktopDevice() override;

  const DeviceInfo& info() const override { return description; }
  std::int64_t calendarSeconds(Duration sinceLaunch) const override;
  /// Counted from the device's making, early in start-up.
  Duration uptime(Duration gameTime) const override;
  void print(std::string_view line) override;

  void loadSound(const Asset& sound) override;
  void playSound(const Asset& sound) override;
  void releaseSound(const Asset& sound) override;

  void hideStatusBar() override {}
  void vibrate() override;
  bool openURL(const std::string& address) override;
  /// Starts the mail program and does not wait for it.
  bool composeMail(const Mail& mail) override;
  bool canShare(const std::string&) const override { return false; }
  void share(const std::string&, const std::string&, std::function<void(const ShareOutcome&)>) override {}

  std::size_t memoryInUse() const override;
  std::size_t textureMemoryInUse() const override { return textureBytes(); }

 private:
  struct Parts;

  DeviceInfo description;
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
  std::function<std::size_t()> textureBytes;
  std::unique_ptr<Parts> parts;
};

}  // namespace ossivar
