/*
 * Drives the key-input object through scripted keyboard and controller events and checks what it
 * reports frame by frame. Each test installs a ScriptedInput and writes events tagged with frame
 * numbers into its script. It then calls Init with the two device flags, a button count and the
 * key and button tables, and steps frames with Update, directly or through RunFrames. Push, hold
 * and release are read per button slot or direction, one at a time or as masks. Table-driven
 * suites cover event timing, stick thresholds and how Init fills unassigned slots, and two tests
 * swap in their own source factory and clear it before returning.
 */
#include <gtest/gtest.h>

#include <functional>

#include "KeyInputTestSupport.h"

namespace {

using testsupport::kGameButtons;
using testsupport::kGameKeys;
using testsupport::RunFrames;
using testsupport::ScriptedInput;

// Parameterised cases are named by their place in the table; a failure
// prints the case's own name.
const auto CaseIndex = [](const auto& info) { return "case" + std::to_string(info.index); };

// Key numbers as the scripted source takes them. The tests use kZ, kX and kC as the keys of button
// slots 0, 1 and 2 in kGameKeys, and kUp and kDown as those of the up and down directions.
constexpr std::uint8_t kZ = 44, kX = 45, kC = 46, kUp = 200, kDown = 208;

// One keyboard scenario. script adds timed events, slot names the button or direction slot
// watched, and expected holds one letter per Update, so its length sets how many frames run. Going
// by the cases, '-' is nothing, 'P' a new push, 'H' a hold after the push frame and 'R' the frame
// of release.
struct KeyboardFramesCase {
    const char* name;
    std::function<void(plat::ScriptedInputSource&)> script;
    int slot;
    const char* expected; // one letter per frame, see SlotLetter
};

// Cases print by their name rather than as raw bytes in test listings.
void PrintTo(const KeyboardFramesCase& c, std::ostream* out)
{
    *out << c.name;
}

// Writes alternating press and release events of one key, all in one frame: even indices press,
// odd ones release. With 31 events the last (index 30) is a press, so the key ends the frame down;
// with 32 the last is a release and it ends up. The callers add one kC event first, making 32 or
// 33 events in the frame.
void PressAndReleaseMany(plat::ScriptedInputSource& script, int frame, std::uint8_t key, int events)
{
    for (int i = 0; i < events; ++i)
        script.Key(frame, key, i % 2 == 0);
}

const KeyboardFramesCase kKeyboardFrames[] = {
    {"press, hold, release",
     [](auto& s) {
         // Frames count from 0: a press in frame 1 gives P there, H in frame 2 and R in frame 3
         // when the release arrives, then nothing.
         s.Key(1, kZ, true);
         s.Key(3, kZ, false);
     },
     0, "-PHR--"},
    {"press and release within one frame is not seen",
     [](auto& s) {
         // Only the state at the end of a frame is reported, so a press undone within the same
         // frame leaves no push.
         s.Key(1, kZ, true);
         s.Key(1, kZ, false);
     },
     0, "------"},
    {"release and press within one frame keeps the key held",
     [](auto& s) {
         // The key ends frame 2 down again, so no release is reported and the hold carries on.
         s.Key(0, kZ, true);
         s.Key(2, kZ, false);
         s.Key(2, kZ, true);
     },
     0, "PHHH"},
    {"a key of another slot leaves this one alone", [](auto& s) { s.Key(1, kX, true); }, 0, "----"},
    {"32 events in a frame all arrive: the held key stays held",
     [](auto& s) {
         // Frame 1 carries kC plus 31 kX events, 32 in all; none are dropped, so kZ, pressed in
         // frame 0, keeps holding.
         s.Key(0, kZ, true);
         s.Key(1, kC, true);
         PressAndReleaseMany(s, 1, kX, 31);
     },
     0, "PHH"},
    {"32 events in a frame all arrive: the first of them counts",
     [](auto& s) {
         // The same 32 events, now watching slot 2: the kC press, first in the frame, is still
         // read.
         s.Key(1, kC, true);
         PressAndReleaseMany(s, 1, kX, 31);
     },
     2, "-PH"},
    {"33 events in a frame overflow: the key table starts empty, so a held key is released",
     [](auto& s) {
         // Frame 1 now carries 33 events. The frame's key state is built only from the events that
         // survive, not from the previous frame, so kZ, which has no event of its own, reads as
         // released.
         s.Key(0, kZ, true);
         s.Key(1, kC, true);
         PressAndReleaseMany(s, 1, kX, 32);
     },
     0, "PR-"},
    {"33 events in a frame overflow: the oldest event is the one lost",
     [](auto& s) {
         // With 33 events the oldest one, the kC press, is dropped, so slot 2 never sees a push.
         s.Key(1, kC, true);
         PressAndReleaseMany(s, 1, kX, 32);
     },
     2, "---"},
    {"33 events in a frame overflow: the newest state of a key survives",
     [](auto& s) {
         // kC press, 31 kX events and a kZ press make 33 events. The oldest (kC) is lost, while
         // the last, kZ, is kept and reads as a push in frame 1.
         s.Key(1, kC, true);
         PressAndReleaseMany(s, 1, kX, 31);
         s.Key(1, kZ, true);
     },
     0, "-PH"},
    // The game's own rule: every frame starts from the last one, even after a
    // read that brought nothing, so a release is seen once and not again.
    {"game rule: a lost keyboard reads up and its release is not repeated",
     [](auto& s) {
         // kZ is held from frame 0, and the keyboard is lost in frame 2, which reads as a release.
         // The real release in frame 4 adds nothing, since the previous frame already had the key
         // up.
         s.Key(0, kZ, true);
         s.KeyboardLost(2);
         s.Key(4, kZ, false);
     },
     0, "PHR---"},
    {"game rule: keys pressed after the keyboard is regained count again",
     [](auto& s) {
         // The loss in frame 1 gives R at once, the release in frame 3 is silent, and the fresh
         // press in frame 4 gives P and then H.
         s.Key(0, kZ, true);
         s.KeyboardLost(1);
         s.Key(3, kZ, false);
         s.Key(4, kZ, true);
     },
     0, "PR--PH"},
    {"events of a frame in which the keyboard is lost are gone",
     [](auto& s) {
         // The press scripted for the frame in which the keyboard is lost is discarded, so slot 0
         // stays up throughout.
         s.KeyboardLost(1);
         s.Key(1, kZ, true);
     },
     0, "----"},
    {"the twelfth button gets key 1 by default", [](auto& s) { s.Key(1, 2, true); }, 11, "-PH"},
    {"directions come from their keys",
     [](auto& s) {
         // Directions use the same letters: up is pressed in frame 0 and released in frame 1.
         s.Key(0, kUp, true);
         s.Key(1, kUp, false);
     },
     CKeyInputDerived::kUpSlot, "PR-"},
};

class KeyboardFramesTest : public ::testing::TestWithParam<KeyboardFramesCase> {};

TEST_P(KeyboardFramesTest, EventsInGivePushHoldReleaseOut)
{
    const KeyboardFramesCase& c = GetParam();
    ScriptedInput scripted;
    c.script(scripted.Script());
    CKeyInputDerived input;
    // Keyboard only, with a null window. The 11 is the number of leading button slots taken as
    // assigned from the tables, so Init settles slot 11 itself (see the fill cases).
    ASSERT_EQ(input.Init(nullptr, true, false, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    // Runs one Update per expected letter and compares the letters RunFrames collects for the
    // slot.
    EXPECT_EQ(RunFrames(input, c.slot, static_cast<int>(std::string(c.expected).size())), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyboardFramesTest, ::testing::ValuesIn(kKeyboardFrames), CaseIndex);

// A stick position and the direction bits it should produce.
struct AxesCase {
    int x;
    int y;
    int holdMask; // 1 up, 2 down, 4 left, 8 right
};

void PrintTo(const AxesCase& c, std::ostream* out)
{
    *out << "axes " << c.x << "," << c.y;
}

class ControllerAxesTest : public ::testing::TestWithParam<AxesCase> {};

// The stick moves in frame 1. The first Update sees nothing, the second reports the directions as
// both hold and push, and the third keeps the hold and drops the push.
TEST_P(ControllerAxesTest, AnAxisCountsBeyond499)
{
    const AxesCase& c = GetParam();
    ScriptedInput scripted;
    scripted.Script().AttachController(12);
    scripted.Script().Axes(1, c.x, c.y);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, false, true, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    input.Update();
    EXPECT_EQ(input.GetDirectionHold(), 0);
    input.Update();
    EXPECT_EQ(input.GetDirectionHold(), c.holdMask) << c.x << "," << c.y;
    EXPECT_EQ(input.GetDirectionPush(), c.holdMask);
    input.Update();
    EXPECT_EQ(input.GetDirectionPush(), 0);
    EXPECT_EQ(input.GetDirectionHold(), c.holdMask);
}

// Each axis counts from magnitude 500: y -500 gives up (1), but 499 gives nothing. Negative y is
// up and negative x is left, so {-1000, 1000} gives left 4 plus down 2 = 6, and {1000, -1000}
// gives right 8 plus up 1 = 9.
INSTANTIATE_TEST_SUITE_P(Table, ControllerAxesTest,
                         ::testing::Values(AxesCase{0, -499, 0}, AxesCase{0, -500, 1}, AxesCase{0, 499, 0},
                                           AxesCase{0, 500, 2}, AxesCase{-499, 0, 0}, AxesCase{-500, 0, 4},
                                           AxesCase{499, 0, 0}, AxesCase{500, 0, 8}, AxesCase{-1000, 1000, 6},
                                           AxesCase{1000, -1000, 9}),
                         CaseIndex);

TEST(KeyInputTest, OppositeKeysHeldTogetherAreBothReported)
{
    // The keyboard can hold up and down at once; a stick cannot, and the
    // stick's opposite never cancels the keyboard's.
    ScriptedInput scripted;
    auto& script = scripted.Script();
    script.AttachController(12);
    script.Key(0, kUp, true);
    script.Key(0, kDown, true);
    // The stick from frame 1: x 1000 is right (8), y -1000 is up (1).
    script.Axes(1, 1000, -1000);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, true, true, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    input.Update();
    // Frame 0 is the keyboard alone: both opposites are held and newly pushed.
    EXPECT_EQ(input.GetDirectionHold(), 1 | 2);
    EXPECT_EQ(input.GetDirectionPush(), 1 | 2);
    input.Update();
    // Frame 1 adds right from the stick; down stays, since the stick's up does not clear it.
    EXPECT_EQ(input.GetDirectionHold(), 1 | 2 | 8);
    // Up is held on the keyboard but newly pushed on the stick: each device
    // answers for itself.
    EXPECT_EQ(input.GetDirectionPush(), 1 | 8);
}

TEST(KeyInputTest, KeyboardAndControllerAnswersAreCombined)
{
    ScriptedInput scripted;
    auto& script = scripted.Script();
    script.AttachController(12);
    script.Key(0, kZ, true);   // button 0 on the keyboard
    script.Button(1, 0, true); // and on the controller a frame later
    script.Key(2, kZ, false);
    script.Button(3, 0, false);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, true, true, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    // Each device pushes and releases on its own; held is either.
    struct Frame {
        bool push, hold, release;
    };
    // Frame 0 keyboard press: push. Frame 1 controller press: a second push, though hold never
    // dropped. Frame 3 the pad lets go: a release with nothing left held. Frame 4 is quiet.
    const Frame expected[] = {{true, true, false},
                              {true, true, false},
                              {false, true, true}, // the keyboard lets go while the pad holds
                              {false, false, true},
                              {false, false, false}};
    for (const Frame& frame : expected) {
        input.Update();
        EXPECT_EQ(input.IsButtonPush(0), frame.push);
        EXPECT_EQ(input.IsButtonHold(0), frame.hold);
        EXPECT_EQ(input.IsButtonRelease(0), frame.release);
    }
}

TEST(KeyInputTest, ControllerButtonsFollowTheirAssignedNumbers)
{
    std::array<std::uint8_t, 12> buttons = kGameButtons;
    // Slots 0 and 7 trade controller buttons, so controller button 7 now answers for slot 0.
    // Trading rather than setting one value keeps the table free of duplicates, which Init
    // refuses.
    buttons[0] = 7;
    buttons[7] = 0;
    ScriptedInput scripted;
    scripted.Script().AttachController(8);
    scripted.Script().Button(1, 7, true);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, false, true, 11, kGameKeys.data(), buttons.data()), Zeph::kResultOk);
    input.Update();
    input.Update();
    // Button 7, pressed in frame 1, is seen by the second Update and sets mask bit 0 for slot 0.
    // The argument 12 is how many slots the mask covers.
    EXPECT_EQ(input.GetButtonPushMask(12), 1);
}

TEST(KeyInputTest, ALostControllerReadsUpOnceAndComesBack)
{
    ScriptedInput scripted;
    auto& script = scripted.Script();
    script.AttachController(12);
    script.Button(0, 3, true);
    script.ControllerLost(2);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, false, true, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    // Button 3 is held from frame 0. The loss in frame 2 reads as a release, and frame 3 finds the
    // controller back with the button down, which is a fresh push: P H R P H.
    EXPECT_EQ(RunFrames(input, 3, 5), "PHRPH");
}

TEST(KeyInputTest, AControllerAskedForButAbsentLeavesTheKeyboard)
{
    ScriptedInput scripted;
    scripted.Script().Key(1, kZ, true);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, false, true, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    // Only a controller was asked for and none is attached, yet Init succeeds and uses the
    // keyboard in its place.
    EXPECT_TRUE(input.KeyboardInUse());
    EXPECT_FALSE(input.ControllerInUse());
    EXPECT_EQ(RunFrames(input, 0, 3), "-PH");
}

TEST(KeyInputTest, ButtonsAControllerLacksReadUp)
{
    std::array<std::uint8_t, 12> buttons = kGameButtons;
    buttons[1] = 20; // a four-button pad has no button 20
    // Slot 10 takes button 1 so that no two slots share a button.
    buttons[10] = 1;
    ScriptedInput scripted;
    auto& script = scripted.Script();
    script.AttachController(4);
    script.Button(1, 20, true);
    script.Button(1, 1, true);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, false, true, 11, kGameKeys.data(), buttons.data()), Zeph::kResultOk);
    input.Update();
    input.Update();
    // Button 20 lies beyond the four the pad has and reads as up, so slot 1 stays clear; button 1
    // holds slot 10.
    EXPECT_EQ(input.GetButtonHoldMask(12), 1 << 10);
}

