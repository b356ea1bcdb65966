#pragma once

// The one place that includes the coroutine library: g++ and newer libc++ ship <coroutine>, the
// libc++ of the browser toolchain only <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
// clang 14 warns at every co_await that the experimental traits are going away; that is exactly
// the library this toolchain has. (Deliberately left in force for the rest of the file.)
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#else
#error "No coroutine support in this standard library"
#endif
