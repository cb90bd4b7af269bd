#include "services/json_text.h"

namespace ossivar {

// Outside strings, every bracket of valid JSON opens or closes an array or object; text that is not valid JSON is
// refused by the parser whatever this finds.
bool nestedDeeperThan(std::string_view text, int deepest) {
  int depth = 0;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') ++at;  // an escaped quote does not end the string
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

nlohmann::json parsedReply(std::string_view text) {
  if (nestedDeeperThan(text, mostNesting)) return nlohmann::json::value_t::discarded;
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace ossivar