TEST(KeyInputTest, NeitherDeviceRequestedFails)
{
    ScriptedInput scripted;
    CKeyInputDerived input;
    // Any negative result counts as failure here.
    EXPECT_LT(input.Init(nullptr, false, false, 11, kGameKeys.data(), kGameButtons.data()), 0);
}

// The tables handed to Init and the tables it should end with. The 16 keys are 12 button slots
// followed by 4 directions, and buttonCount is how many leading slots count as assigned.
struct FillCase {
    const char* name;
    int buttonCount;
    std::array<std::uint8_t, 16> keys;
    std::array<std::uint8_t, 12> buttons;
    std::array<std::uint8_t, 16> expectedKeys;
    std::array<std::uint8_t, 12> expectedButtons;
};

void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.name;
}

// Case 2: slot 11's 99 is overwritten. The first default key, 2, already sits in slot 2, so slot
// 11 takes 3, and button slot 11 takes 11. Case 3: only slots 0 to 10 are looked at, and they
// leave button 0 free (slot 0 holds 11), so slot 11 gets 0. Case 4: with nothing assigned, keys
// come in default order 2 to 11, then 30 and 48. Case 5: defaults already taken by the directions
// are skipped and the rest move along.
const FillCase kFillCases[] = {
    {"the game's slot 11 takes key 1 and button 11", 11, kGameKeys, kGameButtons, kGameKeys, kGameButtons},
    {"key 1 used elsewhere: the next default key; the passed value is overwritten",
     11,
     {44, 45, 2, 47, 30, 31, 32, 33, 16, 17, 57, 99, 200, 208, 203, 205},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99},
     {44, 45, 2, 47, 30, 31, 32, 33, 16, 17, 57, 3, 200, 208, 203, 205},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"only lower slots count for buttons",
     11,
     {44, 45, 46, 47, 30, 31, 32, 33, 16, 17, 57, 0, 200, 208, 203, 205},
     {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
     {44, 45, 46, 47, 30, 31, 32, 33, 16, 17, 57, 2, 200, 208, 203, 205},
     {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
    {"none assigned: digits then letters, buttons in order",
     0,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 208, 203, 205},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 30, 48, 200, 208, 203, 205},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"digits on the directions: the letters A to F come last",
     0,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {6, 7, 8, 9, 10, 11, 30, 48, 46, 32, 18, 33, 2, 3, 4, 5},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"more than twelve assigned counts as twelve", 200, kGameKeys, kGameButtons, kGameKeys, kGameButtons},
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, UnassignedButtonSlotsAreFilled)
{
    const FillCase& c = GetParam();
    ScriptedInput scripted;
    CKeyInputDerived input;
    ASSERT_EQ(
        input.Init(nullptr, true, false, static_cast<std::uint8_t>(c.buttonCount), c.keys.data(), c.buttons.data()),
        Zeph::kResultOk)
        << c.name;
    // Keys and Buttons return the tables Init settled on, filled slots included.
    EXPECT_EQ(input.Keys(), c.expectedKeys) << c.name;
    EXPECT_EQ(input.Buttons(), c.expectedButtons) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, FillTest, ::testing::ValuesIn(kFillCases), CaseIndex);

