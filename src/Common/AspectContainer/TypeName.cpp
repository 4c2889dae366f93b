/*
 * Turns a compiler type name into a short readable one by demangling it and cutting off the
 * enclosing scopes.
 */
#include "Common/AspectContainer/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace marlo::container {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw compiler name is used.
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Cut after the last "::" outside template brackets.
  size_t cut = 0;
  // Depth hides any "::" inside brackets: "a::B<c::D>" is cut after the first one only, giving
  // "B<c::D>".
  int depth = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && c == ':' && full[i + 1] == ':') {
      cut = i + 2;
      ++i;
    }
  }
  return full.substr(cut);
}

}  // namespace marlo::container
