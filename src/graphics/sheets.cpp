/*
 * Turns the JSON descriptors of image sheets into frame rectangles and a lookup from frame name to
 * number. `get` parses a descriptor at the first request and answers later ones from its map.
 * `spriteSet` builds on it, translating sequences that name their frames into the numbered ones
 * that the engine plays.
 */
#include "graphics/sheets.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/fault.h"

namespace ossivar {
namespace {

/// The asset path of a module's files, without their extension.
std::string stemOf(std::string_view module) {
  std::string stem(module);
  std::ranges::replace(stem, '.', '/');
  return stem;
}

SheetFrame readFrame(const nlohmann::json& record) {
  SheetFrame frame{record.at("x"), record.at("y"), record.at("width"), record.at("height")};
  // "sourceX" stands for all four trim fields: once it is present, a record that lacks one of the
  // others makes `at` throw. Without it `trim` keeps its default.
  if (record.contains("sourceX"))
    frame.trim = {record.at("sourceX"), record.at("sourceY"), record.at("sourceWidth"), record.at("sourceHeight")};
  frame.closeUp = record.value("closeUp", "");
  return frame;
}

SheetInfo readDescriptor(const nlohmann::json& descriptor) {
  SheetInfo info;
  info.sheet.sheetContentWidth = descriptor.at("sheetContentWidth");
  info.sheet.sheetContentHeight = descriptor.at("sheetContentHeight");
  for (const auto& record : descriptor.at("frames")) {
    info.sheet.frames.push_back(readFrame(record));
    // The frame is already in the list, so the list's size is its number counted from 1: the first
    // frame gets 1. Should a name come twice, `emplace` keeps the earlier number.
    info.frameIndex.emplace(record.at("name"), static_cast<int>(info.sheet.frames.size()));
  }
  return info;
}

}  // namespace

std::optional<int> SheetInfo::getFrameIndex(std::string_view name) const {
  const auto found = frameIndex.find(name);
  if (found == frameIndex.end()) return std::nullopt;
  return found->second;
}

Sheets::Sheets(std::filesystem::path assetsFolder) : assetsFolder(std::move(assetsFolder)) {}

const SheetInfo& Sheets::get(std::string_view module) {
  // Entries are never erased and a map doesn't move them, so the references handed out stay valid
  // as long as this object lives.
  if (const auto found = descriptors.find(module); found != descriptors.end()) return found->second;

  std::ifstream file(assetsFolder / (stemOf(module) + ".json"));
  if (!module.starts_with("sprites.") || !file) throw Fault("no sheet named '" + std::string(module) + "'");
  try {
    // Parsing comes before the insertion, so a damaged descriptor leaves no entry behind and the
    // next request reads the file again.
    return descriptors.emplace(module, readDescriptor(nlohmann::json::parse(file))).first->second;
  } catch (const nlohmann::json::exception& error) {
    throw Fault("the descriptor of '" + std::string(module) + "' is damaged: " + error.what());
  }
}

SpriteSet Sheets::spriteSet(std::string_view module, const std::vector<NamedSequence>& sequences) {
  const SheetInfo& info = get(module);
  std::vector<Sequence> numbered;
  for (const NamedSequence& named : sequences) {
    numbered.push_back({named.name, {}, named.time, named.loopCount});
    for (const std::string& frame : named.frames)
      if (const auto number = info.getFrameIndex(frame)) numbered.back().frames.push_back(*number);
  }
  // Only the names of sequences count as taken, not the frames they use: "flamea" still gets a
  // still of its own when only "flame" shows it.
  for (const auto& [name, number] : info.frameIndex)
    if (std::ranges::find(sequences, name, &NamedSequence::name) == sequences.end())
      numbered.push_back({name, {number}, {}});
  return {stemOf(module) + ".png", info.getSheet(), std::move(numbered)};
}

}  // namespace ossivar
