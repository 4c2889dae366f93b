/*
 * Subscribes one object to six patch messages on the AotMsg bus for as long as it lives, and keeps
 * what arrives in public members that a test reads directly. Construction and destruction run the
 * same list of registrations, first to add the observers and then to remove them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Aot/Msg/AotMsg.h"
#include "Aot/ResourcePatch/PatchDefines.h"

namespace aottest {

// Records the patch notifications while it lives.
class PatchRecorder {
 public:
  std::vector<std::string> states;
  std::vector<std::tuple<int32_t, int64_t>> found;
  std::vector<std::tuple<int32_t, int32_t, float>> progress;
  std::vector<std::string> failedFiles;
  std::vector<std::string> manifestFailures;
  int initializeFailed = 0;

  PatchRecorder() { Observe(true); }
  ~PatchRecorder() { Observe(false); }
  // The handlers registered on the bus hold this object's address, so a copy would receive nothing
  // itself.
  PatchRecorder(const PatchRecorder&) = delete;
  PatchRecorder& operator=(const PatchRecorder&) = delete;

 private:
  using Msg = velmora::game::aot::PatchMsgDefine;
  void OnState(std::string name) { states.push_back(std::move(name)); }
  void OnFound(int32_t count, int64_t bytes) { found.emplace_back(count, bytes); }
  void OnProgress(int32_t total, int32_t done, float share) { progress.emplace_back(total, done, share); }
  // Only the file name is kept; the second text of the message is dropped.
  void OnFileFailed(std::string name, std::string) { failedFiles.push_back(std::move(name)); }
  void OnManifestFailed(std::string error) { manifestFailures.push_back(std::move(error)); }
  void OnInitializeFailed() { ++initializeFailed; }

  void Observe(bool on) {
    using velmora::game::aot::AotMsg;
    using velmora::game::aot::Handler;
    // One list serves both directions. Removal passes a newly built Handler, so it must name the
    // same object and method as the one added.
    auto apply = [on](const char* name, const velmora::game::aot::HandlerBase& handler) {
      if (on) {
        AotMsg::AddObserver(name, handler);
      } else {
        AotMsg::RemoveObserver(name, handler);
      }
    };
    apply(Msg::STATE_CHANGE, Handler(this, &PatchRecorder::OnState));
    apply(Msg::FOUND_UPDATE_FILES, Handler(this, &PatchRecorder::OnFound));
    apply(Msg::DOWNLOAD_PROGRESS_UPDATE, Handler(this, &PatchRecorder::OnProgress));
    apply(Msg::WEB_FILE_DOWNLOAD_FAILED, Handler(this, &PatchRecorder::OnFileFailed));
    apply(Msg::MANIFEST_UPDATE_FAILED, Handler(this, &PatchRecorder::OnManifestFailed));
    apply(Msg::INITIALIZE_FAILED, Handler(this, &PatchRecorder::OnInitializeFailed));
  }
};

}  // namespace aottest
