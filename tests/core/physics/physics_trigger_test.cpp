/*
 * Checks which trigger messages the physics steps deliver, to which object and in what order, when
 * colliders meet, part, get hidden, resized or destroyed. The shared scene gives two trigger boxes
 * and a ball a message log each; a case moves or hides something, runs fixed steps and compares
 * the logs with the expected lines. Cases that differ only in movement and visibility sit in a
 * table run by one parameterized test, while those that need a handler with side effects, a
 * changed collider or another scene are tests of their own. The distances work out with a step of
 * 0.02 s, so 5 m/s covers 0.1 m a step.
 */
#include "tests/support/physics_scene.h"

#include <functional>

namespace engine {
namespace {

using testing::MessageLog;
using testing::PhysicsTest;
using Lines = std::vector<std::string>;

// Two static trigger volumes overlapping each other along X (A spans x -1..1, B 0.5..2.5) and a
// weightless ball (radius 0.25) that the cases move about.
class TriggerScene : public PhysicsTest {
public:
    using PhysicsTest::Steps;

    // Logs are attached before any step runs, so the first contact is already recorded. The ball
    // ends up with its front at z -4.75, clear of both boxes that start at z -1, and without
    // gravity it stays there until a case moves it.
    void SetUp() override {
        PhysicsTest::SetUp();
        a = TriggerBox("A", {0, 0, 0}, {2, 2, 2});
        b = TriggerBox("B", {1.5f, 0, 0}, {2, 2, 2});
        ball = Make("Ball");
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        body = ball->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        logA = a->AddComponent<MessageLog>();
        logB = b->AddComponent<MessageLog>();
        logBall = ball->AddComponent<MessageLog>();
        Place({0, 0, -5});
    }

