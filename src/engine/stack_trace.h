// Boost.Stacktrace, bound to the library that reads debug information. Without that, frames have no names or lines.
#pragma once

#define BOOST_STACKTRACE_LINK
#include <boost/stacktrace.hpp>
