// The desktop boot road runner: runs the boot scene "HotFix" against a folder that plays the device (its
// persistent data, its built-in content and its resources) until the game modules own the application
// in the scene "Login", or the road stops. Every log entry goes to stdout, one per line.
//
//   boot --root DIR --public-key HEX [--version TEXT] [--timeout SECONDS] [--frames-after-login N]
//        [--metadata-modules A,B,...] [--game-modules A,B,...]
//
// DIR holds Resources/ (the game options), StreamingAssets/ (the built-in packages) and persistent/.
// Exit codes: 0 handed over to "Login" and ran on without an error; 1 bad arguments; 2 the road (or what
// the game modules started) stopped with an error; 3 nothing happened within the time-out. --help prints
// the options.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Aot/DllLoader/DllLoader.h"
#include "Aot/HotFix/HotFixBoot.h"
#include "Aot/ResourcePatch/PatchDefines.h"
#include "Aot/Starter/SkipSplash.h"
#include "Aot/UI/HotFixUI.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostLog.h"
#include "platform/host/Resources.h"
#include "platform/host/SceneComponents.h"
#include "platform/host/Scenes.h"
#include "platform/host/UiComponents.h"
#include "platform/modules/ModuleLoader.h"
#include "platform/packages/PackageManager.h"

namespace {

using velmora::game::aot::DllLoader;
using velmora::game::aot::HotFixBoot;
using velmora::game::aot::HotFixUI;

struct Options {
  std::string root;
  std::string publicKey;
  std::string version = "1.0.0";
  double timeoutSeconds = 60;
  int framesAfterLogin = 120;
  std::optional<std::vector<std::string>> metadataModules;
  std::optional<std::vector<std::string>> gameModules;
};

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> out;
  std::stringstream in{std::string(text)};
  for (std::string item; std::getline(in, item, ',');) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const char* value = argv[++i];
    char* end = nullptr;
    if (arg == "--root") {
      o.root = value;
    } else if (arg == "--public-key") {
      o.publicKey = value;
    } else if (arg == "--version") {
      o.version = value;
    } else if (arg == "--timeout") {
      o.timeoutSeconds = std::strtod(value, &end);
      if (*end != '\0' || !(o.timeoutSeconds > 0)) return std::nullopt;
    } else if (arg == "--frames-after-login") {
      const long n = std::strtol(value, &end, 10);
      if (*end != '\0' || n < 0 || n > 1000000) return std::nullopt;
      o.framesAfterLogin = static_cast<int>(n);
    } else if (arg == "--metadata-modules") {
      o.metadataModules = splitList(value);
    } else if (arg == "--game-modules") {
      o.gameModules = splitList(value);
    } else {
      return std::nullopt;
    }
  }
  if (o.root.empty()) return std::nullopt;
  return o;
}

// Without the key every signed manifest is refused, so the road could never use a server or built-in
// package: a missing or malformed key is a bad argument.
bool usablePublicKey(std::string_view key) {
  return key.size() == 64 && key.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// What the boot scene shows, for the runner to report.
struct Screen {
  host::Ref<host::Label> status;
  host::Ref<host::Label> counter;
};

Screen& screen() {
  static Screen s;
  return s;
}

// The boot scene as the application's editor sets it up: the progress screen, an input-event system and
// the boot.
void buildBootScene(host::Scene&) {
  host::SceneObject* canvas = host::SceneObject::CreateWithLayout("HotFixUI");
  canvas->SetActive(false);
  auto* status =
      host::SceneObject::CreateWithLayout("Content", canvas->transform())->AddComponent<host::Label>();
  host::SceneObject* viewObject = host::SceneObject::CreateWithLayout("Progress", canvas->transform());
  auto* view = viewObject->AddComponent<host::Image>();
  host::SceneObject* frame = host::SceneObject::CreateWithLayout("Frame", viewObject->transform());
  auto* frameRect = dynamic_cast<host::LayoutRect*>(frame->transform());
  frameRect->SetSizeDelta({460, 30});
  auto* bar = host::SceneObject::CreateWithLayout("Bar", frame->transform())->AddComponent<host::Image>();
  auto* counter =
      host::SceneObject::CreateWithLayout("Counter", viewObject->transform())->AddComponent<host::Label>();
  auto* version =
      host::SceneObject::CreateWithLayout("Version", canvas->transform())->AddComponent<host::Label>();
  auto* ui = canvas->AddComponent<HotFixUI>();
  ui->contentTxt = status;
  ui->progressView = view;
  ui->progressBar = bar;
  ui->progressBarFullRT = frameRect;
  ui->progressValue = counter;
  ui->versionTxt = version;
  canvas->SetActive(true);
  screen() = Screen{status, counter};

  host::SceneObject::Create("EventSystem")->AddComponent<host::EventSystem>();
  host::SceneObject::Create("HotFixBoot")->AddComponent<HotFixBoot>();
}

const char* prefix(host::LogType type) {
  switch (type) {
    case host::LogType::Log:
      return "";
    case host::LogType::Warning:
      return "warning: ";
    case host::LogType::Error:
      return "error: ";
    case host::LogType::Exception:
      return "exception: ";
    case host::LogType::Assert:
      return "assert: ";
  }
  return "";
}

std::string stopReason;

void print(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  // For crash tests: the run ends at once, as by a power cut, right after the Nth line (N from
  // M3_BOOT_KILL_AT_COUNT, 1 by default) holding the text M3_BOOT_KILL_AT.
  static const char* killAt = std::getenv("M3_BOOT_KILL_AT");
  static long killCount = [] {
    const char* count = std::getenv("M3_BOOT_KILL_AT_COUNT");
    return count != nullptr ? std::strtol(count, nullptr, 10) : 1L;
  }();
  if (killAt != nullptr && killAt[0] != '\0' && line.find(killAt) != std::string_view::npos &&
      --killCount <= 0)
    std::raise(SIGKILL);
}

}  // namespace

