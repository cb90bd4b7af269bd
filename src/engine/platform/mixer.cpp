/*
 * Opens the sound device, keeps sounds decoded while they have users and plays them on free
 * channels. Standard error is diverted to a temporary file during the search for a device, then
 * given back. Users are counted by the asset's address, so load() and release() have to be called
 * with the same object. Without a device load() reports success and stores nothing, which leaves
 * play() nothing to find.
 */
#include "engine/platform/mixer.h"

#include <unistd.h>

#include <array>
#include <utility>

#include "engine/assets.h"

namespace ossivar {
namespace {

constexpr int sampleRate = 44100, bufferSamples = 1024, channelCount = 32;
constexpr int channelVolume = MIX_MAX_VOLUME * 3 / 4;  ///< Leaves room for sounds to add up.
constexpr std::size_t mostCopies = 4;
constexpr Uint64 togetherMs = 10;
constexpr int makeWayMs = 60;

}  // namespace

HeldBackErrors::HeldBackErrors() {
  std::fflush(stderr);
  held = std::tmpfile();
  saved = held ? dup(STDERR_FILENO) : -1;
  // When a step fails, end() undoes those that worked, and errors are written straight out.
  if (saved < 0 || dup2(fileno(held), STDERR_FILENO) < 0) end(false);
}

void HeldBackErrors::end(bool show) {
  if (!held) return;
  // Words still buffered have to reach the file before the descriptor is switched back.
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (show) {
    std::rewind(held);
    std::array<char, 4096> words{};
    while (const std::size_t count = std::fread(words.data(), 1, words.size(), held))
      std::fwrite(words.data(), 1, count, stderr);
  }
  std::fclose(std::exchange(held, nullptr));
}

Mixer::Mixer() : open(audio && Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, bufferSamples) == 0) {
  seeking.end(open);
  if (open) Mix_AllocateChannels(channelCount);
}

Mixer::~Mixer() {
  // The chunks have to go while the mixer is open; left to the member's own destructor, they would
  // be freed after Mix_Quit().
  sounds.clear();
  if (open) Mix_CloseAudio();
  Mix_Quit();
}

bool Mixer::load(const Asset& sound) {
  if (!open) return true;
  Loaded& loaded = sounds[&sound];
  // Counted even when decoding fails, so that each load pairs with one release.
  ++loaded.users;
  if (!loaded.chunk) loaded.chunk.reset(Mix_LoadWAV(sound.file.c_str()));
  return loaded.chunk != nullptr;
}

void Mixer::play(const Asset& sound) {
  const auto found = sounds.find(&sound);
  if (found == sounds.end() || !found->second.chunk) return;
  Loaded& loaded = found->second;
  loaded.channels = liveChannels(loaded);
  const Uint64 now = SDL_GetTicks64();
  // While a copy is live, a repeat 6 ms after the last start is dropped, and one after 10 ms
  // plays.
  if (!loaded.channels.empty() && now - loaded.lastStarted < togetherMs) return;
  if (loaded.channels.size() >= mostCopies) Mix_FadeOutChannel(loaded.channels.front(), makeWayMs);

  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;
  Mix_Volume(channel, channelVolume);
  Mix_PlayChannel(channel, loaded.chunk.get(), 0);
  loaded.channels.push_back(channel);
  loaded.lastStarted = now;
}

void Mixer::release(const Asset& sound) {
  if (const auto found = sounds.find(&sound); found != sounds.end()) --found->second.users;
  dropUnused();
}

std::vector<int> Mixer::liveChannels(const Loaded& loaded) {
  std::vector<int> live = loaded.channels;
  std::erase_if(live, [&](int channel) {
    // A free channel may since have been given to another sound, so it must still hold this chunk
    // to count.
    return !Mix_Playing(channel) || Mix_GetChunk(channel) != loaded.chunk.get() ||
           Mix_FadingChannel(channel) == MIX_FADING_OUT;
  });
  return live;
}

// Freeing a sound would cut it off, so one that is still playing waits for a later release.
void Mixer::dropUnused() {
  std::erase_if(sounds,
                [](const auto& entry) { return entry.second.users <= 0 && liveChannels(entry.second).empty(); });
}

}  // namespace ossivar
