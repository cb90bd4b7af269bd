// A device that does nothing but remember what it was asked. Its calendar follows game time from a fixed start, and its
// clock runs ahead of game time by whatever a test says was lost.
#pragma once

#include <ostream>

#include "engine/assets.h"
#include "engine/device.h"

namespace ossivar::playtest {

class RecordingDevice : public Device {
 public:
  struct Share {
    std::string service, link;
    std::function<void(const ShareOutcome&)> onClosed;
  };

  const DeviceInfo& info() const override { return description; }
  std::int64_t calendarSeconds(Duration sinceLaunch) const override {
    return launchSeconds + std::chrono::duration_cast<std::chrono::seconds>(sinceLaunch + timeTolerance).count();
  }
  Duration uptime(Duration gameTime) const override { return gameTime + timeLost; }
  void print(std::string_view line) override {
    if (echo)
      *echo << line << '\n';
    else
      console.emplace_back(line);
  }

  void loadSound(const Asset&) override { ++soundsLoaded; }
  void playSound(const Asset& sound) override { sounds.push_back(sound.name); }
  void releaseSound(const Asset&) override { --soundsLoaded; }

  void hideStatusBar() override { statusBarHidden = true; }
  void vibrate() override { ++vibrations; }
  bool openURL(const std::string& address) override {
    addresses.push_back(address);
    return address.starts_with("http");
  }
  bool composeMail(const Mail& mail) override {
    mails.push_back(mail);
    return true;
  }
  bool canShare(const std::string&) const override { return sharingAvailable; }
  void share(const std::string& service, const std::string& link,
             std::function<void(const ShareOutcome&)> onClosed) override {
    shares.push_back({service, link, std::move(onClosed)});
  }

  std::size_t memoryInUse() const override { return memoryBytes; }
  std::size_t textureMemoryInUse() const override { return textureBytes; }

  // What it answers.
  DeviceInfo description;
  std::int64_t launchSeconds = 0;
  Duration timeLost{};  ///< How far the machine's clock has run ahead of game time, as after a stall or a suspension.
  bool sharingAvailable = false;
  std::size_t memoryBytes = 0, textureBytes = 0;
  std::ostream* echo = nullptr;  ///< Takes the console lines in place of `console`.

  // What it was asked.
  std::vector<std::string> console, sounds, addresses;
  std::vector<Mail> mails;
  std::vector<Share> shares;
  int soundsLoaded = 0, vibrations = 0;
  bool statusBarHidden = false;
};

}  // namespace ossivar::playtest
