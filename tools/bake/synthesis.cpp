/*
 * Turns the text of a recipe into samples. A recipe is cut at ';' into statements, and a statement
 * at '|' into a head and the stages that follow it. Each stage rewrites one buffer in place, with
 * arguments that may glide as it goes. A layer has a buffer of its own, which is then added to the
 * mix, while a mix statement sends the sum so far through its stages. The stages share one random
 * generator, so adding or moving one may change the chance in those after it.
 */
#include "synthesis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

#include "support.h"

namespace ossivar::bake {
namespace {

using std::numbers::pi;

constexpr double edgeFade = 0.0004, layerFade = 0.01, soundFade = 0.06;  ///< Seconds.
// 19845 Hz, a little under half the sample rate, where the tangent in Filter::run would go to
// infinity and a sine would start to alias.
constexpr double highestFrequency = 0.45 * sampleRate;

// Rounds down. The length must not be negative, which playStatement checks before it calls.
std::size_t samplesIn(double seconds) { return static_cast<std::size_t>(seconds * sampleRate); }

double number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  // The whole text has to be used up, so "3x" fails although it starts with a number.
  if (error != std::errc() || end != text.end()) throw std::runtime_error("'" + std::string(text) + "' is no number");
  return value;
}

/// A value that glides through its points in the course of a layer: "3", "0,1,0" or "0,1@0.1,0".
class Curve {
 public:
  explicit Curve(const std::string& text) {
    const std::vector<std::string> parts = split(text, ",");
    for (const std::string& part : parts) {
      const auto at = part.find('@');
      const double evenly = static_cast<double>(points.size()) / std::max<double>(std::ssize(parts) - 1, 1);
      points.push_back({at == part.npos ? evenly : number(part.substr(at + 1)), number(part.substr(0, at))});
    }
    if (points.empty() || !std::ranges::is_sorted(points, {}, &Knot::share))
      throw std::runtime_error("'" + text + "' is no curve");
  }

  double at(double share) const {
    const auto next = std::ranges::upper_bound(points, share, {}, &Knot::share);
    if (next == points.begin()) return next->value;
    const Knot& last = *std::prev(next);
    if (next == points.end()) return last.value;
    return std::lerp(last.value, next->value, (share - last.share) / (next->share - last.share));
  }

 private:
  struct Knot {
    double share, value;
  };
  // Never empty and sorted by share, as the search in at() needs.
  std::vector<Knot> points;
};

/// One stage at work on one layer.
struct Work {
  /// Replaces each sample by what `change` makes of it. Meanwhile, `argument` and `seconds` follow the sample.
  void each(auto change) {
    for (position = 0; position < samples.size(); ++position) samples[position] = change(samples[position]);
  }
  // The share starts at 0 and stays just below 1, so a curve's end is approached but not quite
  // reached.
  double argument(std::size_t k) const { return curves[k].at(static_cast<double>(position) / std::ssize(samples)); }
  double seconds() const { return static_cast<double>(position) / sampleRate; }
  /// From -1 to 1.
  double chance() { return static_cast<double>(random()) * 0x1p-31 - 1; }

  Samples& samples;
  std::mt19937& random;
  std::vector<Curve> curves = {};
  std::size_t position = 0;
};

/// Drifts smoothly between random values from -1 to 1.
struct Drift {
  double next(Work& work, double rate) {
    phase += rate / sampleRate;
    // `rate` counts new targets a second: at 9, one is drawn every 4900 samples. The curve below
    // is flat at both ends, so the joins have no kink.
    if (phase >= 1) phase = 0, from = to, to = work.chance();
    return std::lerp(from, to, phase * phase * (3 - 2 * phase));
  }

  // A phase of 1 makes the first call draw a target, and the drift sets out from 0.
  double phase = 1, from = 0, to = 0;
};

/// A state-variable filter, which stays stable while its frequency moves.
struct Filter {
  struct Output {
    double low, band, high;
  };

  // The band is divided by q, so that its peak stays at 1 however narrow it is. The three outputs
  // always add up to the input. The default q gives low and high passes without a bump at the
  // corner.
  Output run(double input, double frequency, double q = std::numbers::sqrt2 / 2) {
    const double g = std::tan(pi * std::min(frequency, highestFrequency) / sampleRate);
    const double band = (bandState + g * (input - lowState)) / (1 + g * (g + 1 / q));
    const double low = lowState + g * band;
    bandState = 2 * band - bandState;
    lowState = 2 * low - lowState;
    return {low, band / q, input - band / q - low};
  }

  double bandState = 0, lowState = 0;
};

/// A delay line that feeds back into itself.
struct Echo {
  explicit Echo(std::size_t length) : line(length) {}

