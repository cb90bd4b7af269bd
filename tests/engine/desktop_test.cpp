/*
 * Checks the frame pacer with invented times, and the desktop device against real processes, files
 * and sound drivers. The device tests set environment variables first and build the device
 * afterwards, because it finds its sound driver and mail program through them. Locals end in
 * reverse order, so the device is gone before the variables get their old values back. Work that
 * goes on outside the test is awaited by watching a file, for 30 seconds at most.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "engine/platform/desktop_device.h"
#include "engine/platform/frame_pacer.h"
#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

/// Sets an environment variable for as long as it lives.
class Variable {
 public:
  Variable(const char* name, const std::string& value) : name(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty optional means the variable was not set, so the destructor removes it instead of
    // leaving it empty.
    if (const char* old = std::getenv(name)) earlier = old;
    setenv(name, value.c_str(), 1);
  }
  ~Variable() { earlier ? setenv(name, earlier->c_str(), 1) : unsetenv(name); }

 private:
  const char* name;
  std::optional<std::string> earlier;
};

DesktopDevice makeDevice() {
  return {"Ossivar", "1", {540, 960}, [] { return 0; }};
}

TEST(FramePacer, TakesSixtyStepsASecondAtAnyRefreshRateButReplaysNoStall) {
  for (const int refreshRate : {24, 30, 50, 60, 144}) {
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    int steps = 0;
    // Multiplying before dividing keeps rounding errors from adding up: at 144 frames a second,
    // frame 1440 falls on exactly 10 s.
    for (int frame = 1; frame <= 10 * refreshRate; ++frame)
      steps += pacer.takeSteps(start + frame * 1'000'000'000ns / refreshRate);
    EXPECT_NEAR(steps, 600, 1) << refreshRate;
    // Five seconds after the last frame 300 steps would be due, but just one is taken, and the
    // next is due a full period later.
    EXPECT_EQ(pacer.takeSteps(start + 15s), 1);
    EXPECT_GT(pacer.nextStep(), start + 15s + 16ms);
  }
}

TEST(DesktopDevice, HandsMailOverWordForWordWithoutAShell) {
  const Variable silence("SDL_AUDIODRIVER", "none");
  const playtest::TemporaryFolder folder;
  // Only this folder is searched for programs, so the script below has to name /bin/mv in full.
  const Variable path("PATH", folder.path);
  const auto program = folder.path / "xdg-email", heard = folder.path / "xdg-email.heard";
  const Mail mail{
      "-x@example.org", "$(reboot); `id`", "\"quoted\" & more", {{program, ""}, {folder.path / "gone", ""}}};
  DesktopDevice device = makeDevice();
  // The program does not exist yet, so the mail cannot be handed over.
  EXPECT_FALSE(device.composeMail(mail));

  // Writes each argument followed by a bar, then renames the finished file, so the loop below
  // cannot read half a line. The "gone" attachment never exists and is missing from the expected
  // arguments.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$@\" >\"$0.part\" && /bin/mv \"$0.part\" \"$0.heard\"\n";
  permissions(program, std::filesystem::perms::owner_all);
  ASSERT_TRUE(device.composeMail(mail));
  for (int tries = 0; tries < 3000 && !exists(heard); ++tries) std::this_thread::sleep_for(10ms);
  std::string arguments;
  std::getline(std::ifstream(heard), arguments);
  EXPECT_EQ(arguments, "--utf8|--subject|$(reboot); `id`|--body|\"quoted\" & more|--attach|" + program.string() +
                           "|mailto:-x@example.org|");
  EXPECT_FALSE(device.openURL("fb://profile/1"));
}

TEST(DesktopDevice, PlaysWavAndMp3OnPastTheirRelease) {
  const playtest::TemporaryFolder folder;
  const auto recording = folder.path / "sound.raw";
  const Variable driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", recording);
  const Variable pace("SDL_DISKAUDIODELAY", "2");
  Assets assets(OSSIVAR_TEST_ASSETS);
  std::map<std::string, std::string> oneOfEachKind;
  for (const auto& entry : std::filesystem::directory_iterator(assets.folder / "audio"))
    oneOfEachKind[entry.path().extension()] = "audio" / entry.path().filename();

  for (const char* kind : {".wav", ".mp3"}) {
    {
      DesktopDevice device = makeDevice();
      const Asset& sound = assets.get(oneOfEachKind.at(kind));
      device.loadSound(sound);
      device.playSound(sound);
      device.releaseSound(sound);
      constexpr std::uintmax_t oneSecond = 44100 * 4;
      // Measured after the release, so the 176,400 further bytes must be written while the sound
      // is already released.
      const std::uintmax_t enough = file_size(recording) + oneSecond;
      for (int tries = 0; tries < 3000 && file_size(recording) < enough; ++tries) std::this_thread::sleep_for(10ms);
    }
    std::ifstream in(recording, std::ios::binary);
    // Silence is written as zeros; counting the other bytes tells sound from an idle device.
    EXPECT_GT(std::count_if(std::istreambuf_iterator(in), {}, [](char byte) { return byte != 0; }), 10'000) << kind;
  }
}

TEST(DesktopDevice, StaysSilentWithoutASoundDevice) {
  const Variable driver("SDL_AUDIODRIVER", "none");
  DesktopDevice device = makeDevice();
  const Asset sound{"audio/any.wav", "any.wav", std::nullopt};
  testing::internal::CaptureStdout();
  device.loadSound(sound);
  device.playSound(sound);
  device.releaseSound(sound);
  device.vibrate();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// This machine has no sound card, where the sound library looks for one at length and says so on the standard error.
TEST(DesktopDevice, StartsQuietlyWhereNoSoundDeviceIsFound) {
  const Variable driver("SDL_AUDIODRIVER", "alsa");
  testing::internal::CaptureStderr();
  {
    DesktopDevice device = makeDevice();
    // Shows that standard error works again once the device is built; if it stayed muted, this
    // line would be lost.
    std::fputs("after the search\n", stderr);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the search\n");
}

}  // namespace
}  // namespace ossivar
