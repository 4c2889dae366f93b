#pragma once

#include <functional>

// The host's frame loop. One call of Step runs one frame, in this order:
//   1. the clock advances by the frame's real time (HostTime.h);
//   2. frame services run (platform pumps such as the HTTP client and package operations), in the
//      order they were added;
//   3. fixed steps: as many as the scaled time allows (at most 8 per frame, the rest is dropped), each
//      resuming the tasks waiting for a fixed update;
//   4. tasks::RunFrame: tasks waiting for the next frame, for a delay or for an operation resume;
//   5. tasks::RunEndOfFrame: tasks waiting for the end of the frame resume.
// An exception escaping a service is written to the log as an exception and the frame goes on.
namespace host {

using FrameService = std::function<void()>;

// Adds a service called once per frame; returns its id for RemoveFrameService. A service added during
// a frame runs from the next frame; one removed during a frame is not called again.
int AddFrameService(FrameService service);
void RemoveFrameService(int id);

// Runs one frame of `realDeltaTime` seconds (negative or non-finite counts as 0).
void Step(float realDeltaTime);
// Runs `count` frames of the same length.
void StepFrames(int count, float realDeltaTime);
// Runs one frame whose length is the real time since the previous call (0 for the first); returns it.
float StepRealtime();

// Ends the run: saves the preferences store.
void Shutdown();

// Puts every host part back to its start-up state (clock, screen, application values, preferences,
// resources folder, frame services); pending tasks are not touched. For tests.
void ResetHost();

}  // namespace host