    void Place(const Vector3& position) { ball->transform()->SetPosition(position); }

    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    MessageLog* logA = nullptr;
    MessageLog* logB = nullptr;
    MessageLog* logBall = nullptr;
};

struct TriggerCase {
    const char* name;
    // Gets the fixture itself and, not being a member, reaches only what is public there; that is
    // why the scene publishes Steps and its pointers.
    std::function<void(TriggerScene&)> run;
    Lines a, b, ball;
};

class TriggerCases : public TriggerScene, public ::testing::WithParamInterface<TriggerCase> {};

// The logs are compared whole and in order, so a repeated enter, or an exit where none is due,
// fails the case as surely as a missing line.
TEST_P(TriggerCases, SendExactlyTheExpectedMessages) {
    GetParam().run(*this);
    EXPECT_EQ(logA->lines, GetParam().a);
    EXPECT_EQ(logB->lines, GetParam().b);
    EXPECT_EQ(logBall->lines, GetParam().ball);
}

const TriggerCase kTriggerCases[] = {
    {"EnterThenStayWithoutRepeatsEvenAsleep",
     [](TriggerScene& s) {
         s.Place({-0.5f, 0, -3});
         s.body->SetVelocity({0, 0, 5});
         s.Steps(30);  // z = 0: inside A only
         s.body->SetVelocity({0, 0, 0});
         // At 0.02 s a step this is 4 s at rest. Falling asleep must not look like leaving: the
         // lists below hold one enter and no exit.
         s.Steps(200);  // long enough for the ball to fall asleep
         EXPECT_TRUE(s.body->IsSleeping());
     },
     {"enter:Ball"}, {}, {"enter:A"}},
    {"EnterAndExit",
     [](TriggerScene& s) {
         s.Place({-0.5f, 0, -3});
         s.body->SetVelocity({0, 0, 5});
         s.Steps(60);  // through A to z = 3
     },
     {"enter:Ball", "exit:Ball"}, {}, {"enter:A", "exit:A"}},
    {"ThroughTwoOverlappingVolumes",
     [](TriggerScene& s) {
         // With radius 0.25 the ball meets A at x -1.25 and B at 0.25, then leaves A at 1.25 and B
         // at 2.75, which gives the order in the ball's list.
         s.Place({-3, 0, 0});
         s.body->SetVelocity({5, 0, 0});
         s.Steps(60);  // to x = 3; the static volumes never report each other
     },
     {"enter:Ball", "exit:Ball"}, {"enter:Ball", "exit:Ball"}, {"enter:A", "enter:B", "exit:A", "exit:B"}},
    {"VolumeHiddenAndShownWhileTheBallStaysInside",
     [](TriggerScene& s) {
         s.Place({-0.5f, 0, 0});
         s.Steps(5);
         // Hiding a volume ends the contact without an exit, and showing it around the ball counts
         // as a new meeting, hence two enters in a row.
         s.a->SetActive(false);
         s.Steps(5);
         s.a->SetActive(true);
         s.Steps(5);
     },
     {"enter:Ball", "enter:Ball"}, {}, {"enter:A", "enter:A"}},
    {"VolumeHiddenWhileTheBallLeavesAndShownEmpty",
     [](TriggerScene& s) {
         s.Place({-0.5f, 0, 0});
         s.Steps(5);
         s.a->SetActive(false);
         // The ball moves away while A is hidden, so the old contact must be forgotten by then;
         // otherwise showing A would bring a late exit.
         s.Place({-0.5f, 0, -5});
         s.Steps(5);
         s.a->SetActive(true);
         s.Steps(5);
     },
     {"enter:Ball"}, {}, {"enter:A"}},
    {"VolumeHiddenWhileEmptyAndShownAroundTheBall",
     [](TriggerScene& s) {
         s.a->SetActive(false);
         s.Place({-0.5f, 0, 0});
         s.Steps(5);
         s.a->SetActive(true);
         s.Steps(5);
     },
     {"enter:Ball"}, {}, {"enter:A"}},
    {"BallHiddenInsideAndShownInside",
     [](TriggerScene& s) {
         s.Place({-0.5f, 0, 0});
         s.Steps(5);
         s.ball->SetActive(false);
         s.Steps(5);
         s.ball->SetActive(true);
         s.Steps(5);
     },
     {"enter:Ball", "enter:Ball"}, {}, {"enter:A", "enter:A"}},
    {"TeleportIntoAndOutOfAVolume",
     [](TriggerScene& s) {
         // A sleeping body has to be noticed again after a bare position change, without any
         // velocity being set.
         s.Steps(150);  // asleep out of reach
         s.Place({-0.5f, 0, 0});
         s.Steps(3);
         s.Place({-0.5f, 0, 5});
         s.Steps(3);
     },
     {"enter:Ball", "exit:Ball"}, {}, {"enter:A", "exit:A"}},
    {"TeleportIntoTheOverlapOfBoth",
     [](TriggerScene& s) {
         // The ball spans x 0.5 to 1, exactly the stretch that A and B share.
         s.Place({0.75f, 0, 0});
         s.Steps(3);
     },
     {"enter:Ball"}, {"enter:Ball"}, {"enter:A", "enter:B"}},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerCases, ::testing::ValuesIn(kTriggerCases),
                         [](const auto& param) { return std::string(param.param.name); });

// From inside OnTriggerEnter: hides another object, or destroys the other one at once.
class Wrecker : public Component {
public:
    void OnTriggerEnter(Collider* other) override {
        if (hide) hide->SetActive(false);
        // Comes last because the collider in other goes with its object and must not be used
        // afterwards.
        if (destroyOther) Object::DestroyImmediate(other->gameObject());
    }
    GameObject* hide = nullptr;
    bool destroyOther = false;
};

// The ball enters A and B in the same step; A's pair is delivered first.
TEST_F(TriggerScene, VolumeHiddenByAHandlerGetsNoPendingMessage) {
    // B's enter is already due in this step when A's handler hides B. Delivery has to look at the
    // state again before each pair, so neither B nor the ball hears of that meeting.
    a->AddComponent<Wrecker>()->hide = b;
    Place({0.75f, 0, 0});
    Steps(3);
    EXPECT_EQ(logA->lines, (Lines{"enter:Ball"}));
    EXPECT_TRUE(logB->lines.empty());
    EXPECT_EQ(logBall->lines, (Lines{"enter:A"}));
    b->SetActive(true);  // shown again around the ball: one enter
    Steps(3);
    EXPECT_EQ(logB->lines, (Lines{"enter:Ball"}));
    EXPECT_EQ(logBall->lines, (Lines{"enter:A", "enter:B"}));
}

TEST_F(TriggerScene, BodyDestroyedByAHandlerEndsItsPendingMessages) {
    // The ball's own log is destroyed along with it, so only the logs of the two volumes may be
    // read from here on.
    a->AddComponent<Wrecker>()->destroyOther = true;
    Place({0.75f, 0, 0});
    Steps(3);
    EXPECT_EQ(logA->lines, (Lines{"enter:Ball"}));
    EXPECT_TRUE(logB->lines.empty());
    Steps(3);
    EXPECT_EQ(logA->lines, (Lines{"enter:Ball"}));
}

TEST_F(TriggerScene, DisabledColliderLeavesSilentlyAndReentersOnce) {
    Place({-0.5f, 0, 0});
    Steps(3);
    // Switching off the collider alone acts like hiding the whole object: no exit now, a fresh
    // enter once it is back.
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(3);
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(3);
    EXPECT_EQ(logA->lines, (Lines{"enter:Ball", "enter:Ball"}));
}

TEST_F(TriggerScene, ResizingAVolumeAroundTheBallSendsNothingNew) {
    Place({-0.5f, 0, 0});
    Steps(3);
    a->GetComponent<BoxCollider>()->SetSize({3, 3, 3});
    Steps(3);
    // The box now ends at x -0.1 while the ball reaches only to -0.25. Unlike disabling, shrinking
    // away from the ball is a real parting and sends an exit.
    a->GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});  // now clear of the ball
    Steps(3);
    EXPECT_EQ(logA->lines, (Lines{"enter:Ball", "exit:Ball"}));
}

