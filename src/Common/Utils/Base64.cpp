/*
 * Converts between bytes and padded Base64 text, with both directions built on the same alphabet.
 * Encoding packs three bytes into four characters; decoding drops blanks, checks the length, then
 * collects six bits per character and throws std::invalid_argument on malformed text.
 */
#include "Common/Utils/Base64.h"

#include <array>
#include <stdexcept>

namespace Match3::Util {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time; -1 marks every other character, including '='.
constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: the single byte 77 gives indexes 19 and 16, hence "TQ==".
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!IsBlank(c)) clean += c;
  }
  // Checked after blanks are removed, so line breaks do not affect the count.
  if (clean.size() % 4 != 0) throw std::invalid_argument("Base64 text length is not a multiple of 4");
  size_t pad = 0;
  while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
  std::vector<uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  // At most two trailing '=' are left out here; one anywhere else reaches the table and throws.
  for (size_t i = 0; i < clean.size() - pad; ++i) {
    const int8_t v = kTable[static_cast<uint8_t>(clean[i])];
    if (v < 0) throw std::invalid_argument("invalid character in Base64 text");
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
      // Keeps only the bits not yet written. Those left at the end are dropped unchecked, so
      // "TQ==" and "TR==" both decode to 77.
      acc &= (1u << bits) - 1;
    }
  }
  return out;
}

}  // namespace Match3::Util
