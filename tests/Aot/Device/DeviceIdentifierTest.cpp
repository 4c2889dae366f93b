/*
 * Checks that the device identifier follows the host: 32 characters at first, then whatever is
 * set, at once, so no earlier value is held.
 */
#include <gtest/gtest.h>

#include "Aot/Device/DeviceIdentifier.h"
#include "platform/host/HostApplication.h"
#include "support/ScopedHost.h"

namespace {

using velmora::game::aot::DeviceIdentifier;

TEST(DeviceIdentifier, IsTheHostsIdentifier) {
  testsupport::ScopedHost scoped;
  EXPECT_EQ(DeviceIdentifier::Get(), host::Device::UniqueIdentifier());
  EXPECT_EQ(DeviceIdentifier::Get().size(), 32u);
  host::Device::SetUniqueIdentifier("given");
  EXPECT_EQ(DeviceIdentifier::Get(), "given");
}

}  // namespace
