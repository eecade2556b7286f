// Readable class names for log lines.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without its namespaces, e.g. "GameManager".
std::string shortTypeName(const std::type_info& type);

}  // namespace engine