TEST(KeyInputTest, DuplicateAssignmentsAreRefused)
{
    struct Case {
        const char* name;
        int slot;
        std::uint8_t key;
        int buttonSlot;
        std::uint8_t button;
    };
    // A slot or buttonSlot of -1 leaves that table as in the game. Slot 1 taking 44 repeats kZ of
    // slot 0, slot 0 taking 200 repeats up, slot 13 taking 200 gives two directions one key, and
    // button slot 3 taking 4 repeats another slot's button.
    const Case cases[] = {
        {"two buttons on one key", 1, 44, -1, 0},
        {"a button on a direction's key", 0, 200, -1, 0},
        {"two directions on one key", 13, 200, -1, 0},
        {"two buttons on one controller button", -1, 0, 3, 4},
    };
    for (const Case& c : cases) {
        auto keys = kGameKeys;
        auto buttons = kGameButtons;
        if (c.slot >= 0)
            keys[static_cast<std::size_t>(c.slot)] = c.key;
        if (c.buttonSlot >= 0)
            buttons[static_cast<std::size_t>(c.buttonSlot)] = c.button;
        ScriptedInput scripted;
        CKeyInputDerived input;
        // Any duplicate makes Init return -1.
        EXPECT_EQ(input.Init(nullptr, true, false, 11, keys.data(), buttons.data()), -1) << c.name;
    }
}

