// Composite formatting of arbitrary format texts: any outcome but a FormatError must be a string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Common/Utils/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string format(reinterpret_cast<const char*>(data), size);
  double d = 0;
  if (size >= sizeof d) __builtin_memcpy(&d, data, sizeof d);
  try {
    std::string out = Match3::Util::StringUtil::Format(format, -1234567, d, "text", 3.5f, uint8_t{200}, true);
    (void)out;
  } catch (const Match3::Util::FormatError&) {
  }
  return 0;
}