constexpr const char* kUsage =
    "usage: boot --root DIR --public-key HEX [--version TEXT] [--timeout SECONDS]\n"
    "            [--frames-after-login N] [--metadata-modules A,B,...] [--game-modules A,B,...]\n";

constexpr const char* kHelp =
    "Runs the boot scene \"HotFix\" against a device folder until the game modules own the application\n"
    "in the scene \"Login\", or the road stops. Every log entry goes to standard output, one per line.\n"
    "\n"
    "  --root DIR                  the device: Resources/ (the game options), StreamingAssets/ (the\n"
    "                              built-in packages) and persistent/ (preferences, the package cache)\n"
    "  --public-key HEX            the Ed25519 public key (hex) that package manifests must be signed with\n"
    "  --version TEXT              the application version (default 1.0.0)\n"
    "  --timeout SECONDS           stop when the run has not ended within this time (default 60)\n"
    "  --frames-after-login N      frames run on after the hand-over to \"Login\" (default 120)\n"
    "  --metadata-modules A,B,...  the metadata images to supplement, in order (default: the built-in list)\n"
    "  --game-modules A,B,...      the game modules to load, in order (default: the built-in list)\n"
    "  --help                      this text\n"
    "\n"
    "Exit codes: 0 handed over to \"Login\" and ran on without an error; 1 bad arguments; 2 the road (or\n"
    "what the game modules started) stopped with an error; 3 nothing happened within the time-out.\n";

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
  }
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  if (!usablePublicKey(options->publicKey)) {
    std::fprintf(stderr, "boot: --public-key needs the manifest public key as 64 hexadecimal digits\n");
    return 1;
  }
  SkipSplash::BeforeSplashScreen();

  host::SetLogSink([](host::LogType type, std::string_view text) {
    print(std::string(prefix(type)) + std::string(text));
    if (type == host::LogType::Exception && stopReason.empty()) stopReason = std::string(text);
  });
  host::Application::SetVersion(options->version);
  host::Application::SetPersistentDataPath(options->root + "/persistent");
  host::Application::SetStreamingAssetsPath(options->root + "/StreamingAssets");
  host::Resources::SetRoot(options->root + "/Resources");
  packages::Settings packageSettings = packages::Manager::GetSettings();
  packageSettings.manifestPublicKey = options->publicKey;
  packages::Manager::SetSettings(packageSettings);
  velmora::game::aot::DllLoaderSettings moduleSettings = DllLoader::Settings();
  if (options->metadataModules) moduleSettings.metadataModules = *options->metadataModules;
  if (options->gameModules) moduleSettings.gameModules = *options->gameModules;
  DllLoader::ApplySettings(moduleSettings);

  host::Scenes::Register("HotFix", buildBootScene);
  host::Scenes::Load("HotFix");

  std::string shownStatus, shownCounter;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(options->timeoutSeconds);
  int framesLeft = -1;  // counted down once "Login" is there
  int exitCode = 0;
  while (true) {
    host::Step(1.0f / 60);
    if (host::Label* s = screen().status.get(); s != nullptr && s->text() != shownStatus) {
      shownStatus = s->text();
      print("boot: screen shows \"" + shownStatus + "\"");
    }
    if (host::Label* c = screen().counter.get(); c != nullptr && c->text() != shownCounter) {
      shownCounter = c->text();
      print("boot: screen counts " + shownCounter);
    }
    if (framesLeft < 0) {
      host::Scene* login = host::Scenes::GetByName(HotFixBoot::kLoginScene);
      if (login != nullptr && login->isLoaded()) {
        print("boot: handed over to Login");
        framesLeft = options->framesAfterLogin;
      }
    }
    if (!stopReason.empty()) {
      print("boot: stopped: " + stopReason);
      exitCode = 2;
      break;
    }
    if (framesLeft == 0) break;
    if (framesLeft > 0) --framesLeft;
    if (std::chrono::steady_clock::now() > deadline) {
      print("boot: nothing more happened within the time-out");
      exitCode = 3;
      break;
    }
    // Real time for the loopback peers between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  if (std::shared_ptr<packages::Package> package =
          packages::Manager::IsInitialized()
              ? packages::Manager::GetPackage(velmora::game::aot::PackageNames::Default)
              : nullptr) {
    print("boot: package version " + package->GetPackageVersion());
  } else {
    print("boot: no resource package");
  }
  std::string loaded;
  for (const std::string& name : modules::ModuleLoader::LoadedModules()) loaded += " " + name;
  print("boot: modules loaded:" + (loaded.empty() ? std::string(" none") : loaded));
  host::Shutdown();
  if (exitCode == 0 && !stopReason.empty()) {
    print("boot: stopped: " + stopReason);
    exitCode = 2;
  }
  host::SetLogSink({});
  return exitCode;
}
