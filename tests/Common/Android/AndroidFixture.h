/*
 * Gives each test an Android platform, a hardware identifier and a recording Java runtime that
 * answers for the activity and its context. AndroidHelper and DeviceId keep static state, so both
 * are reset before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include "Common/Android/AndroidHelper.h"
#include "Common/Android/DeviceId.h"
#include "platform/host/HostApplication.h"
#include "support/ScopedHost.h"
#include "support/ScopedJava.h"

// An Android device on the recording Java runtime: a running activity with its application context.
class AndroidFixture : public ::testing::Test {
 protected:
  AndroidFixture() {
    AndroidHelper::Reset();
    Match3::DeviceId::Reset();
    host::Application::SetPlatform(host::RuntimePlatform::Android);
    host::Device::SetUniqueIdentifier("hw-id");
    activity = jvm->NewObject("android.app.Activity", "activity");
    context = jvm->NewObject("android.content.Context", "context");
    jvm->OnField(AndroidHelper::kPlayerClass, "currentActivity", java::Value(activity));
    jvm->On(activity, "getApplicationContext", [this](const java::Args&) { return java::Value(context); });
  }
  ~AndroidFixture() override {
    AndroidHelper::Reset();
    Match3::DeviceId::Reset();
  }

  // The host and the Java runtime are declared before the object references, so they are destroyed
  // after them.
  testsupport::ScopedHost host;
  testsupport::ScopedJava jvm;
  java::ObjectRef activity;
  java::ObjectRef context;
};
