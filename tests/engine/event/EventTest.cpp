/*
 * Checks the order in which an event calls its subscribers and when it drops them. A subscription
 * ends by its token or with its owner, whether that is a plain object leaving scope or a scene
 * object being destroyed. Callbacks append to a list or count, so the result shows who ran and in
 * what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class Owner : public Object {};

TEST(Event, SubscribersRunInOrderAndUnsubscribeByToken) {
    Owner owner;
    Event<int> changed;
    std::vector<int> calls;
    changed.Subscribe(owner, [&](int v) { calls.push_back(v * 10 + 1); });
    EventToken second = changed.Subscribe(owner, [&](int v) { calls.push_back(v * 10 + 2); });
    changed.Subscribe(owner, [&](int v) { calls.push_back(v * 10 + 3); });
    changed.Raise(1);
    changed.Unsubscribe(second);
    changed.Raise(2);
    // Each call logs the value times ten plus the subscriber's number, so 22 is missing because
    // the second had left.
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 13, 21, 23}));
}

TEST(Event, GoneOwnerIsSkipped) {
    Event<> ping;
    int calls = 0;
    {
        Owner shortLived;
        ping.Subscribe(shortLived, [&] { ++calls; });
        ping.Raise();
    }
    ping.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ping.SubscriberCount(), 0u);
}

TEST(Event, OwnerIsSkippedOnceItsSceneObjectIsDestroyed) {
    Scene scene;
    SceneObject& o = scene.CreateObject("listener");
    Event<> ping;
    int calls = 0;
    ping.Subscribe(o, [&] { ++calls; });
    scene.Destroy(o);
    scene.Tick(0.01f);
    ping.Raise();
    EXPECT_EQ(calls, 0);
}

TEST(Event, UnsubscribingDuringRaiseIsSafe) {
    Owner owner;
    Event<> ping;
    std::vector<int> calls;
    // The tokens are declared ahead of the callback, which captures them by reference and reads
    // them only when raised, after both are assigned.
    EventToken self;
    EventToken later;
    self = ping.Subscribe(owner, [&] {
        calls.push_back(1);
        ping.Unsubscribe(self);
        ping.Unsubscribe(later);
        ping.Subscribe(owner, [&] { calls.push_back(4); });
    });
    ping.Subscribe(owner, [&] { calls.push_back(2); });
    later = ping.Subscribe(owner, [&] { calls.push_back(3); });
    ping.Raise();
    ping.Raise();
    // In the first raise the callback removes itself and the third subscriber, which is then
    // skipped, and its new subscriber waits. So the first raise logs 1 and 2, the second 2 and 4.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 4}));
}

}  // namespace
}  // namespace engine