TEST(KeyInputTest, ButtonNumbersAndMaskCountsAreBounded)
{
    ScriptedInput scripted;
    // All twelve button keys and up go down in frame 0, and up comes up in frame 1.
    for (int slot = 0; slot < 12; ++slot)
        scripted.Script().Key(0, kGameKeys[static_cast<std::size_t>(slot)], true);
    scripted.Script().Key(0, kUp, true); // slot 12 is up: no button 12 answers for it
    scripted.Script().Key(1, kUp, false);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, true, false, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    input.Update();
    EXPECT_TRUE(input.IsUpPush());
    // Button numbers stop at 11, so 12 and 255 answer false rather than reading the direction
    // slots.
    EXPECT_FALSE(input.IsButtonHold(12));
    EXPECT_FALSE(input.IsButtonPush(12));
    EXPECT_FALSE(input.IsButtonPush(255));
    // The mask argument is how many low slots to include: 3 gives bits 0 to 2, 13 is capped at the
    // 12 buttons (0xFFF), and a negative count gives 0.
    EXPECT_EQ(input.GetButtonHoldMask(3), 0b111);
    EXPECT_EQ(input.GetButtonHoldMask(13), 0xFFF);
    EXPECT_EQ(input.GetButtonHoldMask(-1), 0);
    input.Update();
    EXPECT_TRUE(input.IsUpRelease());
    EXPECT_FALSE(input.IsButtonRelease(12));
}

