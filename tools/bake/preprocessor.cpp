/*
 * Expands a source with directives and expressions in two stages. A Parser cuts a file into a tree
 * of Nodes, with blocks nested under their directive, and an Expander walks the tree and appends
 * to one output string. Variables pass by reference through if and import, so what these set stays
 * set, while loops and includes work on a copy. Parsed files, defined pieces and the include
 * counter live in the Expander, and each call of expand makes a new one. An error carries the file
 * and line of the innermost node that failed.
 */
#include "preprocessor.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "expression.h"

namespace ossivar::bake {
namespace {

constexpr std::string_view blanks = " \t\r\n";
constexpr int deepestNesting = 64;

/// A run of text, or a directive with what it encloses.
struct Node {
  fs::path file;
  long line = 0;
  std::string directive;  ///< Empty for text.
  std::string text;       ///< The text, or what follows the directive's name.
  std::vector<Node> body = {};
  std::vector<Node> otherwise = {};
};
using Nodes = std::vector<Node>;

/// A failure that already says where it happened.
struct PlacedError : std::runtime_error {
  PlacedError(const Node& node, std::string_view what)
      : std::runtime_error(fmt::format("{}:{}: {}", node.file.string(), node.line, what)) {}
};

/// Removes the first word of `text` and returns it.
std::string takeWord(std::string_view& text, std::string_view ends = blanks) {
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  std::string word(text.substr(0, text.find_first_of(ends)));
  text.remove_prefix(word.size());
  return word;
}

/// Reads `name="value" name="value"`.
Parameters parseParameters(std::string_view text) {
  Parameters parameters;
  while (text.find_first_not_of(blanks) != text.npos) {
    std::string name = takeWord(text, "= \t\r\n");
    // The search starts after the equals sign and the opening quote, so an empty value is found at
    // once. No blank may stand around the equals sign, and a value cannot hold a double quote.
    const auto close = text.find('"', 2);
    if (!text.starts_with("=\"") || close == text.npos) throw std::runtime_error("expected " + name + "=\"value\"");
    parameters.emplace_back(std::move(name), text.substr(2, close - 2));
    text.remove_prefix(close + 1);
  }
  return parameters;
}

class Parser {
 public:
  // rest is a view into content, so content must be declared before it and stay unchanged during
  // parsing. Nodes copy their text, which lets them outlive the parser.
  explicit Parser(const fs::path& file) : file(file), content(readFile(file)), rest(content) {}

  Nodes whole() {
    Nodes nodes;
    if (const Node closer = readUntilCloser(nodes); !closer.directive.empty())
      throw PlacedError(closer, "<?" + closer.directive + "?> closes nothing");
    return nodes;
  }

 private:
  /// Returns the `end`, `else` or `elif` that stopped it, or an empty node at the end of the file.
  Node readUntilCloser(Nodes& nodes) {
    while (!rest.empty()) {
      Node node = next();
      const std::string& word = node.directive;
      if (word == "end" || word == "else" || word == "elif") return node;
      if (word == "if" || word == "repeat" || word == "each" || word == "define") readBody(node);
      // An XML declaration is valid only at the start of a document, and Picture::svg puts the
      // expanded text inside an svg element, so the declaration is dropped.
      if (word != "xml") nodes.push_back(std::move(node));
    }
    return {};
  }

  void readBody(Node& node) {
    Node closer = readUntilCloser(node.body);
    // An elif becomes an if nested in the otherwise branch: "if A, elif B, else C, end" reads as
    // A, otherwise (B, otherwise C). The nested call consumes the one shared end, so the outer if
    // must return without looking for its own.
    if (node.directive == "if" && closer.directive == "elif") {
      closer.directive = "if";
      readBody(closer);
      node.otherwise.push_back(std::move(closer));
      return;
    }
    // After else only end will do. A second else or an elif stops this read and fails below, as
    // does the end of the file, which comes back as an empty directive.
    if (node.directive == "if" && closer.directive == "else") closer = readUntilCloser(node.otherwise);
    if (closer.directive != "end") throw PlacedError(node, "<?" + node.directive + "?> lacks its <?end?>");
  }

  /// Text comes one tag at a time, so that a mistake in it is reported near its line.
  Node next() {
    // The line is stored before anything is taken, so a node that spans several lines reports
    // where it starts. A comment is consumed and leaves an empty text node.
    Node node{file, line, {}, {}};
    if (rest.starts_with("<!--")) {
      takeThrough("-->", node);
    } else if (rest.starts_with("<?")) {
      std::string_view inside = takeThrough("?>", node).substr(2);
      node.directive = takeWord(inside);
      node.text = inside;
    } else {
      node.text = take(endOfText());
    }
    return node;
  }

  /// The next `<` that is not a comparison inside an expression.
  std::size_t endOfText() const {
    // A tag's own opening bracket is stepped over, and a double-braced expression is skipped up to
    // its closing braces, so the less-than sign in "{{a < b}}" does not cut the text.
    auto at = rest.find_first_of("<{", rest.starts_with('<') ? 1 : 0);
    while (at != rest.npos && rest[at] == '{')
      at = rest.find_first_of("<{", rest.substr(at).starts_with("{{") ? rest.find("}}", at) : at + 1);
    return at;
  }

  std::string_view takeThrough(std::string_view closer, const Node& opener) {
    const auto at = rest.find(closer, 2);
    if (at == rest.npos) throw PlacedError(opener, fmt::format("'{}' is missing", closer));
    // Opener and closer are both consumed, but the returned view still begins with the opener and
    // lacks only the closer.
    return take(at + closer.size()).substr(0, at);
  }

