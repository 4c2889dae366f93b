#pragma once

#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"

// A task that completes after the tween's full duration (loops included), as a delay of that many whole
// milliseconds of scaled game time. It does not follow the tween: killing or pausing it changes nothing.
// A duration of 0 or less completes at once; endless loops never complete.
tasks::Task<> ToTask(tween::Tween tween);
