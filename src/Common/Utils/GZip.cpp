/*
 * Turns text into gzip data in an altered Base64 alphabet and back. Packing checks the input,
 * deflates it in one call, encodes it and swaps three characters. Unpacking reverses those steps
 * but inflates in small chunks, because the unpacked size is not known beforehand and has a limit.
 * Empty text gives empty text both ways without touching zlib.
 */
#include "Common/Utils/GZip.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Utils/Base64.h"
#include "Common/Utils/Utf8Text.h"

namespace marlo::common::utils {

namespace {

// 15 selects the largest window, 32 KB; adding 16 makes zlib write and expect gzip framing instead
// of its own.
constexpr int kGzipWindow = 15 + 16;

// Maps a to x, b to y and c to z in one pass, so a character just written is not replaced again.
std::string Substitute(std::string text, char a, char b, char c, char x, char y, char z) {
  for (char& ch : text) {
    if (ch == a) {
      ch = x;
    } else if (ch == b) {
      ch = y;
    } else if (ch == c) {
      ch = z;
    }
  }
  return text;
}

}  // namespace

std::string GZip::GZipCompressString(std::string_view rawString) {
  if (rawString.empty()) return "";
  if (rawString.size() > UINT32_MAX) throw std::length_error("gzip: text is too large");
  // Unpacking reads UTF-8, so anything else would come back altered.
  if (const size_t bad = Match3::Util::FindIllFormedUtf8(rawString); bad != std::string_view::npos)
    throw std::invalid_argument("gzip: the text is not well-formed UTF-8 (byte " + std::to_string(bad) + ")");
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: cannot start the compressor");
  // Ends the stream on every way out, exceptions included.
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, deflateEnd);
  // deflateBound gives the worst-case size, so one call with Z_FINISH has room to reach the end of
  // the stream.
  std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(rawString.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rawString.data()));
  z.avail_in = static_cast<uInt>(rawString.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("gzip: compression failed");
  packed.resize(z.total_out);
  return Substitute(Match3::Util::Base64Encode(packed), '+', '/', '=', '.', '{', '}');
}

std::string GZip::GZipDecompressString(std::string_view zippedString, size_t maxUnpackedBytes) {
  if (zippedString.empty()) return "";
  const std::vector<uint8_t> packed =
      Match3::Util::Base64Decode(Substitute(std::string(zippedString), '.', '{', '}', '+', '/', '='));
  if (packed.size() > UINT32_MAX) throw std::length_error("gzip: packed text is too large");
  z_stream z{};
  if (inflateInit2(&z, kGzipWindow) != Z_OK) throw std::runtime_error("gzip: cannot start the decompressor");
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  uint8_t chunk[1024];
  for (;;) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    const int rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) throw std::invalid_argument("gzip: the packed data is damaged");
    const size_t got = sizeof chunk - z.avail_out;
    // Tested before appending, so out does not grow past the limit; exactly maxUnpackedBytes is
    // accepted.
    if (out.size() + got > maxUnpackedBytes) throw std::length_error("gzip: unpacked text is too large");
    out.append(reinterpret_cast<const char*>(chunk), got);
    if (rc == Z_STREAM_END) {
      // Further members follow one another; anything else after a member is damage.
      if (z.avail_in == 0) break;
      // The reset leaves next_in and avail_in alone, so the next pass starts at the following
      // member's header.
      if (inflateReset(&z) != Z_OK) throw std::invalid_argument("gzip: the packed data is damaged");
      continue;
    }
    // A full chunk with no input left is no end yet, since zlib may still hold output.
    if (got == 0 && z.avail_in == 0) throw std::invalid_argument("gzip: the packed data ends early");
  }
  return Match3::Util::DecodeUtf8(out);
}

}  // namespace marlo::common::utils
