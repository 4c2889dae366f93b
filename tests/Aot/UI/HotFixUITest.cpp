/*
 * Builds a small progress screen by hand, posts patch messages on the AotMsg bus and reads the
 * resulting labels and bar size. The fixture wires HotFixUI while its object is inactive and then
 * activates it; the tests run one frame before they post anything. The bus is static state shared
 * between tests, so it is reset on both sides of each one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Aot/Msg/AotMsg.h"
#include "Aot/UI/HotFixUI.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "support/ScopedHost.h"

namespace {

using velmora::game::aot::AotMsg;
using velmora::game::aot::HotFixUI;

struct HotFixUITest : ::testing::Test {
  HotFixUITest() {
    AotMsg::ResetForTests();
    host::Application::SetVersion("1.4.2");
    auto* root = host::SceneObject::CreateWithLayout("HotFix");
    content = root->AddComponent<host::Label>();
    auto* viewObject = host::SceneObject::CreateWithLayout("Progress", root->transform());
    view = viewObject->AddComponent<host::Image>();
    auto* frameObject = host::SceneObject::CreateWithLayout("Frame", viewObject->transform());
    frame = dynamic_cast<host::LayoutRect*>(frameObject->transform());
    // The frame is 460 wide and a full bar is expected at 400, so 60 is held back; the widths in
    // the tests follow from these numbers.
    frame->SetSizeDelta({460, 30});
    auto* barObject = host::SceneObject::CreateWithLayout("Bar", frameObject->transform());
    bar = barObject->AddComponent<host::Image>();
    // The width of 10 is replaced by the first update, while the height of 24 has to survive each
    // one.
    dynamic_cast<host::LayoutRect*>(barObject->transform())->SetSizeDelta({10, 24});
    counter = host::SceneObject::Create("Counter", viewObject->transform())->AddComponent<host::Label>();
    version = host::SceneObject::Create("Version", root->transform())->AddComponent<host::Label>();

    // Set up like a screen from a scene file: the references are in place when it wakes.
    root->SetActive(false);
    ui = root->AddComponent<HotFixUI>();
    ui->contentTxt = content;
    ui->progressView = view;
    ui->progressBar = bar;
    ui->progressBarFullRT = frame;
    ui->progressValue = counter;
    ui->versionTxt = version;
    uiObject = root;
    root->SetActive(true);
  }
  ~HotFixUITest() override { AotMsg::ResetForTests(); }

  host::Vector2 barSize() const { return bar->rectTransform()->rect().size(); }

  // Declared first and so destroyed last: the raw pointers below refer to scene objects that live
  // in this host.
  testsupport::ScopedHost scoped;
  host::Label* content = nullptr;
  host::Image* view = nullptr;
  host::LayoutRect* frame = nullptr;
  host::Image* bar = nullptr;
  host::Label* counter = nullptr;
  host::Label* version = nullptr;
  HotFixUI* ui = nullptr;
  host::SceneObject* uiObject = nullptr;
};

TEST_F(HotFixUITest, ChecksThenShowsTheDownloadProgressByFileCount) {
  host::Step(0.016f);
  EXPECT_EQ(content->text(), "Checking...");
  EXPECT_EQ(version->text(), "1.4.2");
  EXPECT_FALSE(view->sceneObject()->activeSelf());

  // The types are spelled out because plain literals would both be posted as int. The 12 files do
  // not reach the counter yet; it reads "0/1" until a progress message comes.
  AotMsg::PostNotification("Patch.FoundUpdateFiles", int32_t{12}, int64_t{4096});
  EXPECT_EQ(content->text(), "Downloading...");
  EXPECT_TRUE(view->sceneObject()->activeSelf());
  EXPECT_EQ(counter->text(), "0/1");
  EXPECT_EQ(barSize(), host::Vector2(0, 24));

  // The share of 0.9 does not move the bar. Three of 12 files is a quarter, and a quarter of the
  // 400 available is 100.
  AotMsg::PostNotification("Patch.DownloadProgressUpdate", int32_t{12}, int32_t{3}, 0.9f);
  EXPECT_EQ(counter->text(), "3/12");
  EXPECT_EQ(barSize(), host::Vector2(100, 24));
  AotMsg::PostNotification("Patch.DownloadProgressUpdate", int32_t{12}, int32_t{12}, 1.0f);
  EXPECT_EQ(barSize(), host::Vector2(400, 24));  // a full bar stops minWidth short of the frame
  // No files: the counter says so and the bar stays empty rather than dividing by zero.
  AotMsg::PostNotification("Patch.DownloadProgressUpdate", int32_t{0}, int32_t{0}, 1.0f);
  EXPECT_EQ(counter->text(), "0/0");
  EXPECT_EQ(barSize(), host::Vector2(0, 24));
}

TEST_F(HotFixUITest, AScreenThatIsGoneIsNoLongerCalled) {
  host::Step(0.016f);
  host::SceneObject::Destroy(uiObject);
  // A frame passes between the destruction and the messages, so they are posted when the screen is
  // gone.
  host::Step(0.016f);
  // Would reach the destroyed screen's labels if its observers stayed on the bus.
  AotMsg::PostNotification("Patch.FoundUpdateFiles", int32_t{1}, int64_t{1});
  AotMsg::PostNotification("Patch.DownloadProgressUpdate", int32_t{2}, int32_t{1}, 0.5f);
  AotMsg::Clean();
  EXPECT_EQ(AotMsg::NotificationCount(), 0u);
}

}  // namespace
