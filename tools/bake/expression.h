// The expressions of the art sources (art/README.md lists what they can say). Every value is a text; arithmetic reads
// it as a number.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ossivar::bake {

using Variables = std::map<std::string, std::string, std::less<>>;

std::string evaluate(std::string_view expression, const Variables& variables);

/// `text` with every `{{expression}}` replaced by its value.
std::string substitute(std::string_view text, const Variables& variables);

double toNumber(std::string_view value);

/// Everything is true but "", "0" and "false".
bool isTrue(std::string_view value);

}  // namespace ossivar::bake
