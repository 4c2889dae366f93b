#pragma once

// Stops the host's splash screen at once, from a background task, as soon as the application launches.
class SkipSplash {
 public:
  SkipSplash() = delete;

  // Run once at launch, before the splash screen shows: starts the background task and returns; nothing
  // waits for it.
  static void BeforeSplashScreen();
  // The background task's body: asks the host to stop its splash screen without a fade-out.
  static void AsyncSkip();
};
