// Listener lists: what a listener does to the list while it is being called.
#include "engine/core/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Beatclash::Platform;

TEST(UiEventTest, AListenerRemovedDuringACallIsNotCalledAndOneAddedWaits) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    // Captured by reference and filled in by the AddListener calls below, so the listeners see the
    // real ids by the time the event is invoked.
    int second = 0, third = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(third);  // later in this very call
        event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) {
        calls.push_back("second " + std::to_string(v));
        event.RemoveListener(second);  // itself, while running
    });
    third = event.AddListener([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    // Three listeners, less the two removed, plus the one added.
    EXPECT_EQ(event.ListenerCount(), 2u) << "the first and the one it added";

    calls.clear();
    // The first listener adds another one again here, and that one is missing from the expected
    // calls because it too has to wait.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(UiEventTest, ANestedCallAndRemovingEveryoneMidCall) {
    UiEvent<> event;
    int outer = 0, inner = 0, after = 0;
    bool nested = false;
    event.AddListener([&] {
        ++outer;
        // Without this flag each call would invoke the event again and never return.
        if (!nested) {
            nested = true;
            event.Invoke();  // the same event from inside a listener
            event.RemoveAllListeners();
        }
    });
    event.AddListener([&] { ++inner; });
    event.AddListener([&] { ++after; });
    event.Invoke();
    // The outer call runs the first listener, whose nested call runs all three; everyone is then
    // removed, so the outer call finds nobody left.
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1) << "called by the nested call only: removed before the outer reached it";
    EXPECT_EQ(after, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
    event.Invoke();
    // 2 + 1 + 1 from before: invoking an empty event calls nothing.
    EXPECT_EQ(outer + inner + after, 4);
}
