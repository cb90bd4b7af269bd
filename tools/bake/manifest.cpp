/*
 * Turns the JSON manifests below a folder into a Catalogue of sheets and images that are ready to
 * draw. readManifests takes the files in sorted order and gives each one a ManifestReader, which
 * collects the named entries and lays their settings over those at the root of the file. The
 * layered settings are then flattened into a Picture, so the drawing code needs no JSON. One table
 * of names spans the files, so a sheet or image declared twice is an error.
 */
#include "manifest.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace ossivar::bake {
namespace {

using Json = nlohmann::ordered_json;
using Entries = std::map<std::string, Json>;

constexpr std::string_view digits = "0123456789";
// overlay checks the keys of each layer against this set, so a misspelt setting fails instead of
// being ignored. The check covers only the top level: names inside params are free. A new setting
// must be added here before a manifest can use it.
const std::set<std::string> knownSettings = {"source", "size",    "params", "factor", "double",
                                             "sameAs", "closeUp", "frames", "sheets", "images"};

/// The number that a name ends in, before any extension: 12 for "prog12" and for "images/skull12.PNG".
std::string numberIn(const std::string& name) {
  const std::string stem = fs::path(name).stem();
  // If the whole stem is digits, the search gives npos, and adding 1 wraps it to 0, so the entire
  // stem is returned.
  return stem.substr(stem.find_last_not_of(digits) + 1);
}

/// "a b prog0..prog2" stands for a, b, prog0, prog1 and prog2. A range may also run over its last letter.
std::vector<std::string> namesIn(const std::string& key) {
  std::vector<std::string> names;
  for (const std::string& word : split(key)) {
    const auto dots = word.find("..");
    std::string name = word.substr(0, dots);
    const std::string last = dots == word.npos ? word : word.substr(dots + 2);
    for (; name != last;) {
      // Ends a range that cannot reach its last name: "prog3..prog1" counts up to prog10, which is
      // longer than prog1, and a letter may not step past z. A lone word equals its own end and
      // never enters the loop.
      if (name.empty() || name.size() > last.size() || name.back() == 'z')
        throw std::runtime_error("'" + word + "' is not a range");
      names.push_back(name);
      if (const std::string number = numberIn(name); number.empty())
        ++name.back();
      else
        name.replace(name.rfind(number), number.size(), std::to_string(std::stoi(number) + 1));
    }
    names.push_back(last);
  }
  return names;
}

/// `outer` with the settings of `inner` laid over it.
Json overlay(Json outer, const Json& inner) {
  for (const auto& setting : inner.items())
    if (!knownSettings.contains(setting.key())) throw std::runtime_error("there is no setting '" + setting.key() + "'");
  // Nested objects are merged key by key, arrays such as size are replaced whole, and a null
  // removes the key. So outer params survive unless the inner layer names them.
  outer.merge_patch(inner);
  return outer;
}

/// Adds what `holder` lists under `list` to `entries`. A name that comes again has its settings laid over the old ones.
void collect(const Json& holder, const char* list, Entries& entries) {
  if (!holder.contains(list)) return;
  for (const auto& entry : holder[list].items()) {
    int position = 0;
    for (const std::string& name : namesIn(entry.key())) {
      const std::string number = numberIn(name);
      // With no number in the name, n is the place within this key: "a b prog0..prog2" gives 0, 1,
      // 0, 1, 2. The entry's own settings go on top, so an n written there wins.
      const Json first{{"params", {{"n", number.empty() ? position : std::stoi(number)}}}};
      Json& settings = entries.try_emplace(name, first).first->second;
      settings = overlay(settings, entry.value());
      ++position;
    }
  }
}

// Under "15/7", 7 units take 15 pixels of the double-resolution image. A sheet without a factor
// arrives here as an empty text and fails too.
Factor sheetFactor(const std::string& text) {
  if (text == "15/7") return {15, 7};
  if (text == "5/2") return {5, 2};
  throw std::runtime_error("a sheet's factor is \"15/7\" or \"5/2\"");
}

class ManifestReader {
 public:
  // The last argument of parse allows comments in the JSON. Overlaying the parsed root on an empty
  // object puts its keys through the check for unknown settings.
  ManifestReader(fs::path art, const fs::path& file)
      : art(std::move(art)),
        file(file),
        root(overlay(Json::object(), Json::parse(readFile(file), nullptr, true, true))) {}

