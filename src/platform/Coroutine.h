#pragma once
// GCC 12's libstdc++ has <coroutine>; libc++ 13 (the web build) only has the experimental one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
