/*
 * Hands the splash-stopping call to a detached thread, which cannot be joined.
 */
#include "Aot/Starter/SkipSplash.h"

#include <thread>

#include "platform/host/HostApplication.h"

void SkipSplash::BeforeSplashScreen() { std::thread(&SkipSplash::AsyncSkip).detach(); }

void SkipSplash::AsyncSkip() { host::SplashScreen::Stop(); }
