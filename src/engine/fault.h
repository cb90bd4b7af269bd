// A fault is a mistake in the program or its data, as opposed to a failure that an operation reports through its
// result. The loop catches faults around every callback, raises the unhandled-error event and carries on.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace ossivar {

/// The place of a call, when used as a default argument.
struct SourceLine {
  explicit constexpr SourceLine(const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : file(file), line(line) {}
  const char* file;
  int line;
};

/// Its text is `path/file.cpp:line: description`.
class Fault : public std::runtime_error {
 public:
  explicit Fault(const std::string& description, SourceLine where = SourceLine());

  /// The calls that led to the fault, one a line, each line starting with a line feed.
  std::string stackTrace() const;

 private:
  struct Trace;
  std::shared_ptr<const Trace> trace;
};

}  // namespace ossivar
