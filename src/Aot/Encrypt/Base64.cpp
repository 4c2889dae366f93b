/*
 * Converts bytes to Base64 text and back. Encoding cuts 3 bytes into four 6-bit indexes; decoding
 * looks characters up in a reverse table built at compile time and gathers them into groups of
 * four. Markers in that table steer the decoder past whitespace, into padding or to the exception.
 */
#include "Aot/Encrypt/Base64.h"

#include <array>
#include <cstdint>

namespace velmora::game::aot {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The markers are negative so they cannot collide with the sextet values 0 to 63.
constexpr int8_t kSkip = -2;
constexpr int8_t kPad = -3;
constexpr int8_t kBad = -1;

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = kBad;
  // The cast keeps the index non-negative where char is signed.
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
  table[' '] = table['\t'] = table['\r'] = table['\n'] = kSkip;
  table['='] = kPad;
  return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

[[noreturn]] void Fail() {
  throw Base64FormatError(
      "The input is not a valid Base-64 string: it has a character outside the alphabet, a length that is "
      "not a multiple of 4, or padding that is not at its end.");
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46, giving "TWFu".
    const uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: the single byte "M" gives "TQ==".
    const uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64::Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int held = 0;  // sextets in `acc`
  size_t symbols = 0;
  int padding = 0;
  for (const char c : text) {
    const int8_t v = kReverse[static_cast<unsigned char>(c)];
    if (v == kSkip) continue;
    if (v == kBad) Fail();
    // Counts data and padding but not whitespace, for the length test at the end.
    ++symbols;
    if (v == kPad) {
      if (++padding > 2) Fail();
      continue;
    }
    if (padding > 0) Fail();  // data after padding
    acc = acc << 6 | static_cast<uint32_t>(v);
    if (++held == 4) {
      out += static_cast<char>(acc >> 16 & 0xFF);
      out += static_cast<char>(acc >> 8 & 0xFF);
      out += static_cast<char>(acc & 0xFF);
      acc = 0;
      held = 0;
    }
  }
  // Together with the limit of two paddings this rules out a lone leftover sextet.
  if (symbols % 4 != 0) Fail();
  // With the length a multiple of 4 and padding only at the end, the last group holds 4 - padding sextets.
  if (held == 3) {
    // Three sextets are 18 bits, two bytes above 2 spare bits: "TWE=" gives "Ma".
    out += static_cast<char>(acc >> 10 & 0xFF);
    out += static_cast<char>(acc >> 2 & 0xFF);
  } else if (held == 2) {
    // Two sextets are 12 bits, one byte above 4 spare bits.
    out += static_cast<char>(acc >> 4 & 0xFF);
  }
  return out;
}

}  // namespace velmora::game::aot