TEST(KeyInputTest, EachTableMustBeGiven)
{
    ScriptedInput scripted;
    CKeyInputDerived input;
    // A missing key table or button table is refused with kBadAssignment.
    EXPECT_EQ(input.Init(nullptr, true, false, 11, kGameKeys.data(), nullptr), CKeyInputDerived::kBadAssignment);
    EXPECT_EQ(input.Init(nullptr, true, false, 11, nullptr, kGameButtons.data()), CKeyInputDerived::kBadAssignment);
}

TEST(KeyInputTest, NothingIsReleasedBeforeTheFirstUpdate)
{
    ScriptedInput scripted;
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, true, false, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    // No frame has been read yet, so nothing counts as released, the directions included.
    EXPECT_EQ(input.GetButtonReleaseMask(12), 0);
    EXPECT_FALSE(input.IsUpRelease());
    EXPECT_FALSE(input.IsRightRelease());
}

TEST(KeyInputTest, AKeyboardThatCannotBeTakenBackSkipsTheControllerThatFrame)
{
    ScriptedInput scripted;
    auto& script = scripted.Script();
    script.AttachController(12);
    script.KeyboardLost(1);
    script.Button(1, 0, true);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, true, true, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    // Both devices are running, so a missing push in frame 1 comes from the skipped read and not
    // from an absent controller.
    ASSERT_TRUE(input.ControllerInUse());
    // Frame 1 ends before the controller is read: its button shows in frame 2.
    EXPECT_EQ(RunFrames(input, 0, 4), "--PH");
}

