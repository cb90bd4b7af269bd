// Reads the manifests, which are all the JSON files below art/ but those of art/sounds/ (see art/README.md).
#pragma once

#include <vector>

#include "picture.h"

namespace ossivar::bake {

struct Catalogue {
  std::vector<Sheet> sheets;
  std::vector<Picture> images;
};

Catalogue readManifests(const fs::path& art);

}  // namespace ossivar::bake
