#pragma once

#include <future>
#include <utility>

namespace test_support {

// Runs `work` on a thread of its own and gives its result: for a test that
// looks at the disk or the settings through the program's own adapters,
// which belong off the window's thread.
template <typename Work>
auto offWindowThread(Work&& work) {
    return std::async(std::launch::async, std::forward<Work>(work)).get();
}

}  // namespace test_support