// A source whose keyboard cannot be opened, counting what is asked of it.
class NoKeyboardSource final : public plat::InputSource {
public:
    explicit NoKeyboardSource(int& calls) : calls_(calls) {}
    void BeginFrame() override { ++calls_; }
    // Opening fails, so Init fails when only the keyboard is requested. Each method except the two
    // Open calls bumps calls, which the test expects to stay 0.
    bool OpenKeyboard() override { return false; }
    bool AcquireKeyboard() override { return ++calls_, true; }
    void UnacquireKeyboard() override { ++calls_; }
    plat::KeyboardRead ReadKeyboard(std::span<plat::KeyEvent>) override { return ++calls_, plat::KeyboardRead{}; }
    bool OpenController() override { return false; }
    bool AcquireController() override { return ++calls_, true; }
    void UnacquireController() override { ++calls_; }
    plat::ControllerStatus ReadController(plat::ControllerReading&) override
    {
        return ++calls_, plat::ControllerStatus::Ok;
    }

private:
    int& calls_;
};

TEST(KeyInputTest, AnObjectWhoseInitFailedLeavesItsDevicesAlone)
{
    int calls = 0;
    // The factory captures calls by reference and is cleared before the test returns, so it is
    // never used once calls has gone out of scope.
    plat::SetInputSourceFactory([&](SDL_Window*) { return std::make_unique<NoKeyboardSource>(calls); });
    {
        CKeyInputDerived input;
        EXPECT_LT(input.Init(nullptr, true, false, 11, kGameKeys.data(), kGameButtons.data()), 0);
        input.Update();
        input.SetAcquire(true);
        input.SetAcquire(false);
        // After the failed Init, neither Update nor SetAcquire in either direction reaches the
        // source.
        EXPECT_EQ(calls, 0);
    }
    plat::SetInputSourceFactory(nullptr);
}

