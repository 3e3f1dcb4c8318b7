#pragma once

#include <functional>

// What runs once a step that may wait is over: a sound played to its end,
// the lamp test, a dialog closed, an action of the queue finished.
using Continuation = std::function<void()>;