  std::vector<Sheet> sheets() const {
    Entries entries;
    collect(root, "sheets", entries);
    std::vector<Sheet> all;
    for (const auto& entry : entries) all.push_back(sheet(entry.first, entry.second));
    return all;
  }

  std::vector<Picture> images() const {
    Entries entries;
    collect(root, "images", entries);
    std::vector<Picture> all;
    for (const auto& [path, own] : entries) {
      if (!path.ends_with(".png") && !path.ends_with(".PNG") && !path.ends_with(".jpg"))
        throw std::runtime_error(path + " is neither a PNG nor a JPEG file");
      const Json settings = overlay(root, own);
      const Factor factor{settings.value("double", true) ? 2 : 1, 1};
      all.push_back(picture(path, path, factor, settings, {{"name", fs::path(path).stem()}, {"sheet", ""}}));
    }
    return all;
  }

 private:
  Sheet sheet(const std::string& name, const Json& own) const {
    const Json shared = overlay(root, own);
    const Factor factor = sheetFactor(shared.value("factor", ""));
    Entries frames;
    // Frames at the root go into each sheet of the file. The sheet's own come second, so their
    // settings lie over the shared ones.
    collect(root, "frames", frames);
    collect(own, "frames", frames);
    if (frames.empty()) throw std::runtime_error("the sheet " + name + " has no frames");

    Sheet result{name, {}};
    for (const auto& [frame, settings] : frames) {
      // With sameAs, the frame keeps its own name and path but takes the settings and the name
      // parameter of the other frame, so both expand to the same SVG. The lookup goes one step: a
      // sameAs on the frame it finds is not followed.
      const auto shown = frames.find(settings.value("sameAs", frame));
      if (shown == frames.end()) throw std::runtime_error(frame + " is the same as a frame that its sheet lacks");
      result.frames.push_back(picture(frame, (fs::path("sprites") / name / frame).string(), factor,
                                      overlay(shared, shown->second), {{"name", shown->first}, {"sheet", name}}));
    }
    return result;
  }

  Picture picture(const std::string& name, const std::string& path, Factor factor, const Json& settings,
                  Parameters parameters) const {
    return blaming(path, [&] {
      const int width = settings.at("size").at(0), height = settings.at("size").at(1);
      if (width < 1 || height < 1) throw std::runtime_error("its size is empty");
      const Json& given = settings.at("params");
      // These come before the manifest's params, whose values may therefore use them. n appears
      // again among the params, but putting it here lets params written ahead of it use it as
      // well.
      parameters.insert(
          parameters.end(),
          {{"width", std::to_string(width)}, {"height", std::to_string(height)}, {"n", given.at("n").dump()}});
      for (const auto& item : given.items())
        parameters.emplace_back(item.key(),
                                item.value().is_string() ? item.value().get<std::string>() : item.value().dump());
      return Picture{name,       path,
                     width,      height,
                     factor,     art,
                     file,       settings.at("source"),
                     parameters, settings.value("closeUp", false)};
    });
  }

  fs::path art, file;
  Json root;
};

}  // namespace

Catalogue readManifests(const fs::path& art) {
  // Directory iteration has no fixed order; the sorted set makes the catalogue's order, and which
  // file counts as the first to declare a name, repeatable.
  std::set<fs::path> files;
  for (const fs::path& file : fs::recursive_directory_iterator(art))
    if (file.extension() == ".json" && *file.lexically_relative(art).begin() != "sounds") files.insert(file);

  Catalogue catalogue;
  std::map<std::string, fs::path> declaredIn;
  for (const fs::path& file : files) {
    const auto add = [&](auto& list, const auto& declared) {
      for (const auto& item : declared) {
        if (!declaredIn.emplace(item.name, file).second)
          throw std::runtime_error(item.name + " is also declared in " + declaredIn[item.name].string());
        list.push_back(item);
      }
    };
    blaming(file, [&] {
      const ManifestReader reader(art, file);
      add(catalogue.sheets, reader.sheets());
      add(catalogue.images, reader.images());
    });
  }
  return catalogue;
}

}  // namespace ossivar::bake
