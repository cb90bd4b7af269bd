// Expands the directives and expressions of a source under art/ (see art/README.md) into plain SVG.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support.h"

namespace ossivar::bake {

/// Names and values in the order written: a value may use the names before it.
using Parameters = std::vector<std::pair<std::string, std::string>>;

/// Expands `source` with the shared palette and `parameters` in scope. Like every path in a source, it is looked for
/// beside the file that names it, here `namedIn`, and then in the `art` folder.
std::string expand(const fs::path& art, const fs::path& namedIn, const std::string& source,
                   const Parameters& parameters);

}  // namespace ossivar::bake
