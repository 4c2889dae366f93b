// Scrambled web replies from anywhere: reading either fails with a format error or gives UTF-8 text, and
// what is scrambled reads back as the UTF-8 form of what went in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Aot/Encrypt/Base64.h"
#include "Aot/Encrypt/Encrypt.h"
#include "Aot/Encrypt/Utf8Text.h"

using velmora::game::aot::Base64;
using velmora::game::aot::Base64FormatError;
using velmora::game::aot::ToValidUtf8;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  try {
    const std::string text = Encrypt::Decode(input);
    if (ToValidUtf8(text) != text) std::abort();
  } catch (const Base64FormatError&) {
  }

  try {
    const std::string bytes = Base64::Decode(input);
    if (Base64::Decode(Base64::Encode(bytes)) != bytes) std::abort();
  } catch (const Base64FormatError&) {
  }

  const std::string scrambled = Encrypt::Encode(input);
  if (scrambled.size() % 4 != 0) std::abort();
  if (Encrypt::Decode(scrambled) != ToValidUtf8(input)) std::abort();
  return 0;
}
