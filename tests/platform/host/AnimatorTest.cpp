/*
 * Checks when host::Animator changes state and how it counts time within one. A single animator is
 * carried through the whole test, so each expected time builds on the steps before it. Normalized
 * time is elapsed time divided by the state's length, and it grows with host frames.
 */
#include <gtest/gtest.h>

#include "platform/host/Animator.h"
#include "platform/host/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::Animator;

TEST(Animator, PlayTakesEffectAtTheNextAdvanceAndTimeGrows) {
  testsupport::ScopedHost scoped;
  Animator* a = host::SceneObject::Create("a")->AddComponent<Animator>();
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  // The first state added becomes the current one without a Play; before that the hash is 0.
  a->AddState("Idle", 1.0f, true);
  a->AddState("Win", 0.5f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
  a->Play("Win");
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
  a->Advance(0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Win"));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  host::StepFrames(3, 0.25f);  // started in the first frame, then updated in every frame
  // 3 × 0.25 s over a length of 0.5 s is 1.5: the value runs on past 1.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
  a->SetSpeed(2);
  host::Step(0.25f);
  // At double speed the frame adds 0.25 × 2 / 0.5 = 1.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
  a->SetEnabled(false);
  host::Step(0.25f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);

  testsupport::LogCapture log;
  // An unknown state and a layer that doesn't exist each leave one log entry, and "Win" stays
  // current.
  a->Play("Missing");
  a->Play("Idle", 1);
  a->Advance(0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Win"));
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).shortNameHash, 0);
  EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("Win"));
}

}  // namespace
