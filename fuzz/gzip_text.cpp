// Unpacks arbitrary text: it either unpacks within the cap to valid UTF-8 that packs and unpacks back
// to itself, or is refused with the documented errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Common/Utils/GZip.h"
#include "Common/Utils/Utf8Text.h"

using marlo::common::utils::GZip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string plain;
  try {
    plain = GZip::GZipDecompressString(text, 1 << 20);
  } catch (const std::invalid_argument&) {
    return 0;
  } catch (const std::length_error&) {
    return 0;
  }
  if (Match3::Util::DecodeUtf8(plain) != plain) std::abort();
  if (GZip::GZipDecompressString(GZip::GZipCompressString(plain)) != plain) std::abort();
  return 0;
}
