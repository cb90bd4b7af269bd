/*
 * Narrows a JSON integer to int after checking its type, sign and size.
 */
#include "services/parse.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace ossivar {

std::optional<int> Parse::counter(const nlohmann::json& value) {
  // Refuses 3.0 too, which is held as a floating-point number.
  if (!value.is_number_integer()) return std::nullopt;
  if (!value.is_number_unsigned() && value.get<std::int64_t>() < 0) return std::nullopt;
  if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
  return value.get<int>();
}

}  // namespace ossivar
