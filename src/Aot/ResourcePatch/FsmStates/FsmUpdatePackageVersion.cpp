/*
 * Asks the server for the package version, decides whether to use it and leaves the choice under
 * "PackageVersion" for FsmUpdatePackageManifest. In play modes numbered above Offline the answer
 * must first pass IsOnlineVersionNewer, which relies on m_inPackageVersion having been read
 * before; in the other modes it is taken as it is. A missing package, a failed request or a
 * turned-down version goes to LoadPackageLocal, which takes the recorded version or gives up to
 * FsmVersionUpdateError. If the patch ends during a wait, the routine stops without a state
 * change.
 */
#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageVersion.h"

#include <cctype>
#include <charconv>

#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageManifest.h"
#include "Aot/ResourcePatch/FsmStates/FsmVersionUpdateError.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostLog.h"
#include "platform/host/HostTime.h"
#include "platform/http/HttpClient.h"
#include "platform/packages/PackageFiles.h"
#include "platform/packages/PackageManager.h"

namespace velmora::game::aot {

namespace {

// Returns a view into the given text, so that text must outlive the result. The casts are needed
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

void FsmUpdatePackageVersion::Enter() {
  patch::PostStateChange(*this);
  patch::Owner(*this).StartRoutine(Run(this));
}

int64_t FsmUpdatePackageVersion::GetResVersion(std::string_view version) {
  const size_t dot = version.rfind('.');
  if (dot == std::string_view::npos) return 0;
  std::string_view part = Trim(version.substr(dot + 1));
  // std::from_chars reads a leading "-" but not a "+", so the plus is taken off by hand. Without
  // the check that follows, "+-3" would then pass as -3.
  if (!part.empty() && part.front() == '+') {
    part.remove_prefix(1);
    // "+-3" is no number.
    if (!part.empty() && part.front() == '-') return 0;
  }
  int64_t value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The whole part must be used up: "12a" stops at the "a" and gives 0. A number too large for 64
  // bits sets ec and gives 0 as well.
  if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return 0;
  return value;
}

bool FsmUpdatePackageVersion::BelongsToApplication(std::string_view version) {
  const std::string& app = host::Application::Version();
  // "1.10.0.3" does not belong to application 1.1: the version must go on with a "." after it.
  return version == app ||
         (version.size() > app.size() && version.starts_with(app) && version[app.size()] == '.');
}

tasks::Task<> FsmUpdatePackageVersion::Run(FsmUpdatePackageVersion* self) {
  auto* machine = self->StateMachine();
  std::shared_ptr<packages::Package> package = patch::Package(*self);
  const bool isDLCPack = machine->GetBlackboardValue<bool>("IsDLCPack");
  host::Log("Request package Update Version Start");
  if (!package) {
    host::Log("Request package Update Version Done Failed");
    self->LoadPackageLocal();
    co_return;
  }
  std::shared_ptr<packages::VersionRequest> request = package->RequestPackageVersion(true, 60);
  if (!isDLCPack) {
    co_await tasks::WaitFor(*request);
  } else {
    // Adds up frame times until the answer arrives or 5 seconds have passed. A request still
    // running then has not succeeded, so the check below sends it to LoadPackageLocal.
    float waited = 0;
    while (!request->IsDone() && waited < kDlcVersionWaitSeconds) {
      co_await tasks::NextFrame();
      waited += host::Time::DeltaTime();
    }
  }
  if (patch::Ended(*self)) co_return;
  host::Log(std::string("Request package Update Version Done ") + packages::StatusName(request->Status()));
  if (request->Status() != packages::OperationStatus::Succeeded) {
    self->LoadPackageLocal();
    co_return;
  }
  const auto playMode = machine->GetBlackboardValue<packages::PlayMode>("PlayMode");
  // Compares the numbers behind the enum, so the order of the play modes' values matters here.
  if (static_cast<int32_t>(playMode) > static_cast<int32_t>(packages::PlayMode::Offline)) {
    auto read = ReadInPackageVersion(self);
    co_await read;
    if (patch::Ended(*self)) co_return;
    if (self->IsOnlineVersionNewer(*request)) {
      self->LoadPackageOnline(*request);
    } else {
      self->LoadPackageLocal();
    }
  } else {
    self->LoadPackageOnline(*request);
  }
}

// A failed read leaves m_inPackageVersion as it was. If it is still unset, IsOnlineVersionNewer
// uses an empty text instead, which counts as build 0.
tasks::Task<> FsmUpdatePackageVersion::ReadInPackageVersion(FsmUpdatePackageVersion* self) {
  // The default package's built-in version file stands for every package.
  const std::string path = host::Application::StreamingAssetsPath() + "/" +
                           packages::Manager::DefaultBuiltinFolderName() + "/" + PackageNames::Default + "/" +
                           PackageNames::Default + ".version";
  if (path.starts_with("http://") || path.starts_with("https://")) {
    http::Request request = http::Get(path);
    request.maxResponseBytes = packages::kMaxVersionBytes;
    std::shared_ptr<http::Transfer> transfer = http::Send(request);
    co_await tasks::WaitFor(*transfer);
    if (transfer->result() == http::Result::Success && transfer->responseCode() == 200)
      self->m_inPackageVersion = std::string(Trim(transfer->text()));
    co_return;
  }
  // A local folder is read directly: the HTTP client speaks only http and https.
  if (auto text = packages::ReadFileCapped(path, packages::kMaxVersionBytes))
    self->m_inPackageVersion = std::string(Trim(*text));
}

bool FsmUpdatePackageVersion::IsOnlineVersionNewer(const packages::VersionRequest& request) {
  const bool isDLCPack = StateMachine()->GetBlackboardValue<bool>("IsDLCPack");
  const std::string& online = request.PackageVersion();
  if (!isDLCPack && !BelongsToApplication(online)) return false;
  if (online == patch::Owner(*this).GetRefusedResVersion()) {
    host::Log("Request package version " + online + " refused: its game modules failed to load");
    return false;
  }
  // The recorded version goes before the built-in one. Only build numbers are compared and a tie
  // goes to the server: online 15 against 15 is accepted, 14 against 15 is not.
  std::string reference = patch::Owner(*this).GetLastResVersion();
  if (reference.empty()) reference = m_inPackageVersion.value_or(std::string());
  return GetResVersion(online) >= GetResVersion(reference);
}

void FsmUpdatePackageVersion::LoadPackageOnline(const packages::VersionRequest& request) {
  host::Log("Request package version : " + request.PackageVersion());
  StateMachine()->SetBlackboardValue("PackageVersion", request.PackageVersion());
  ChangeState<FsmUpdatePackageManifest>();
}

void FsmUpdatePackageVersion::LoadPackageLocal() {
  PatchOperation& owner = patch::Owner(*this);
  const bool isDLCPack = StateMachine()->GetBlackboardValue<bool>("IsDLCPack");
  const std::string recorded = owner.GetLastResVersion();
  const bool isLocal = owner.IsLastResLocal();
  // A record flagged as local was made in Offline mode, so it names no server version to go back
  // to. A record from another application version is turned down too, except for downloadable
  // content, which skips that check.
  if (recorded.empty() || isLocal || (!isDLCPack && !BelongsToApplication(recorded))) {
    host::Log("Request package version failed, no version record");
    ChangeState<FsmVersionUpdateError>();
    return;
  }
  host::Log("Request package version failed, use old version: " + recorded);
  // Must be set before the state change, since the manifest step reads its version from the
  // blackboard.
  StateMachine()->SetBlackboardValue("PackageVersion", recorded);
  ChangeState<FsmUpdatePackageManifest>();
}

}  // namespace velmora::game::aot
