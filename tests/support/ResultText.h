#pragma once

#include "core/value/Result.h"

// What a step that may fail reported, for comparing in one check: its
// message, or the empty text when it succeeded.
template <typename T> QString failureText(const Result<T> &result)
{
    return result.ok() ? QString() : result.error();
}
