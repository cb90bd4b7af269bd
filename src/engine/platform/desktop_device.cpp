/*
 * Answers the engine's device calls with SDL, POSIX and glibc services. The constructor reads the
 * machine's description once, while clocks and heap use are read afresh at each call. Sound, mail
 * and vibration go through one Parts object, so the mixer, the started children and the motor
 * carry over between calls. A sound that cannot be decoded is reported on the console; a browser
 * or mail program that cannot be started comes back as false.
 */
#include "engine/platform/desktop_device.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <iostream>
#include <optional>

#include "engine/assets.h"
#include "engine/platform/mixer.h"

namespace ossivar {
namespace {

class Rumbler {
 public:
  Rumbler() {
    // Stops at the first device that opens and accepts rumble. One that opens but cannot rumble is
    // closed by the reset, which leaves motor null and lets the search go on.
    for (int index = 0; haptics && !motor && index < SDL_NumHaptics(); ++index) {
      motor.reset(SDL_HapticOpen(index));
      if (motor && SDL_HapticRumbleInit(motor.get()) != 0) motor.reset();
    }
  }

  void buzz() const {
    constexpr float strength = 0.6F;
    constexpr Uint32 milliseconds = 200;
    if (motor) SDL_HapticRumblePlay(motor.get(), strength, milliseconds);
  }

 private:
  // Must stay above motor: members are destroyed in reverse order, so the device is closed before
  // this goes.
  Subsystem haptics{SDL_INIT_HAPTIC};
  Owned<SDL_Haptic, SDL_HapticClose> motor;
};

/// Runs other programs by argument list, so that no text is ever read as a command.
class Launcher {
 public:
  bool start(std::vector<std::string> arguments) {
    // waitpid gives 0 for a child still running, its id once it has ended and -1 on error;
    // anything but 0 drops the entry. This also reaps ended children, which would otherwise stay
    // as zombies.
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    // These point into the strings of arguments, which must stay unchanged until the spawn
    // returns. The list has to end in a null pointer.
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, pointers.front(), nullptr, nullptr, pointers.data(), environ) != 0) return false;
    children.push_back(child);
    return true;
  }

 private:
  std::vector<pid_t> children;  ///< Not yet known to have ended.
};

std::vector<std::string> mailCommand(const Mail& mail) {
  std::vector<std::string> command{"xdg-email", "--utf8"};
  const auto addOption = [&](const char* option, const std::string& value) {
    if (!value.empty()) command.insert(command.end(), {option, value});
  };
  addOption("--subject", mail.subject);
  addOption("--body", mail.body);
  // Given an error code, these file calls do not throw, so a missing attachment is left out and
  // the mail still opens.
  std::error_code ignored;
  for (const Mail::Attachment& attachment : mail.attachments)
    if (is_regular_file(attachment.file, ignored)) addOption("--attach", absolute(attachment.file, ignored));
  // As an address, it cannot be taken for an option.
  if (!mail.to.empty()) command.push_back("mailto:" + mail.to);
  return command;
}

}  // namespace

struct DesktopDevice::Parts {
  Mixer mixer;
  Launcher launcher;
  std::optional<Rumbler> rumbler;  ///< Looking for one is slow, so it waits for the first vibration.
};

DesktopDevice::DesktopDevice(const std::string& appName, const std::string& appVersion, Size pixels,
                             std::function<std::size_t()> textureBytes)
    : textureBytes(std::move(textureBytes)), parts(std::make_unique<Parts>()) {
  utsname system{};
  uname(&system);
  description = {.platformName = system.sysname,
                 .platformVersion = system.release,
                 .name = system.nodename,
                 .model = "desktop",
                 .manufacturer = "unknown",
                 .architecture = system.machine,
                 .appName = appName,
                 .appVersion = appVersion,
                 .androidVersionCode = "",
                 .pixelWidth = static_cast<int>(pixels.width),
                 .pixelHeight = static_cast<int>(pixels.height)};
}

// Defined here, where Parts is complete, because unique_ptr needs the full type to delete it.
DesktopDevice::~DesktopDevice() = default;

std::int64_t DesktopDevice::calendarSeconds(Duration) const { return std::time(nullptr); }

Duration DesktopDevice::uptime(Duration) const { return std::chrono::steady_clock::now() - launched; }

void DesktopDevice::print(std::string_view line) { std::cout << line << '\n' << std::flush; }

void DesktopDevice::loadSound(const Asset& sound) {
  if (!parts->mixer.load(sound)) print("cannot decode " + sound.name + ": " + SDL_GetError());
}

void DesktopDevice::playSound(const Asset& sound) { parts->mixer.play(sound); }

void DesktopDevice::releaseSound(const Asset& sound) { parts->mixer.release(sound); }

void DesktopDevice::vibrate() {
  // The Rumbler is kept even when it found no motor, so the search runs once.
  if (!parts->rumbler) parts->rumbler.emplace();
  parts->rumbler->buzz();
}

// SDL cannot tell whether anything took an address. A browser is safe to assume; a phone app's own scheme is not.
bool DesktopDevice::openURL(const std::string& address) {
  return (address.starts_with("https://") || address.starts_with("http://")) && SDL_OpenURL(address.c_str()) == 0;
}

bool DesktopDevice::composeMail(const Mail& mail) { return parts->launcher.start(mailCommand(mail)); }

std::size_t DesktopDevice::memoryInUse() const {
  // uordblks counts bytes in use within malloc's arenas, hblkhd those in separately mapped blocks,
  // which is where large allocations tend to go.
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

}  // namespace ossivar
