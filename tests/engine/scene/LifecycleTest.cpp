/*
 * Checks when a scene calls the hooks of its components: probes write each call into a journal,
 * which is compared with the expected sequence. Awake, OnEnable and OnDisable show up at the call
 * that causes them, while Start, Update and destruction wait for a Tick, which plays one frame.
 * The probes of a test share the fixture's journal by reference, so the order across objects shows
 * too. Small components declared beside the tests act from inside a hook, to cover changes made
 * while a frame is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "testsupport/Frames.h"

namespace engine {
namespace {

// Records every hook into a shared journal as "<name>.<hook>".
class Probe : public Component {
public:
    // Inside the initialisers the parameters hide the members of the same name. The journal is
    // held by reference, so it must outlive the probe.
    Probe(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}

    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        // Only the first Update goes into the journal, so extra frames don't lengthen the expected
        // sequence; the counter tells how many there were.
        if (updates == 1) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(name + "." + hook); }

    std::vector<std::string>& journal;
    std::string name;
};

class SceneLifecycle : public ::testing::Test {
protected:
    void Tick() { testsupport::TickFrames(scene, 1); }

    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    Scene scene;
};

TEST_F(SceneLifecycle, HooksRunInDocumentedOrder) {
    SceneObject& o = scene.CreateObject("a");
    Probe& p = o.AddComponent<Probe>(journal, "a");
    // Both hooks have run by the time AddComponent returns, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Tick();
    Tick();
    EXPECT_EQ(p.updates, 2);
    // Off and on again adds one OnDisable and one OnEnable at once. Awake and Start are not
    // repeated, as the full list below shows.
    o.SetActive(false);
    o.SetActive(true);
    scene.Destroy(o);
    EXPECT_EQ(journal.back(), "a.OnEnable") << "destroy is deferred to the end of the frame";
    Tick();
    // An active object gets OnDisable before OnDestroy. A further Update in this last frame would
    // not show here, since the probe notes only its first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneLifecycle, InactiveObjectDefersAwakeUntilActivated) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    child.AddComponent<Probe>(journal, "c");
    Tick();
    // Even a whole frame wakes nothing below an inactive parent.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the child's own switch, which nobody touched; ActiveInHierarchy also takes the
    // parent into account.
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    // Activating the parent runs the missed hooks at once, while Start and Update wait for the
    // next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Tick();
    EXPECT_EQ(journal.back(), "c.Update");
}

TEST_F(SceneLifecycle, DisabledComponentGetsNoUpdateButKeepsAwake) {
    SceneObject& o = scene.CreateObject("a");
    Probe& p = o.AddComponent<Probe>(journal, "a");
    // OnEnable already ran inside AddComponent, so switching off now adds an OnDisable to the
    // journal.
    p.SetEnabled(false);
    Tick();
    EXPECT_EQ(p.updates, 0);
    // No Start either: a component disabled before its first frame is not started by that frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    p.SetEnabled(true);
    Tick();
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(journal.back(), "a.Update");
}

// The builder runs inside Instantiate, and its components stay asleep until it returns. That is
// why "built" comes first, although both probes were added before it was pushed; the root then
// wakes before its child.
TEST_F(SceneLifecycle, BuildScopeAwakensWholeTreeAfterItIsWired) {
    Template piece("piece", [this](SceneObject& root) {
        root.AddComponent<Probe>(journal, "root");
        SceneObject& child = root.scene().CreateObject("child", &root.transform());
        child.AddComponent<Probe>(journal, "child");
        journal.push_back("built");
    });
    SceneObject& clone = scene.Instantiate(piece, glm::vec3(1, 2, 3), Transform::Euler({0, 90, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                                 "child.OnEnable"}));
    EXPECT_EQ(clone.Name(), "piece");
    EXPECT_NEAR(glm::distance(clone.transform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A turn of 90 degrees about y takes +z to +x, so this expects an unturned object to face +z.
    // The tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(glm::distance(clone.transform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(SceneLifecycle, RefReadsEmptyOnceDestroyedAtFrameEnd) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    Probe& probe = child.AddComponent<Probe>(journal, "c");
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);
    Ref<Probe> probeRef(probe);
    // A reference converted to the base type must follow the same component and go empty with it.
    Ref<Component> asBase = probeRef;

    scene.Destroy(parent);
    EXPECT_TRUE(childRef) << "still readable during the frame of the Destroy call";
    EXPECT_TRUE(probeRef);
    EXPECT_EQ(scene.FindComponent<Probe>(), nullptr) << "but no longer found by search";
    Tick();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asBase);
    // Zero means that the child was removed along with its parent, not merely hidden from the
    // references.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, DestroyingOneComponentKeepsTheObject) {
    SceneObject& o = scene.CreateObject("a");
    Probe& first = o.AddComponent<Probe>(journal, "first");
    o.AddComponent<Probe>(journal, "second");
    Ref<Probe> firstRef(first);
    scene.Destroy(first);
    Tick();
    EXPECT_FALSE(firstRef);
    // The search by type now has to find the second probe; a count of one shows that the first has
    // left the object's list.
    ASSERT_NE(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o.Components().size(), 1u);
}

// A component that destroys another object from its own OnDestroy.
class ChainDestroyer : public Component {
public:
    explicit ChainDestroyer(Ref<SceneObject> next) : next(std::move(next)) {}

protected:
    void OnDestroy() override {
        // The reference reads empty once its target is gone, so the hook does nothing if the other
        // object ended first.
        if (SceneObject* n = next.Get()) scene().Destroy(*n);
    }

private:
    Ref<SceneObject> next;
};

// The request to destroy b arrives while a is already being destroyed at the end of the frame. A
// single Tick is enough only if requests made at that point are still handled in the same frame.
TEST_F(SceneLifecycle, DestroyFromOnDestroyCompletesInSameFrame) {
    SceneObject& b = scene.CreateObject("b");
    SceneObject& a = scene.CreateObject("a");
    a.AddComponent<ChainDestroyer>(Ref<SceneObject>(b));
    Ref<SceneObject> bRef(b);
    scene.Destroy(a);
    Tick();
    EXPECT_FALSE(bRef);
}

TEST_F(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>& j) : journal(j) {}

    protected:
        void Update() override {
            // The flag limits this to one probe; without it each frame would add another and the
            // journal would keep growing.
            if (!spawned) object().AddComponent<Probe>(journal, "late");
            spawned = true;
        }

    private:
        std::vector<std::string>& journal;
        bool spawned = false;
    };
    scene.CreateObject("s").AddComponent<Spawner>(journal);
    Tick();  // Spawner starts and its first Update adds the probe
    // Awake and OnEnable ran within AddComponent, in the middle of the frame. Start and Update are
    // missing until the next Tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Tick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

// An Update that switches others: later ones follow the switch this frame, earlier ones never run twice.
TEST_F(SceneLifecycle, UpdateSwitchingOthersTakesEffectWithinTheFrame) {
    class Switcher : public Component {
    public:
        Probe* earlier = nullptr;
        Probe* laterOn = nullptr;
        Probe* laterOff = nullptr;
        // Keeps the switcher idle in the first frame, so that all three probes start and update
        // once before anything is switched. The pointers must be set before this turns true.
        bool armed = false;

    protected:
        void Update() override {
            if (!armed) return;
            earlier->SetEnabled(false);
            earlier->SetEnabled(true);
            laterOn->SetEnabled(true);
            laterOff->SetEnabled(false);
        }
    };
    SceneObject& o = scene.CreateObject("o");
    // The order of adding decides which probes update before the switcher and which after it.
    Probe& earlier = o.AddComponent<Probe>(journal, "earlier");
    Switcher& switcher = o.AddComponent<Switcher>();
    Probe& laterOff = o.AddComponent<Probe>(journal, "laterOff");
    Probe& laterOn = o.AddComponent<Probe>(journal, "laterOn");
    switcher.earlier = &earlier;
    switcher.laterOn = &laterOn;
    switcher.laterOff = &laterOff;
    Tick();
    laterOn.SetEnabled(false);
    switcher.armed = true;
    Tick();
    // The earlier probe ran once in each frame, and its off and on must not earn it a third
    // Update. The one switched off ran only in the first frame, giving 1. The one switched on was
    // off between the frames, yet still ran in the second, giving 2.
    EXPECT_EQ(earlier.updates, 2);
    EXPECT_EQ(laterOff.updates, 1);
    EXPECT_EQ(laterOn.updates, 2);
}

// Components without an Update of their own drop out of the frame's walk; the ones beside them must
// still run every frame, also after the idle ones are switched off and on again.
TEST_F(SceneLifecycle, ComponentsWithoutUpdateLeaveNoGapInTheFrame) {
    class Idle : public Component {};
    SceneObject& o = scene.CreateObject("o");
    Idle& first = o.AddComponent<Idle>();
    Probe& a = o.AddComponent<Probe>(journal, "a");
    o.AddComponent<Idle>();
    Probe& b = o.AddComponent<Probe>(journal, "b");
    SceneObject& other = scene.CreateObject("other");
    other.AddComponent<Idle>();
    Probe& c = other.AddComponent<Probe>(journal, "c");
    Tick();
    Tick();
    first.SetEnabled(false);
    first.SetEnabled(true);
    other.SetActive(false);
    other.SetActive(true);
    Tick();
    // Three frames give three updates each: a probe skipped after the switching would show 2, one
    // walked twice in a frame 4.
    EXPECT_EQ(a.updates, 3);
    EXPECT_EQ(b.updates, 3);
    EXPECT_EQ(c.updates, 3);
}

TEST_F(SceneLifecycle, FindComponentIncludesInactiveOnRequest) {
    SceneObject& o = scene.CreateObject("hidden");
    o.AddComponent<Probe>(journal, "h");
    o.SetActive(false);
    EXPECT_NE(scene.FindComponent<Probe>(true), nullptr);
    EXPECT_EQ(scene.FindComponent<Probe>(false), nullptr);
    // The search by name finds the inactive object without being asked to include it.
    EXPECT_EQ(scene.Find("hidden"), &o);
}

}  // namespace
}  // namespace engine
