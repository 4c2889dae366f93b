/*
 * Holds what the application can ask about its environment: names and paths, a device identifier,
 * an advertising answer and the splash flag. Each group sits in a function-local static that is
 * created on first use and put back by its own Reset. Values are computed lazily where they depend
 * on the machine. Advertising requests are queued and answered later by DeliverAnswers, so a
 * callback does not run inside the request itself.
 */
#include "platform/host/HostApplication.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace host {
namespace {

struct AppState {
  std::string productName = "match3core";
  std::string version = "1.0.0";
  RuntimePlatform platform = RuntimePlatform::Desktop;
  // Empty means the default path is worked out on each call, so it follows later changes of the
  // product name.
  std::optional<std::string> persistentDataPath;
  std::string streamingAssetsPath = "StreamingAssets";
};

AppState& A() {
  static AppState state;
  return state;
}

// A variable that is set but empty counts as unset and falls through to the next choice.
std::string DefaultPersistentPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/" + A().productName;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/" + A().productName;
  return "persistent";
}

// The starting basis is a parameter so that one text can give two different 64-bit halves for a
// 128-bit identifier.
uint64_t Fnv1a(const std::string& text, uint64_t basis) {
  uint64_t h = basis;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex128(uint64_t a, uint64_t b) {
  // Two zero-padded groups of 16 digits plus the terminating null.
  char out[33];
  std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return out;
}

std::string MakeDeviceId() {
  std::string machine;
  std::ifstream in("/etc/machine-id");
  if (in) std::getline(in, machine);
  if (machine.empty()) {
    std::random_device rd;
    // Each random_device draw supplies 32 bits, so two are joined for each half.
    uint64_t a = (uint64_t{rd()} << 32) | rd();
    uint64_t b = (uint64_t{rd()} << 32) | rd();
    return Hex128(a, b);
  }
  // The machine identifier is not to be handed out as it is; a salted digest of it is stable per device.
  std::string salted = "match3core device:" + machine;
  return Hex128(Fnv1a(salted, 0xcbf29ce484222325ull), Fnv1a(salted, 0x84222325cbf29ce4ull));
}

// An empty string means no identifier has been made yet; setting an empty one therefore makes the
// next query derive it again.
std::string& DeviceId() {
  static std::string id;
  return id;
}

struct Advertising {
  std::optional<Device::AdvertisingAnswer> source;
  std::vector<std::pair<Device::AdvertisingCallback, Device::AdvertisingAnswer>> pending;
};

Advertising& Ad() {
  static Advertising ad;
  return ad;
}

// Atomic because Stop may come from another thread while the application polls IsFinished.
std::atomic<bool>& Splash() {
  static std::atomic<bool> finished{false};
  return finished;
}

}  // namespace

const std::string& Application::ProductName() { return A().productName; }
void Application::SetProductName(std::string name) { A().productName = std::move(name); }
const std::string& Application::Version() { return A().version; }
void Application::SetVersion(std::string version) { A().version = std::move(version); }
RuntimePlatform Application::Platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform platform) { A().platform = platform; }

std::string Application::PersistentDataPath() {
  return A().persistentDataPath ? *A().persistentDataPath : DefaultPersistentPath();
}
void Application::SetPersistentDataPath(std::string path) { A().persistentDataPath = std::move(path); }
std::string Application::StreamingAssetsPath() { return A().streamingAssetsPath; }
void Application::SetStreamingAssetsPath(std::string path) { A().streamingAssetsPath = std::move(path); }
void Application::Reset() { A() = AppState{}; }

const std::string& Device::UniqueIdentifier() {
  if (DeviceId().empty()) DeviceId() = MakeDeviceId();
  return DeviceId();
}
void Device::SetUniqueIdentifier(std::string id) { DeviceId() = std::move(id); }
bool Device::RequestAdvertisingIdentifier(AdvertisingCallback callback) {
  if (!Ad().source) return false;
  // The answer is copied at the time of asking, so changing or removing the source afterwards does
  // not affect requests already queued.
  Ad().pending.emplace_back(std::move(callback), *Ad().source);
  return true;
}

void Device::SetAdvertisingSource(std::optional<AdvertisingAnswer> answer) {
  Ad().source = std::move(answer);
}

void Device::DeliverAnswers() {
  // Taking the list out first lets a callback ask again without disturbing the loop; the new
  // request waits for the next delivery.
  auto pending = std::exchange(Ad().pending, {});
  for (size_t i = 0; i < pending.size(); ++i) {
    auto& [callback, answer] = pending[i];
    try {
      if (callback) callback(answer);
    } catch (...) {
      // The failure is the frame's; the answers behind it are not lost but come next frame, first.
      auto& later = Ad().pending;
      // With three answers where the second callback throws, the third goes back in front of
      // requests made during this delivery. The second is not retried.
      later.insert(later.begin(),
                   std::make_move_iterator(pending.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                   std::make_move_iterator(pending.end()));
      throw;
    }
  }
}

// Queued requests are dropped without their callbacks being called.
void Device::Reset() {
  DeviceId().clear();
  Ad() = Advertising{};
}

bool SplashScreen::IsFinished() { return Splash().load(); }
void SplashScreen::Stop() { Splash().store(true); }
void SplashScreen::Reset() { Splash().store(false); }

}  // namespace host
