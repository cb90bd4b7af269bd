/*
 * Makes one job for each text recipe in the sounds folder, or none if there is no such folder. A
 * job expands its recipe, synthesises samples from the text and writes them as a mono file through
 * libsndfile.
 */
#include "sound.h"

#include <sndfile.h>

#include "preprocessor.h"
#include "synthesis.h"

namespace ossivar::bake {
namespace {

// The source's name without ".txt" is the asset's name, so "click.wav.txt" yields a WAV file.
int formatOf(const fs::path& file) {
  if (file.extension() == ".wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  if (file.extension() == ".mp3") return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  throw std::runtime_error("a sound is a WAV or an MP3 file");
}

void save(const Samples& samples, const fs::path& file) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = formatOf(file);
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> out(sf_open(file.c_str(), SFM_WRITE, &info), sf_close);
  // A short write counts as a failure. When the open failed, the handle is null, and sf_strerror
  // then gives the reason for that.
  if (!out || sf_write_double(out.get(), samples.data(), std::ssize(samples)) != std::ssize(samples))
    throw std::runtime_error(sf_strerror(out.get()));
}

class SoundJob : public Job {
 public:
  SoundJob(fs::path art, fs::path source)
      : Job("audio" / source.stem()), art(std::move(art)), source(std::move(source)) {}

  std::string recipe() const override { return expand(art, source, source.filename(), {}); }

  void make(const fs::path& folder, const Workshop&) const override {
    const std::string text = recipe();
    blaming(source, [&] { save(synthesise(text), folder / asset.filename()); });
  }

 private:
  fs::path art, source;
};

}  // namespace

Jobs soundJobs(const fs::path& art) {
  Jobs jobs;
  if (!fs::is_directory(art / "sounds")) return jobs;
  for (const fs::path& file : fs::directory_iterator(art / "sounds"))
    if (file.extension() == ".txt") jobs.push_back(std::make_unique<SoundJob>(art, file));
  return jobs;
}

}  // namespace ossivar::bake
