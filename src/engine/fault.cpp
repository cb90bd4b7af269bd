#include "engine/fault.h"

#include <fmt/core.h>

#include "engine/stack_trace.h"

namespace ossivar {

// Only addresses are taken at the throw; looking up their names is slow and waits until someone asks.
struct Fault::Trace {
  boost::stacktrace::stacktrace frames;
};

Fault::Fault(const std::string& description, SourceLine where)
    : std::runtime_error(fmt::format("{}:{}: {}", where.file, where.line, description)),
      trace(std::make_shared<Trace>()) {}

std::string Fault::stackTrace() const {
  std::string text = "\nstack trace:";
  for (const auto& frame : trace->frames) text += "\n\t" + boost::stacktrace::to_string(frame);
  return text;
}

}  // namespace ossivar
