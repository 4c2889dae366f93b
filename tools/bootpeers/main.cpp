// The peers of the boot demo: writes a throw-away device folder for the boot runner and serves a newer
// version of its resource package on 127.0.0.1 until it is told to stop (SIGTERM or SIGINT).
//
//   bootpeers --root DIR
//
// The packages are signed with a key made for this run; only its public half leaves the process, written
// to DIR/public-key. DIR gets Resources/ (game options routing the production environment to the
// services here), StreamingAssets/ (the built-in package) and persistent/. Once both servers listen it
// prints "bootpeers: ready"; when stopped, which package files were sent. Exit codes: 0 stopped by a
// signal; 1 bad arguments; 2 the folder, the key or a server could not be made.
#include <openssl/rand.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Aot/DllLoader/DllLoader.h"
#include "Aot/Encrypt/Encrypt.h"
#include "platform/modules/ModuleLoader.h"
#include "platform/packages/PackageBuilder.h"
#include "platform/packages/PackageFormat.h"
#include "tools/loopback/LoopbackServer.h"
#include "tools/loopback/PackageServer.h"

namespace {

using velmora::game::aot::DllLoader;

constexpr const char* kPackage = "DefaultPackage";
constexpr const char* kBuiltinVersion = "1.0.0.1";
constexpr const char* kOfferedVersion = "1.0.0.2";

void print(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A fresh Ed25519 seed from the system's random source, as hex.
std::string freshSeed() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a signing key");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

// The metadata images the boot supplements before it loads the game modules.
std::vector<packages::SourceFile> metadataFiles() {
  std::vector<packages::SourceFile> files;
  for (const std::string& name : DllLoader::DefaultSettings().metadataModules) {
    const std::vector<uint8_t> image = modules::ModuleMetadata{name, {"List<" + name + ">"}}.Encode();
    files.push_back({name, std::string(image.begin(), image.end())});
  }
  return files;
}

// The sample game modules under the names the boot loads, in load order: each uses only those before
// it, the last one registers the scene "Login".
std::vector<packages::SourceFile> gameModuleFiles() {
  const std::vector<std::string> names = DllLoader::DefaultSettings().gameModules;
  const std::vector<const char*> paths = {M3_SAMPLE_MODULE_FIRST, M3_SAMPLE_MODULE_NEEDS_FIRST,
                                          M3_SAMPLE_MODULE_LATER, M3_SAMPLE_MODULE_NEEDS_LATER,
                                          M3_SAMPLE_MODULE_FIRST, M3_SAMPLE_MODULE_LOGIN};
  if (names.size() != paths.size())
    throw std::runtime_error("the sample modules do not fit the game modules");
  std::vector<packages::SourceFile> files;
  for (size_t i = 0; i < names.size(); ++i) files.push_back({names[i], fileText(paths[i])});
  return files;
}

loopback::LoopbackServer::Reply scrambled(const std::string& json) {
  return loopback::LoopbackServer::Reply::With(200, Encrypt::Encode(json));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--root" || argv[2][0] == '\0') {
    std::fprintf(stderr, "usage: bootpeers --root DIR\n");
    return 1;
  }
  const std::filesystem::path root = argv[2];

  // The server threads inherit this mask, so the stop signals reach only the wait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    // Built in: a version without game modules, as an application ships before its first update.
    std::vector<packages::SourceFile> builtinFiles = metadataFiles();
    builtinFiles.push_back({"about.txt", std::string("version ") + kBuiltinVersion + ", built in\n"});
    std::vector<packages::SourceFile> offeredFiles = metadataFiles();
    for (packages::SourceFile& f : gameModuleFiles()) offeredFiles.push_back(std::move(f));
    offeredFiles.push_back({"about.txt", std::string("version ") + kOfferedVersion + ", from the server\n"});

    std::string publicKey;
    packages::BuiltPackage offered;
    {
      // The private seed stays in memory, used for these two signatures only.
      const std::string seed = freshSeed();
      publicKey = packages::PublicKeyOf(seed);
      const packages::BuiltPackage builtin =
          packages::BuildPackage(kPackage, kBuiltinVersion, std::move(builtinFiles), seed);
      if (!packages::WritePackageFolder(builtin, (root / "StreamingAssets/Packages" / kPackage).string())) {
        throw std::runtime_error("cannot write the built-in package under " + root.string());
      }
      offered = packages::BuildPackage(kPackage, kOfferedVersion, std::move(offeredFiles), seed);
    }
    writeFile(root / "public-key", publicKey + "\n");
    std::filesystem::create_directories(root / "persistent");

    loopback::PackageServer resources;
    resources.publish(offered);
    loopback::LoopbackServer services;
    services.on("/get_router", scrambled(R"({"status":0,"router_list":[{"key":"hot_update_check","url":")" +
                                         services.url("/check") + "\"}]}"));
    services.on("/check",
                scrambled(R"({"status":0,"is_force_update":false,"url":")" + resources.url() + "\"}"));
    writeFile(
        root / "Resources/GameOptionsSetting.json",
        R"({"identifier":"com.velmora.m3","channel":"GP","serviceEnv":"awsgold","serviceList":["awsgold"],)"
        R"("domains":[{"name":"awsgold","baseUrl":")" +
            services.url() + R"(","routerUrlPath":"get_router"}]})");

    print(std::string("bootpeers: device folder ") + root.string() + " with built-in version " +
          kBuiltinVersion);
    print("bootpeers: services at " + services.url() + ", version " + kOfferedVersion + " at " +
          resources.url());
    print("bootpeers: ready");

    int signal = 0;
    sigwait(&stopSignals, &signal);

    std::string sent;
    for (const packages::SourceFile& f : offered.Layout()) {
      if (const int n = resources.requests(f.name); n > 0) {
        sent += " " + f.name + (n > 1 ? " (" + std::to_string(n) + " times)" : "");
      }
    }
    print("bootpeers: stopped; package files sent:" + (sent.empty() ? std::string(" none") : sent));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bootpeers: %s\n", e.what());
    return 2;
  }
  return 0;
}
