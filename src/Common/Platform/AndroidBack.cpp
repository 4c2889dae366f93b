/*
 * Polls the Escape key's release each frame and discards the answer.
 */
#include "Common/Platform/AndroidBack.h"

#include "platform/host/Input.h"

namespace Match3 {

void AndroidBack::Update() { static_cast<void>(host::Input::GetKeyUp(host::KeyCode::Escape)); }

}  // namespace Match3