  std::string_view take(std::size_t length) {
    const std::string_view taken = rest.substr(0, length);
    rest.remove_prefix(taken.size());
    line += std::ranges::count(taken, '\n');
    return taken;
  }

  fs::path file;
  std::string content;
  std::string_view rest;
  long line = 1;
};

class Expander {
 public:
  explicit Expander(fs::path art) : art(std::move(art)) {}

  void runFile(const fs::path& namedIn, const std::string& name, Variables& variables) {
    fs::path file = namedIn.parent_path() / name;
    if (!fs::is_regular_file(file)) file = art / name;
    if (!fs::is_regular_file(file)) throw std::runtime_error("there is no source '" + name + "'");
    // Each file is parsed once per Expander. Elements of a std::map stay where they are as it
    // grows, so a tree being walked, and the pointers in pieces, remain valid when a nested
    // include adds a file.
    auto found = files.find(file);
    if (found == files.end()) found = files.emplace(file, Parser(file).whole()).first;
    run(found->second, variables);
  }

  std::string output;

 private:
  void run(const Nodes& nodes, Variables& variables) {
    // Each nested body counts, those of if and repeat too, and the 65th level fails. The throw
    // lies outside the try, so the level above adds the place.
    if (++depth > deepestNesting) throw std::runtime_error("pieces include each other without end");
    for (const Node& node : nodes) {
      try {
        runNode(node, variables);
      } catch (const PlacedError&) {
        throw;
      } catch (const std::exception& error) {
        throw PlacedError(node, error.what());
      }
    }
    --depth;
  }

  void runNode(const Node& node, Variables& variables) {
    const std::string& word = node.directive;
    if (word.empty()) {
      output += substitute(node.text, variables);
    } else if (word == "set" || word == "default") {
      // Pairs are handled in order, so a value may use a name set earlier in the same directive. A
      // default leaves alone a name that already exists.
      for (const auto& [name, value] : parseParameters(node.text))
        if (word == "set" || !variables.contains(name)) variables[name] = substitute(value, variables);
    } else if (word == "if") {
      run(isTrue(evaluate(node.text, variables)) ? node.body : node.otherwise, variables);
    } else if (word == "repeat" || word == "each") {
      loop(node, variables);
    } else if (word == "define") {
      std::string_view text = node.text;
      // A piece exists once its define has run, so that must happen before the include that uses
      // it. A later define of the same name replaces it.
      pieces[takeWord(text)] = &node.body;
    } else if (word == "import") {
      std::string_view text = node.text;
      runFile(node.file, substitute(takeWord(text), variables), variables);
    } else if (word == "include") {
      include(node, variables);
    } else {
      throw std::runtime_error("there is no directive '" + word + "'");
    }
  }

  // The variables are a copy: what the body sets carries over into the next round but is gone
  // after the loop.
  void loop(const Node& node, Variables variables) {
    const Parameters header = parseParameters(node.text);
    if (header.size() != 1) throw std::runtime_error("expected one name=\"value\"");
    const std::string value = substitute(header[0].second, variables);
    if (node.directive == "repeat") {
      const double count = toNumber(evaluate(value, variables));
      // The count is a double, so 2.5 gives three rounds, 0 to 2, and zero or less gives none.
      for (int k = 0; k < count; ++k) {
        variables[header[0].first] = std::to_string(k);
        run(node.body, variables);
      }
      return;
    }
    // With the header x,y="1 2, 3 4" there are two rows: index 0 has x=1 and y=2, index 1 has x=3
    // and y=4. Commas and blanks separate values alike, so only the number of names decides where
    // a row ends.
    const auto names = split(header[0].first, ",");
    const auto values = split(value, ", \t\r\n");
    if (names.empty() || values.size() % names.size() != 0) throw std::runtime_error("the last row is incomplete");
    for (std::size_t row = 0; row < values.size() / names.size(); ++row) {
      variables["index"] = std::to_string(row);
      for (std::size_t k = 0; k < names.size(); ++k) variables[names[k]] = values[row * names.size() + k];
      run(node.body, variables);
    }
  }

  void include(const Node& node, const Variables& callers) {
    std::string_view text = node.text;
    const std::string name = substitute(takeWord(text), callers);
    Variables variables = callers;
    variables["uid"] = fmt::format("u{}", ++includes);
    // Values are worked out with the caller's variables, so a parameter sees neither the others of
    // this include nor the new uid.
    for (const auto& [key, value] : parseParameters(text)) variables[key] = substitute(value, callers);
    // A defined piece wins over a file of the same name.
    if (const auto piece = pieces.find(name); piece != pieces.end())
      run(*piece->second, variables);
    else
      runFile(node.file, name, variables);
  }

  fs::path art;
  std::map<fs::path, Nodes> files;
  std::map<std::string, const Nodes*> pieces;  ///< What `define` has named.
  int includes = 0;
  int depth = 0;
};

}  // namespace

std::string expand(const fs::path& art, const fs::path& namedIn, const std::string& source,
                   const Parameters& parameters) {
  Expander expander(art);
  Variables variables{{"uid", "u0"}};
  if (const fs::path palette = art / "shared/palette.svg"; fs::exists(palette))
    expander.runFile(palette, palette.filename(), variables);
  // The palette is run for its variables and pieces; any text it put out must not reach the
  // drawing.
  expander.output.clear();
  // Coming after the palette, a parameter replaces a palette variable of the same name.
  for (const auto& [name, value] : parameters) variables[name] = substitute(value, variables);
  expander.runFile(namedIn, substitute(source, variables), variables);
  return std::move(expander.output);
}

}  // namespace ossivar::bake
