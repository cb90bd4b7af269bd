#include "shell/game_settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/fault.h"

namespace ossivar {
namespace {

using nlohmann::json;

/// Where each level's token lies on the map image.
constexpr std::array<std::array<int, 2>, GameSettings::levelCount> tokenPositions{{
    {652, 2573}, {716, 2668}, {657, 2746}, {576, 2775}, {495, 2801},  // 1
    {406, 2796}, {317, 2789}, {226, 2739}, {155, 2646}, {143, 2514},  // 6
    {194, 2405}, {270, 2361}, {353, 2317}, {447, 2292}, {542, 2267},  // 11
    {634, 2242}, {711, 2220}, {662, 2099}, {594, 2025}, {523, 1989},  // 16
    {451, 1952}, {376, 1913}, {292, 1877}, {216, 1839}, {134, 1805},  // 21
    {185, 1707}, {249, 1652}, {314, 1594}, {380, 1535}, {449, 1476},  // 26
    {514, 1407}, {576, 1354}, {639, 1289}, {713, 1236}, {643, 1140},  // 31
    {568, 1103}, {486, 1097}, {404, 1091}, {327, 1089}, {252, 1018},  // 36
    {322, 956},  {395, 907},  {473, 882},  {547, 857},  {625, 842},   // 41
    {695, 792},  {637, 702},  {569, 638},  {511, 568},  {460, 485},   // 46
}};

/// The levels with a token on the map; the file holds a last play for these from the start.
constexpr int levelsOnTheMap = 30;

/// The numbers that a field accepts. The usual bound leaves room to add to an `int` without overflow.
struct Range {
  std::int64_t low = -1'000'000'000, high = 1'000'000'000;
};

/// A running total may hold any count that its field can.
constexpr Range anyCount{.low = 0, .high = std::numeric_limits<std::int64_t>::max()};

// The two lists of fields, which reading and writing both walk.

void forEachField(auto& record, auto visit) {
  visit("vibrateOn", record.vibrateOn, Range{});
  visit("soundOn", record.soundOn, Range{});
  visit("startup", record.startup, Range{});
  visit("skulls", record.skulls, anyCount);
  visit("skullsfound", record.skullsfound, Range{.low = 0});
  visit("tileshufflers", record.tileshufflers, Range{});
  visit("lives", record.lives, Range{});
  visit("movescontrol", record.movescontrol, Range{});
  visit("highScore", record.highScore, Range{.low = 0});
  visit("GCActivated", record.GCActivated, Range{});
  visit("timerewinders", record.timerewinders, Range{});
  visit("showWelcome", record.showWelcome, Range{});
  visit("slideIndex", record.slideIndex, Range{.low = 1});
  visit("musicOff", record.musicOff, Range{});
}

void forEachEntryField(auto& entry, auto visit) {
  visit("scores", entry.scores, Range{.low = 0});
  visit("score", entry.score, Range{.low = 0});
  visit("pass", entry.pass, Range{});
  visit("goals", entry.goals, Range{});
  visit("star", entry.star, Range{0, 3});
  visit("sceneopen", entry.sceneopen, Range{});
  visit("x", entry.x, Range{});
  visit("y", entry.y, Range{});
  visit("index", entry.index, Range{1, GameSettings::levelCount});
  visit("sceneindex", entry.sceneindex, Range{1, GameSettings::levelCount});
  visit("crystal", entry.crystal, Range{});
}

// Each `read` leaves its target alone where the stored value will not do.

void read(const json& stored, bool& target, Range) {
  if (stored.is_boolean()) target = stored.get<bool>();
}

/// A whole number, read exactly however large, or none.
std::optional<std::int64_t> wholeNumberIn(const json& stored) {
  if (stored.is_number_unsigned()) {
    const auto number = stored.get<std::uint64_t>();
    if (std::in_range<std::int64_t>(number)) return static_cast<std::int64_t>(number);
  } else if (stored.is_number_integer()) {
    return stored.get<std::int64_t>();
  } else if (stored.is_number_float()) {
    // 2^63 itself is a double, and one past every int64_t.
    constexpr double limit = 0x1p63;
    const auto number = stored.get<double>();
    if (number == std::floor(number) && number >= -limit && number < limit) return static_cast<std::int64_t>(number);
  }
  return std::nullopt;
}

template <std::integral Number>
void read(const json& stored, Number& target, Range range) {
  const std::optional<std::int64_t> number = wholeNumberIn(stored);
  if (number && *number >= range.low && *number <= range.high) target = static_cast<Number>(*number);
}

template <class Item, std::size_t count>
void read(const json& stored, std::array<Item, count>& target, Range range) {
  if (!stored.is_array()) return;
  for (std::size_t i = 0; i < std::min(count, stored.size()); ++i) read(stored[i], target[i], range);
}

auto writingTo(json& object) {
  return [&object](const char* key, const auto& value, Range) { object[key] = value; };
}

// Checking that each known field holds the kind of value it takes, before anything is read.

/// How a message names a kind of JSON value.
std::string kindOf(const json& value) {
  switch (value.type()) {
    case json::value_t::boolean: return "true or false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "text";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "a record";
    default: return "null";
  }
}

bool ofKind(const json& stored, const bool&) { return stored.is_boolean(); }
bool ofKind(const json& stored, const std::integral auto&) { return stored.is_number(); }
template <class Item, std::size_t count>
bool ofKind(const json& stored, const std::array<Item, count>&) {
  return stored.is_array() && std::ranges::all_of(stored, [](const json& item) { return ofKind(item, Item{}); });
}

/// The kind that a field of this type takes, for a message.
std::string kindTaken(const bool&) { return "true or false"; }
std::string kindTaken(const std::integral auto&) { return "a number"; }
template <class Item, std::size_t count>
std::string kindTaken(const std::array<Item, count>&) {
  return "a list of " + (kindTaken(Item{}) == "a number" ? std::string("numbers") : "true or false");
}

/// A field of the wrong kind keeps its default, whole: a list of scores with one bad score among them is not half read.
auto readingFrom(const json& object) {
  return [&object](const char* key, auto& target, Range range) {
    if (object.contains(key) && ofKind(object[key], target)) read(object[key], target, range);
  };
}

/// Adds each field of `object` that holds the wrong kind to `wrong`, the field named by `where`.
auto checkingIn(const json& object, std::vector<std::string>& wrong, const std::string& where) {
  return [&object, &wrong, where](const char* key, const auto& target, Range) {
    if (!object.contains(key) || ofKind(object[key], target)) return;
    wrong.push_back(fmt::format("{}\"{}\" holds {}, not {}", where, key, kindOf(object[key]), kindTaken(target)));
  };
}

void checkList(const json& record, const char* key, const ProgressList& list, std::vector<std::string>& wrong) {
  if (!record.contains(key)) return;
  const json& stored = record[key];
  if (!stored.is_array()) return wrong.push_back(fmt::format("\"{}\" holds {}, not a list", key, kindOf(stored)));
  for (int level = 1; level <= list.size() && std::cmp_less_equal(level, stored.size()); ++level) {
    const std::string where = fmt::format("entry {} of \"{}\"", level, key);
    if (stored[level - 1].is_object())
      forEachEntryField(list[level], checkingIn(stored[level - 1], wrong, where + ": "));
    else
      wrong.push_back(fmt::format("{} holds {}, not a record", where, kindOf(stored[level - 1])));
  }
}

void readList(const json& record, const char* key, ProgressList& list) {
  if (!record.contains(key) || !record[key].is_array()) return;
  const json& stored = record[key];
  for (int level = 1; level <= list.size() && std::cmp_less_equal(level, stored.size()); ++level)
    forEachEntryField(list[level], readingFrom(stored[level - 1]));
}

/// Which of an entry's optional keys the file holds even while they say nothing.
struct KeysHeld {
  bool lastPlay = false, crystal = false;
};

void writeEntry(json& stored, const LevelProgress& entry, KeysHeld held) {
  if (!stored.is_object()) stored = json::object();
  const bool played = entry.score != 0 || entry.pass || entry.goals != LevelProgress{}.goals;
  const bool withLastPlay =
      held.lastPlay || played || stored.contains("score") || stored.contains("pass") || stored.contains("goals");
  const bool withCrystal = held.crystal || entry.crystal || stored.contains("crystal");

  forEachEntryField(entry, writingTo(stored));
  if (!withLastPlay)
    for (const char* key : {"score", "pass", "goals"}) stored.erase(key);
  if (!withCrystal) stored.erase("crystal");
}

void writeList(json& stored, const ProgressList& list, KeysHeld (*keysHeld)(int level)) {
  if (!stored.is_array()) stored = json::array();
  for (int level = 1; level <= list.size(); ++level) writeEntry(stored[level - 1], list[level], keysHeld(level));
}

}  // namespace

std::size_t ProgressList::placeOf(int level) const {
  if (!has(level)) throw Fault(fmt::format("there is no progress entry for level {}", level));
  return level - 1;
}

GameSettings::GameSettings() {
  for (int level = 1; level <= levelCount; ++level) {
    const auto [x, y] = tokenPositions[level - 1];
    scenes[level] = {.sceneopen = level == 1, .x = x, .y = y, .index = level, .sceneindex = level};
  }
  hscenes[1] = {.x = -200, .y = 1050};
}

GameSettings::GameSettings(const json& stored) : GameSettings() {
  if (!stored.is_object()) return;
  asRead = std::make_shared<const json>(stored);
  forEachField(*this, readingFrom(stored));
  readList(stored, "scenes", scenes);
  readList(stored, "hscenes", hscenes);
}

std::vector<std::string> GameSettings::wrongKindsIn(const json& stored) {
  const GameSettings shape;
  std::vector<std::string> wrong;
  if (!stored.is_object()) return wrong;
  forEachField(shape, checkingIn(stored, wrong, ""));
  checkList(stored, "scenes", shape.scenes, wrong);
  checkList(stored, "hscenes", shape.hscenes, wrong);
  return wrong;
}

json GameSettings::toJson(Keys keys) const {
  json record = asRead && keys == Keys::AsRead ? *asRead : json::object();
  forEachField(*this, writingTo(record));
  writeList(record["scenes"], scenes, [](int level) {
    return KeysHeld{.lastPlay = level <= levelsOnTheMap, .crystal = level == 10 || level == 20};
  });
  writeList(record["hscenes"], hscenes, [](int) { return KeysHeld{}; });
  return record;
}

}  // namespace ossivar
