/*
 * Evaluates small expressions held as text and fills them into templates. `substitute` cuts out
 * each placeholder and hands it to `evaluate`, which runs an `Evaluator` over it: a recursive
 * descent from `choice` through `binary` to `operand` that computes as it parses. Values travel as
 * strings; `toNumber` reads them for arithmetic, and `toText` writes results back in one normal
 * form. Failures are thrown as exceptions, and `evaluate` adds the expression's text to the
 * message.
 */
#include "expression.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace ossivar::bake {
namespace {

using Values = std::vector<std::string>;

constexpr double degree = std::numbers::pi / 180;

// Equality and truth are tests on text, so a number needs one spelling: 1 becomes "1.000000", then
// "1.", then "1". The point keeps the zeros of 100 from being stripped.
std::string toText(double number) {
  if (!std::isfinite(number)) throw std::runtime_error("the result is not a number");
  std::string text = fmt::format("{:.6f}", number);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A tiny negative number rounds to "-0", which `isTrue` would take for true.
  return text == "-0" ? "0" : text;
}

/// From 0 up to 1; the same seeds always give the same number.
double hashRandom(const Values& seeds) {
  std::uint64_t hash = 0;
  for (const std::string& seed : seeds) {
    // The comma marks where a seed ends, so the seeds "1", "23" and "12", "3" feed in different
    // letters.
    for (const char letter : seed + ',') {
      hash = (hash + static_cast<unsigned char>(letter)) * 0x9e3779b97f4a7c15;
      hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9;
      hash ^= hash >> 27;
    }
  }
  // Keeps the top 53 bits, as many as a double holds exactly, so the result cannot round up to 1.
  return std::ldexp(static_cast<double>(hash >> 11), -53);
}

std::array<int, 3> toColour(const std::string& value) {
  if (!value.starts_with('#') || (value.size() != 4 && value.size() != 7))
    throw std::runtime_error("'" + value + "' is not a colour of the form #rgb or #rrggbb");
  // The sizes 4 and 7 give 1 and 2 digits per channel. A single digit stands for itself twice,
  // hence the 17 below: f gives 15 * 17 = 255.
  const std::size_t digits = value.size() / 3;
  std::array<int, 3> channels{};
  for (std::size_t k = 0; k < channels.size(); ++k)
    channels[k] = std::stoi(value.substr(1 + k * digits, digits), nullptr, 16) * (digits == 1 ? 17 : 1);
  return channels;
}

std::string mix(const std::string& from, const std::string& to, double share) {
  if (!from.starts_with('#')) return toText(std::lerp(toNumber(from), toNumber(to), share));
  const auto first = toColour(from), second = toColour(to);
  std::string colour = "#";
  // Halfway from #000 to #fff, a channel is 127.5, which rounds to 128 and prints as "80". A share
  // outside 0 to 1 overshoots, hence the clamp.
  for (std::size_t k = 0; k < first.size(); ++k)
    colour += fmt::format("{:02x}", std::clamp(std::lround(std::lerp(first[k], second[k], share)), 0L, 255L));
  return colour;
}

// The result takes the sign of the period, unlike that of `std::fmod`: modulo(-1, 5) is -1 - 5 *
// -1 = 4.
double modulo(double value, double period) { return value - period * std::floor(value / period); }

std::string call(std::string_view name, const Values& values) {
  const auto is = [&](std::string_view function, std::size_t arity) {
    return name == function && values.size() == arity;
  };
  const auto at = [&](std::size_t k) { return toNumber(values[k]); };
  if (is("sin", 1)) return toText(std::sin(at(0) * degree));
  if (is("cos", 1)) return toText(std::cos(at(0) * degree));
  if (is("atan2", 2)) return toText(std::atan2(at(0), at(1)) / degree);
  if (is("sqrt", 1)) return toText(std::sqrt(at(0)));
  if (is("pow", 2)) return toText(std::pow(at(0), at(1)));
  if (is("abs", 1)) return toText(std::abs(at(0)));
  if (is("floor", 1)) return toText(std::floor(at(0)));
  if (is("round", 1)) return toText(std::round(at(0)));
  if (is("min", 2)) return toText(std::min(at(0), at(1)));
  if (is("max", 2)) return toText(std::max(at(0), at(1)));
  if (is("mix", 3)) return mix(values[0], values[1], at(2));
  if (is("lighten", 2)) return mix(values[0], "#fff", at(1));
  if (is("darken", 2)) return mix(values[0], "#000", at(1));
  // Cut down to six decimals, not rounded: `toText` would turn 0.9999999 into "1".
  if (name == "rand") return toText(std::floor(hashRandom(values) * 1e6) / 1e6);
  // The index wraps both ways: with three choices, -1 becomes 2, which picks the last.
  if (name == "pick" && values.size() > 1)
    return values[1 + static_cast<std::size_t>(modulo(std::floor(at(0)), static_cast<double>(values.size() - 1)))];
  throw std::runtime_error(fmt::format("there is no function '{}' of {} values", name, values.size()));
}

/// From the loosest binding to the tightest.
const std::vector<std::vector<std::string_view>> operatorsByLevel = {
    {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};

std::string combine(std::string_view sign, const std::string& left, const std::string& right) {
  // These two give back an operand, not 1 or 0, so `a || b` can supply a default value.
  if (sign == "||") return isTrue(left) ? left : right;
  if (sign == "&&") return isTrue(left) ? right : left;
  if (sign == "==") return toText(left == right);
  if (sign == "!=") return toText(left != right);
  const double a = toNumber(left), b = toNumber(right);
  if (sign == "<=") return toText(a <= b);
  if (sign == ">=") return toText(a >= b);
  if (sign == "<") return toText(a < b);
  if (sign == ">") return toText(a > b);
  if (sign == "+") return toText(a + b);
  if (sign == "-") return toText(a - b);
  if (sign == "*") return toText(a * b);
  return toText(sign == "/" ? a / b : modulo(a, b));
}

/// Evaluates while it parses. Where `live` is false it only parses: that branch was not taken, and may not make sense.
class Evaluator {
 public:
  Evaluator(std::string_view text, const Variables& variables) : rest(text), variables(variables) {}

  std::string whole() {
    std::string value = choice(true);
    skipBlanks();
    if (!rest.empty()) throw std::runtime_error(fmt::format("unexpected '{}'", rest));
    return value;
  }

 private:
  std::string choice(bool live) {
    std::string condition = binary(0, live);
    if (!take("?")) return condition;
    // Both branches must be parsed to get past them, but at most one of them is live.
    const std::string yes = choice(live && isTrue(condition));
    expect(":");
    const std::string no = choice(live && !isTrue(condition));
    return isTrue(condition) ? yes : no;
  }

  std::string binary(std::size_t level, bool live) {
    if (level == operatorsByLevel.size()) return operand(live);
    const auto& signs = operatorsByLevel[level];
    std::string left = binary(level + 1, live);
    while (true) {
      // The signs are tried in the order listed, so "<=" must stand before "<", which would
      // otherwise match and leave the "=" behind.
      const auto sign = std::ranges::find_if(signs, [this](std::string_view each) { return take(each); });
      if (sign == signs.end()) return left;
      // The left side alone decides here, so the right side is parsed without being evaluated, and
      // `combine` returns the left.
      const bool settled = isTrue(left) ? *sign == "||" : *sign == "&&";
      const std::string right = binary(level + 1, live && !settled);
      if (live) left = combine(*sign, left, right);
    }
  }

  std::string operand(bool live) {
    if (take("!")) return toText(!isTrue(operand(live)));
    if (take("-")) {
      const std::string value = operand(live);
      return live ? toText(-toNumber(value)) : value;
    }
    if (take("(")) return closedBy(")", choice(live));
    if (take("'")) return closedBy("'", takeWhile([](char letter) { return letter != '\''; }));

    const std::string word = takeWhile([](char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '#'; });
    if (word.empty()) throw std::runtime_error("a value is missing");
    // In a dead branch, names are not looked up, so unknown ones do no harm. A "(" that follows is
    // consumed by this test, and the next line then parses the arguments.
    if (!live && !take("(")) return {};
    if (!live) return arguments(false).front();
    if (word[0] == '#') return std::string(word);
    if (std::isdigit(word[0]) || word[0] == '.') return toText(toNumber(word));
    if (take("(")) return call(word, arguments(true));
    const auto found = variables.find(word);
    if (found == variables.end()) throw std::runtime_error("there is no variable '" + word + "'");
    return found->second;
  }

  // The "(" has already been taken. At least one value is required, so `f()` fails.
  Values arguments(bool live) {
    Values values{choice(live)};
    while (take(",")) values.push_back(choice(live));
    expect(")");
    return values;
  }

  std::string closedBy(std::string_view token, std::string value) {
    expect(token);
    return value;
  }

  std::string takeWhile(bool (*wanted)(char)) {
    std::string taken(rest.begin(), std::ranges::find_if_not(rest, wanted));
    rest.remove_prefix(taken.size());
    return taken;
  }

  void skipBlanks() {
    while (!rest.empty() && std::isspace(rest.front())) rest.remove_prefix(1);
  }

  // Blanks stay skipped even when the token does not match. This is a bare prefix test, so "<"
  // also matches the start of "<=".
  bool take(std::string_view token) {
    skipBlanks();
    if (!rest.starts_with(token)) return false;
    rest.remove_prefix(token.size());
    return true;
  }

  void expect(std::string_view token) {
    if (!take(token)) throw std::runtime_error(fmt::format("'{}' is missing", token));
  }

  std::string_view rest;
  const Variables& variables;
};

}  // namespace

std::string evaluate(std::string_view expression, const Variables& variables) {
  try {
    return Evaluator(expression, variables).whole();
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{} in \"{}\"", error.what(), expression));
  }
}

std::string substitute(std::string_view text, const Variables& variables) {
  std::string result;
  // For "x={{1+2}}px", `open` is 2 and `close` is 7, so three letters are evaluated and the result
  // is "x=3px". Inserted values are not scanned again, as the search goes on behind them.
  for (auto open = text.find("{{"); open != text.npos; open = text.find("{{")) {
    const auto close = text.find("}}", open);
    if (close == text.npos) throw std::runtime_error("'{{' is never closed");
    result += text.substr(0, open);
    result += evaluate(text.substr(open + 2, close - open - 2), variables);
    text.remove_prefix(close + 2);
  }
  return result.append(text);
}

double toNumber(std::string_view value) {
  double number = 0;
  const char* const end = value.data() + value.size();
  // The whole text must be a number: parsing "12px" stops early and fails, as does an empty text.
  const auto parsed = std::from_chars(value.data(), end, number);
  if (parsed.ec != std::errc() || parsed.ptr != end)
    throw std::runtime_error(fmt::format("'{}' is not a number", value));
  return number;
}

bool isTrue(std::string_view value) { return !value.empty() && value != "0" && value != "false"; }

}  // namespace ossivar::bake