  /// Keeps that share of its strength on each round, and less of its treble, as a stone room does.
  double comb(double input, double keep) {
    const double output = line[at];
    // Averages with the previous rounds, which leaves slow waves whole and weakens fast ones. The
    // feedback thus loses treble each time.
    dull = std::lerp(output, dull, 0.35);
    push(input + dull * keep);
    return output;
  }
  // An all-pass: it smears the sound over time but leaves the strength of every frequency alone.
  // That holds only while both factors are the same.
  double diffuse(double input) {
    const double delayed = line[at], fed = input + delayed * 0.6;
    push(fed);
    return delayed - fed * 0.6;
  }
  void push(double sample) {
    // Overwrites the oldest sample, so callers must read line[at] before they push.
    line[at] = sample;
    at = (at + 1) % line.size();
  }

  Samples line;
  std::size_t at = 0;
  double dull = 0;
};

/// What is left after `seconds` of something that falls by 60 dB in `decay` seconds.
double leftAfter(double seconds, double decay) { return std::pow(1e-3, seconds / decay); }

double loudest(const Samples& samples) {
  double peak = 0;
  for (const double sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void noise(Work& w) {
  w.each([&](double s) { return s + w.argument(0) * w.chance(); });
}

void crackle(Work& w) {
  // The magnitude of chance() is even between 0 and 1, so an argument of 20 gives about 20 clicks
  // a second. The cube keeps the sign and makes most clicks faint: 0.5 becomes 0.125.
  w.each([&](double s) { return std::abs(w.chance()) < w.argument(0) / sampleRate ? s + std::pow(w.chance(), 3) : s; });
}

void ring(Work& w) {
  double phase = 0;
  w.each([&](double s) {
    if (w.argument(0) > highestFrequency) return s;
    // The phase is summed up rather than computed from the time, or a gliding frequency would make
    // it jump.
    phase += 2 * pi * w.argument(0) / sampleRate;
    return s + w.argument(2) * leftAfter(w.seconds(), w.argument(1)) * std::sin(phase);
  });
}

/// A sawtooth with its step rounded off, so that it does not alias. Rasp weakens every other pulse, as a growl does.
void voice(Work& w) {
  double phase = std::abs(w.chance()), strength = 1;
  bool weak = false;
  Drift waver, jitter;
  w.each([&](double s) {
    const double step = w.argument(0) * (1 + w.argument(1) * (waver.next(w, 9) + jitter.next(w, 70) / 2)) / sampleRate;
    phase += step;
    if (phase >= 1) phase -= 1, weak = !weak;
    // Moves a twentieth of the way per sample, since a sudden change of strength would click.
    strength = std::lerp(strength, weak ? 1 - w.argument(2) : 1, 0.05);
    double saw = 2 * phase - 1;
    // These two lines bend the last and first step of a pulse so that both sides meet at 0, where
    // the bare sawtooth would fall from 1 to -1.
    if (phase < step) saw += std::pow(1 - phase / step, 2);
    if (phase > 1 - step) saw -= std::pow(1 - (1 - phase) / step, 2);
    return s + saw * strength;
  });
}

// The output is chosen at compile time, which gives lowpass and highpass each a plain function for
// the table of stages.
template <double Filter::Output::*side>
void pass(Work& w) {
  Filter filter;
  w.each([&](double s) { return filter.run(s, w.argument(0)).*side; });
}

void bandpass(Work& w) {
  Filter filter;
  w.each([&](double s) { return filter.run(s, w.argument(0), w.argument(1)).band; });
}

/// Neighbouring formants are added with opposite signs, or they would cancel between their peaks.
void formants(Work& w) {
  constexpr std::array widths{110.0, 130.0, 190.0}, gains{1.0, -0.9, 0.55};
  std::array<Filter, 3> filters;
  w.each([&](double s) {
    double sum = 0;
    for (std::size_t k = 0; k < filters.size(); ++k)
      sum += gains[k] * filters[k].run(s, w.argument(k), w.argument(k) / widths[k]).band;
    return sum;
  });
}

void gain(Work& w) {
  w.each([&](double s) { return s * w.argument(0); });
}

void decay(Work& w) {
  w.each([&](double s) { return s * leftAfter(w.seconds(), w.argument(0)); });
}

void flutter(Work& w) {
  Drift drift;
  w.each([&](double s) { return s * (1 + w.argument(1) * drift.next(w, w.argument(0))); });
}

void drive(Work& w) {
  // Measured before any sample is changed. The drive thus depends on its argument alone, not on
  // how loud the stages before it were.
  const double peak = loudest(w.samples);
  w.each([&](double s) { return std::tanh(s / peak * w.argument(0)); });
}

void reverb(Work& w) {
  // Lengths with no common factor, so that the echoes never fall into a pitch.
  std::vector<Echo> combs{Echo(1109), Echo(1277), Echo(1427), Echo(1613),
                          Echo(1789), Echo(1973), Echo(2179), Echo(2389)};
  std::vector<Echo> diffusers{Echo(557), Echo(439), Echo(337), Echo(223)};
  // Eight combs side by side make the echoes, and the diffusers in a row blur them. Each comb's
  // share is set by its length, so that all fade alike: 1109 samples are 25 ms, which for a decay
  // of 2 seconds means keeping 0.917 a round.
  w.each([&](double s) {
    double wet = 0;
    for (Echo& echo : combs)
      wet += echo.comb(s, leftAfter(static_cast<double>(echo.line.size()) / sampleRate, w.argument(0)));
    for (Echo& echo : diffusers) wet = echo.diffuse(wet);
    return s + w.argument(1) * wet / std::sqrt(combs.size());
  });
}

void peak(Work& w) {
  // The argument is in decibels below full scale: -6 brings the loudest sample to about 0.5. It is
  // read once, at position 0, so only the start of a curve counts.
  const double factor = std::pow(10, w.argument(0) / 20) / loudest(w.samples);
  w.each([&](double s) { return s * factor; });
}

struct Stage {
  std::size_t arguments;
  void (*apply)(Work&);
};

// The count must cover each argument that the function reads, because Work::argument does not
// check its index.
const std::map<std::string, Stage> stages = {
    {"noise", {1, noise}},
    {"crackle", {1, crackle}},
    {"ring", {3, ring}},
    {"voice", {3, voice}},
    {"lowpass", {1, pass<&Filter::Output::low>}},
    {"highpass", {1, pass<&Filter::Output::high>}},
    {"bandpass", {2, bandpass}},
    {"formants", {3, formants}},
    {"gain", {1, gain}},
    {"decay", {1, decay}},
    {"flutter", {2, flutter}},
    {"drive", {1, drive}},
    {"reverb", {2, reverb}},
    {"peak", {1, peak}},
};

void applyStage(const std::string& text, Samples& samples, std::mt19937& random) {
  const std::vector<std::string> words = split(text);
  const auto stage = words.empty() ? stages.end() : stages.find(words[0]);
  if (stage == stages.end() || stage->second.arguments != words.size() - 1)
    throw std::runtime_error("there is no stage '" + text + "'");
  Work work{samples, random, std::vector<Curve>(words.begin() + 1, words.end())};
  stage->second.apply(work);
}

/// Brings both ends to zero, so that neither clicks.
void fadeEnds(Samples& samples, double fadeOut) {
  // The smallest factor wins, so a buffer shorter than its fades still starts and ends at exactly
  // 0.
  for (std::size_t k = 0; k < samples.size(); ++k)
    samples[k] *= std::min({1.0, k / (edgeFade * sampleRate), (samples.size() - 1 - k) / (fadeOut * sampleRate)});
}

void playStatement(const std::string& statement, Samples& mix, std::mt19937& random) {
  const std::vector<std::string> chain = split(statement, "|"), head = split(chain.empty() ? "" : chain[0]);
  const auto runChain = [&](Samples& samples, const std::string& length) {
    if (number(length) <= 0) throw std::runtime_error("a length must be above 0");
    // The length is set before the stages run, so a reverb rings on only as far as the buffer
    // reaches. A mix is cut here or extended with silence.
    samples.resize(samplesIn(number(length)));
    for (std::size_t k = 1; k < chain.size(); ++k) applyStage(chain[k], samples, random);
  };
  // Works on what the statements before it have summed up; layers that come later are added
  // untouched.
  if (head.size() == 2 && head[0] == "mix") return runChain(mix, head[1]);
  if (head.size() != 3 || head[0] != "layer" || number(head[1]) < 0)
    throw std::runtime_error("a statement starts with 'layer START LENGTH' or 'mix LENGTH'");

  Samples layer;
  runChain(layer, head[2]);
  fadeEnds(layer, layerFade);
  const std::size_t start = samplesIn(number(head[1]));
  // For "layer 0.5 1" the layer starts at sample 22050, and the mix grows to 66150 samples unless
  // it is longer already.
  mix.resize(std::max(mix.size(), start + layer.size()));
  for (std::size_t k = 0; k < layer.size(); ++k) mix[start + k] += layer[k];
}

}  // namespace

Samples synthesise(const std::string& recipe) {
  Samples mix;
  std::mt19937 random;
  for (const std::string& statement : split(recipe, ";"))
    if (!split(statement).empty()) playStatement(statement, mix, random);
  fadeEnds(mix, soundFade);
  if (loudest(mix) == 0) throw std::runtime_error("the sound is silent");
  // Asks for "below 1" rather than against "1 or more", so that a NaN fails too.
  if (!std::ranges::all_of(mix, [](double sample) { return std::abs(sample) < 1; }))
    throw std::runtime_error("the sound clips");
  return mix;
}

}  // namespace ossivar::bake
