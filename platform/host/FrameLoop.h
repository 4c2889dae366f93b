#pragma once

#include <functional>

// The host's frame loop. One call of Step runs one frame, in this order:
//   1. the clock advances by the frame's real time (HostTime.h) and the input fed since the last frame
//      becomes the frame's input (Input.h);
//      debug lines whose time is over are dropped; answers of device queries are delivered;
//   2. frame services run (platform pumps such as the HTTP client and package operations), in the
//      order they were added;
//   3. scene loads asked for since the last frame are done (Scenes.h);
//   4. layout: root canvases are fitted to the screen, layout rectangles whose size changed tell their
//      components;
//   5. fixed steps: as many as the scaled time allows (at most 8 per frame, the rest is dropped), each
//      calling FixedUpdate on the components, then resuming the tasks waiting for a fixed update;
//   6. Start on the components that have not started;
//   7. tasks::RunFrame: tasks (and component routines) waiting for the next frame, a delay or an
//      operation resume;
//   8. Update, then LateUpdate, on the components;
//   9. tasks::RunEndOfFrame: tasks waiting for the end of the frame resume;
//  10. objects and components marked by Destroy are removed.
// Components are called in the order their objects were made, then in the order they were added. An
// exception escaping a service or a hook is written to the log as an exception and the frame goes on.
namespace host {

using FrameService = std::function<void()>;

// Adds a service called once per frame; returns its id for RemoveFrameService. A service added during
// a frame runs from the next frame; one removed during a frame is not called again.
int AddFrameService(FrameService service);
void RemoveFrameService(int id);
bool HasFrameService(int id);

// Runs one frame of `realDeltaTime` seconds (negative or non-finite counts as 0).
void Step(float realDeltaTime);
// Runs `count` frames of the same length.
void StepFrames(int count, float realDeltaTime);
// Runs one frame whose length is the real time since the previous call (0 for the first); returns it.
float StepRealtime();

// Ends the run: destroys every scene object (OnDisable, OnDestroy), then saves the preferences store.
void Shutdown();

// Puts every host part back to its start-up state (scenes and their objects, clock, input, screen,
// application values, preferences, resources folder, frame services, layer names, debug lines); tasks that
// are not routines of components are not touched. For tests.
void ResetHost();

}  // namespace host
