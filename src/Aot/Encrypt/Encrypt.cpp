/*
 * Turns text into a scrambled form and back, using one shared key and one set of substitute
 * characters. Encoding repairs the UTF-8, applies the XOR, converts to Base64 and swaps three
 * characters; decoding undoes these steps in reverse and repairs the UTF-8 last. Settings are
 * validated before they are stored, and the XOR walk relies on that for its key index.
 */
#include "Aot/Encrypt/Encrypt.h"

#include "Aot/Encrypt/Base64.h"
#include "Aot/Encrypt/Utf8Text.h"
#include "platform/host/HostLog.h"

namespace {

// The built-in key text shared with the servers: 95 printable ASCII characters, of which the first
// Encrypt::KeyLen take part.
constexpr std::string_view kDefaultKey =
    "r26W*BxH7\\3'E KU&;p`b)IqRfulD$~8{0g#+?\"Ph%NmsFc_-o4[dXi:w1VyM!kL]ta^|5ZYJv9A.Qen=SG>,@TC<}Oj(/z";
constexpr std::array<char, 3> kDefaultToChars{'-', '_', '.'};

// Stops the build if an edit or a wrong escape changes the length of the key text.
static_assert(kDefaultKey.size() == 95);

// Both directions read this state, so text encoded before a change may not decode after it.
struct State {
  std::string EncryptStrWebData{kDefaultKey};
  std::array<char, 3> toChars = kDefaultToChars;
};

State& Current() {
  static State state;
  return state;
}

std::string KeyRule() {
  return "it needs at least " + std::to_string(Encrypt::KeyLen) + " characters, all printable ASCII";
}

bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7E; }

// A longer key is accepted whole, though the characters past KeyLen have no effect.
bool ValidKey(std::string_view key) {
  if (key.size() < static_cast<size_t>(Encrypt::KeyLen)) return false;
  for (const char c : key) {
    if (!IsPrintableAscii(c)) return false;
  }
  return true;
}

bool ValidToChars(const std::array<char, 3>& chars) {
  for (size_t i = 0; i < chars.size(); ++i) {
    const char c = chars[i];
    const bool punctuation =
        (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
    // The three Base64 symbols are barred because a substitute equal to one of them would make the
    // reverse swap ambiguous. Letters and digits already fail the punctuation test.
    if (!punctuation || c == '+' || c == '/' || c == '=' || c == '"' || c == '\\') return false;
    // Two equal substitutes could not be told apart when decoding.
    for (size_t j = 0; j < i; ++j) {
      if (chars[j] == c) return false;
    }
  }
  return true;
}

}  // namespace

EncryptSettings Encrypt::DefaultSettings() {
  return EncryptSettings{std::string(kDefaultKey), kDefaultToChars};
}

bool Encrypt::ApplySettings(const EncryptSettings& settings) {
  if (!ValidKey(settings.key)) {
    RefuseKey(KeyRule());
    return false;
  }
  if (!ValidToChars(settings.toChars)) {
    host::LogError(
        "Encrypt: substitution characters refused: they must be three different ASCII punctuation "
        "characters other than + / = \" and \\; the old ones are kept");
    return false;
  }
  // Reached only after both checks, so a refused setting never leaves a half-changed state.
  Current() = State{settings.key, settings.toChars};
  return true;
}

bool Encrypt::UpdateEncryptKey(std::string_view newKey) {
  if (!ValidKey(newKey)) {
    RefuseKey(KeyRule());
    return false;
  }
  // Only the key changes; the substitute characters stay as they are.
  Current().EncryptStrWebData = std::string(newKey);
  return true;
}

void Encrypt::RefuseKey(std::string_view reason) {
  // The key itself never goes to the log.
  host::LogError(std::string("Encrypt: key refused: ") + std::string(reason) + "; the old key is kept");
}

std::string Encrypt::Encode(std::string_view data) {
  std::string bytes = velmora::game::aot::ToValidUtf8(data);
  // The XOR can produce arbitrary byte values, which is why Base64 has to follow it.
  EncryptData(bytes);
  std::string text = velmora::game::aot::Base64::Encode(bytes);
  ReplaceAll(text, fromChars, Current().toChars);
  return text;
}

std::string Encrypt::Decode(std::string_view recvData) {
  std::string text(recvData);
  // Must come before the Base64 step, whose alphabet lacks the substitutes. Plain "+", "/" and "="
  // pass through unchanged.
  ReplaceAll(text, Current().toChars, fromChars);
  std::string bytes = velmora::game::aot::Base64::Decode(text);
  DecryptData(bytes);
  // Another key than the one used for encoding can yield bytes that are not UTF-8, so the repair
  // runs on the result.
  return velmora::game::aot::ToValidUtf8(bytes);
}

void Encrypt::EncryptData(std::string& buffer) {
  const std::string& key = Current().EncryptStrWebData;
  const auto n = static_cast<int64_t>(buffer.size());
  int32_t k = 0;
  for (int64_t i = StartPosition; i < n; i += JumpIndex) {
    buffer[static_cast<size_t>(i)] =
        static_cast<char>(buffer[static_cast<size_t>(i)] ^ key[static_cast<size_t>(k)]);
    // Byte 49 uses key[49] and byte 50 starts again at key[0]. The index stays in range because
    // accepted keys have at least KeyLen characters.
    k = (k + 1) % KeyLen;
  }
}

void Encrypt::DecryptData(std::string& buffer) { EncryptData(buffer); }

void Encrypt::ReplaceAll(std::string& text, const std::array<char, 3>& toBeReplaced,
                         const std::array<char, 3>& newValue) {
  for (char& c : text) {
    for (size_t i = 0; i < toBeReplaced.size(); ++i) {
      if (c == toBeReplaced[i]) {
        c = newValue[i];
        // One swap per character, so a new value is not matched again. With the default
        // substitutes "a+b/c=" becomes "a-b_c.", and the length does not change.
        break;
      }
    }
  }
}