TEST(KeyInputTest, QueriesWithinAFrameAgreeAndNothingAnswersBeforeInit)
{
    ScriptedInput scripted;
    scripted.Script().Key(0, kZ, true);
    CKeyInputDerived input;
    EXPECT_FALSE(input.IsButtonHold(0));
    // Because this Update does nothing, frame 0 is not used up, and the first Update after Init
    // reports its press.
    input.Update(); // not initialised: no effect
    ASSERT_EQ(input.Init(nullptr, true, false, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    input.Update();
    EXPECT_TRUE(input.IsButtonPush(0));
    // Asking twice in one frame gives the same answer, because reading does not consume the push.
    EXPECT_TRUE(input.IsButtonPush(0));
    EXPECT_EQ(input.GetButtonPushMask(11), 1);
}

TEST(KeyInputTest, LettingTheKeyboardGoDropsItsEventsUntilTakenBack)
{
    ScriptedInput scripted;
    auto& script = scripted.Script();
    script.Key(1, kZ, true);
    script.Key(3, kZ, false);
    script.Key(4, kZ, true);
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, true, false, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    input.Update();
    // Frame 0 has already been read. With the keyboard let go, the press in frame 1 is missed, and
    // the release in frame 3 of a press never seen shows nothing. Of frames 1 to 4, only frame 4's
    // fresh press appears.
    input.SetAcquire(false);
    // Update takes the keyboard back itself, as after a lost device.
    EXPECT_EQ(RunFrames(input, 0, 4), "---P");
}

TEST(KeyInputTest, ResetFindsAControllerAttachedSinceStartUp)
{
    // The first source has no controller; the one Reset opens has.
    int opened = 0;
    plat::SetInputSourceFactory([&](SDL_Window*) {
        auto source = std::make_unique<plat::ScriptedInputSource>();
        // opened counts the sources made. The first, made by Init, has no controller; every later
        // one has a controller with button 2 down from frame 0.
        if (opened++ > 0) {
            source->AttachController(12);
            source->Button(0, 2, true);
        }
        return source;
    });
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, false, true, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    EXPECT_FALSE(input.ControllerInUse());
    // Reset opens a fresh source and so finds the controller.
    ASSERT_EQ(input.Reset(), Zeph::kResultOk);
    EXPECT_TRUE(input.ControllerInUse());
    input.Update();
    EXPECT_TRUE(input.IsButtonPush(2));
    // The key table that Init filled survives Reset.
    EXPECT_EQ(input.Keys(), kGameKeys);
    plat::SetInputSourceFactory(nullptr);
}

TEST(KeyInputTest, TheExportedFactoryMakesAWorkingObject)
{
    ScriptedInput scripted;
    scripted.Script().Key(0, kX, true);
    // The object comes from the exported factory and is ended with Release.
    Zeph::CKeyInput* input = CreateKeyInput();
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(input->Init(nullptr, true, false, 11, kGameKeys.data(), kGameButtons.data()), Zeph::kResultOk);
    input->Update();
    // kX is the key of slot 1.
    EXPECT_TRUE(input->IsButtonPush(1));
    input->Release();
}

} // namespace
