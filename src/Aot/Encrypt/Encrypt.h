#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Common/Utils/StringExtensions.h"

// What the application shares with its web services for scrambling: the key text and the three characters
// that stand for "+", "/" and "=" in the scrambled text. Both must equal the servers' values; the defaults
// are the built-in ones. The key is a secret: nothing here ever writes it to a log.
struct EncryptSettings {
  std::string key;                // at least Encrypt::KeyLen printable ASCII characters
  std::array<char, 3> toChars{};  // ASCII punctuation, pairwise different, not in the Base64 alphabet,
                                  // not a double quote or a backslash
};

// Scrambles the JSON text exchanged with the web services: XOR with a repeating key, then Base64, then a
// substitution of "+", "/" and "=" so the result can stand inside a JSON string without escaping.
// Main thread only.
class Encrypt {
 public:
  static constexpr int32_t KeyLen = 50;  // length of the key cycle; only this much of the key takes part
  static constexpr int32_t StartPosition = 0;
  static constexpr int32_t JumpIndex = 1;
  static constexpr std::array<char, 3> fromChars{'+', '/', '='};

  static EncryptSettings DefaultSettings();
  // Takes both settings, or neither: a bad key or bad substitution characters are refused with an error
  // in the host log and the settings in force are kept. Returns whether they were taken.
  static bool ApplySettings(const EncryptSettings& settings);

  // The scrambled form of `data`. Bytes that are not UTF-8 are replaced by U+FFFD first.
  static std::string Encode(std::string_view data);

  // The text whose scrambled form is `recvData`; bytes that are not UTF-8 are replaced by U+FFFD.
  // Fails with velmora::game::aot::Base64FormatError when, after the reverse substitution, the text is
  // not Base64, and with ArgumentNullError for a null text.
  static std::string Decode(std::string_view recvData);
  template <NullableText S>
  static std::string Decode(const S& recvData) {
    const std::string* p = string_ext_detail::Get(recvData);
    if (p == nullptr) throw ArgumentNullError("recvData");
    return Decode(std::string_view(*p));
  }

  // Replaces the key text at once for both directions. A null key, one shorter than KeyLen or one with a
  // character outside printable ASCII is refused with an error and the old key kept. Returns whether the
  // key was taken.
  static bool UpdateEncryptKey(std::string_view newKey);
  template <NullableText S>
  static bool UpdateEncryptKey(const S& newKey) {
    const std::string* p = string_ext_detail::Get(newKey);
    if (p == nullptr) {
      RefuseKey("no key was given");
      return false;
    }
    return UpdateEncryptKey(std::string_view(*p));
  }

 private:
  static void RefuseKey(std::string_view reason);
  // The XOR walk; applying it twice restores the bytes.
  static void EncryptData(std::string& buffer);
  static void DecryptData(std::string& buffer);
  // Each character equal to an entry of `toBeReplaced` becomes the entry of `newValue` at the same index.
  static void ReplaceAll(std::string& text, const std::array<char, 3>& toBeReplaced,
                         const std::array<char, 3>& newValue);
};