TEST_F(PhysicsTest, TriggerOnAChildOfABodyTellsTheBodyObjectWhatTagItMet) {
    struct TagLog : Component {
        void OnTriggerEnter(Collider* other) override { tags.push_back(other->gameObject()->tag); }
        std::vector<std::string> tags;
    };
    GameObject* zone = TriggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->tag = "Finish";
    GameObject* bus = Make("Bus");
    bus->transform()->SetPosition({0, 0, -4});
    auto* body = bus->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    bus->AddComponent<BoxCollider>();
    GameObject* sensor = Make("Sensor", bus->transform());
    // Puts the sensor at z -3 in the world, so its 0.5 box starts with its front at -2.75, ahead
    // of the bus box at -3.5.
    sensor->transform()->SetLocalPosition({0, 0, 1});
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetIsTrigger(true);
    sensorBox->SetSize({0.5f, 0.5f, 0.5f});
    auto* busTags = bus->AddComponent<TagLog>();
    auto* sensorTags = sensor->AddComponent<TagLog>();
    auto* zoneLog = zone->AddComponent<MessageLog>();

    body->SetVelocity({0, 0, 2});
    Steps(50);  // 2 m on: the sensor's front (z -0.75) is in the zone, the bus box's (-1.5) not yet
    EXPECT_EQ(sensorTags->tags, (std::vector<std::string>{"Finish"}));
    // The bus hears of this contact although its own box touches nothing yet: a child's collider
    // reports to its own object and to the object holding the body.
    EXPECT_EQ(busTags->tags, (std::vector<std::string>{"Finish"}));
    EXPECT_EQ(zoneLog->lines, (Lines{"enter:Sensor"}));
    Steps(25);  // 1 m more: the bus box is in too
    // The second tag comes from the bus's own box, whose front is now at z -0.5. The zone names
    // the object of the touching collider, hence Sensor first and Bus second.
    EXPECT_EQ(busTags->tags, (std::vector<std::string>{"Finish", "Finish"}));
    EXPECT_EQ(zoneLog->lines, (Lines{"enter:Sensor", "enter:Bus"}));
    EXPECT_EQ(sensorBox->attachedRigidbody(), body);
}

}  // namespace
}  // namespace engine
