#pragma once

#include <functional>
#include <optional>
#include <string>

// What the host tells the application about itself and the device. Every value can be set, so that
// tests and the desktop runner can play any device.
namespace host {

enum class RuntimePlatform { Desktop = 0, Android = 1, IPhone = 2 };

class Application {
 public:
  Application() = delete;

  // "match3core" and "1.0.0" until set.
  static const std::string& ProductName();
  static void SetProductName(std::string name);
  static const std::string& Version();
  static void SetVersion(std::string version);

  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);

  // The folder for the application's own persistent data. Until set: $XDG_DATA_HOME/<product name>, or
  // ~/.local/share/<product name>, or ./persistent when neither variable is set.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // The application's read-only content folder; ./StreamingAssets until set.
  static std::string StreamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);

  // Back to the start-up values; for tests.
  static void Reset();
};

class Device {
 public:
  Device() = delete;

  // A stable identifier of this device: 32 lower-case hexadecimal digits derived from the machine
  // identifier (never the machine identifier itself), or random for the process when the machine has
  // none. Can be replaced.
  static const std::string& UniqueIdentifier();
  static void SetUniqueIdentifier(std::string id);

  // The platform's advertising-identifier query.
  struct AdvertisingAnswer {
    std::string identifier;
    bool trackingAllowed = false;
    std::string error;
  };
  using AdvertisingCallback = std::function<void(const AdvertisingAnswer& answer)>;
  // Asks for the advertising identifier; the answer comes at the start of the next frame. False, and no
  // call, when the host has no such query (a desktop has none until a source is set).
  static bool RequestAdvertisingIdentifier(AdvertisingCallback callback);
  // Gives the host a query answering with `answer`; none takes it away.
  static void SetAdvertisingSource(std::optional<AdvertisingAnswer> answer);
  // Called by the frame loop: delivers the answers asked for before this frame.
  static void DeliverAnswers();

  static void Reset();
};

// The start-up splash screen: shown until the application stops it.
class SplashScreen {
 public:
  SplashScreen() = delete;
  static bool IsFinished();
  // Stops it at once; may be called from any thread.
  static void Stop();
  static void Reset();
};

}  // namespace host
