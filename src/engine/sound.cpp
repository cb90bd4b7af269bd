/*
 * Ties a sound's stay in the device to a shared `Loaded`: making one loads the sound, and losing
 * the last copy of the `Sound` releases it.
 */
#include "engine/sound.h"

#include "engine/engine.h"

namespace ossivar {

struct Sound::Loaded {
  Loaded(Device& device, const Asset& asset) : device(device), asset(asset) { device.loadSound(asset); }
  ~Loaded() { device.releaseSound(asset); }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;

  // Used again on release, so both must outlive the last copy.
  Device& device;
  const Asset& asset;
};

Sound::Sound(Engine& engine, std::string_view file)
    : loaded(std::make_shared<Loaded>(engine.device, engine.assets.get(file))) {}

void Sound::play() const {
  if (loaded) loaded->device.playSound(loaded->asset);
}

}  // namespace ossivar
