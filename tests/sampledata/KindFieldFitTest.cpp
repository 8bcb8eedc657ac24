// The sample enemy kinds keep every value within the bits of its field: the
// builder refuses one too wide, naming the kind, the record and the field,
// and the whole sample data builds.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "KindFieldCheck.h"
#include "SampleData.h"
#include "core/EnemyDefs.h"

namespace {

constexpr int kPoisonVolleyKind = 55;
constexpr int kPoisonAilment = 1;
// A chance in tenths: ten in ten.
constexpr int kEveryTime = 10;

// What the builder says when it refuses `kinds`; empty when it takes them.
std::string RefusalOf(const std::vector<EnemyKind>& kinds)
{
    try {
        sampledata::RefuseUnfitKindFields(kinds);
    } catch (const std::out_of_range& refusal) {
        return refusal.what();
    }
    return "";
}

TEST(KindFieldFitTest, AValueItsFieldCannotHoldIsRefusedByKindRecordAndField)
{
    struct Case {
        const char* what;
        std::function<void(EnemyKind&)> change;
        const char* refusal; // empty: it fits
    };
    const Case cases[] = {
        {"a rate of tenths at 16", [](EnemyKind& k) { k.actions[1].ShotAilmentRate = 16; },
         "enemy kind 40, action 1: ShotAilmentRate"},
        {"a rate of tenths at 15", [](EnemyKind& k) { k.actions[1].ShotAilmentRate = 15; }, ""},
        {"a negative weight", [](EnemyKind& k) { k.actions[0].Weight = -1; }, "enemy kind 40, action 0: Weight"},
        {"a signed icon below its range", [](EnemyKind& k) { k.actions[0].IconId = -17; },
         "enemy kind 40, action 0: IconId"},
        {"a signed icon at the bottom of its range", [](EnemyKind& k) { k.actions[0].IconId = -16; }, ""},
        {"a signed icon above its range", [](EnemyKind& k) { k.actions[0].IconId = 16; },
         "enemy kind 40, action 0: IconId"},
        {"a signed icon at the top of its range", [](EnemyKind& k) { k.actions[0].IconId = 15; }, ""},
        {"a movement's parameter", [](EnemyKind& k) { k.moves[0].CondBParam = 16; },
         "enemy kind 40, movement 0: CondBParam"},
        {"the kind's drop chance", [](EnemyKind& k) { k.def.DropChance = 16; },
         "enemy kind 40, kind record: DropChance"},
        {"sixteen movements for a count of four bits", [](EnemyKind& k) { k.moves.resize(16); },
         "enemy kind 40, kind record: MoveCount"},
        {"fifteen movements", [](EnemyKind& k) { k.moves.resize(15); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
        EnemyKind& kind = kinds[40];
        kind.moves.resize(1);
        kind.actions.resize(2);
        c.change(kind);
        const std::string refusal = RefusalOf(kinds);
        if (*c.refusal == '\0')
            EXPECT_EQ(refusal, "");
        else
            EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
    }
}

TEST(KindFieldFitTest, TheWholeSampleDataBuilds)
{
    EXPECT_EQ(RefusalOf(sampledata::SampleEnemyKinds()), "");
    EXPECT_NO_THROW(sampledata::BuildPackEntries());
}

// Kind 55's poison volley, fired only at members not yet poisoned, poisons
// every member it hits.
TEST(KindFieldFitTest, ThePoisonVolleyPoisonsEveryTime)
{
    const std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
    int volleys = 0;
    for (const EnemyActionDef& action : kinds[kPoisonVolleyKind].actions) {
        if (action.ShotAilment != kPoisonAilment)
            continue;
        ++volleys;
        EXPECT_EQ(action.ShotAilmentRate, kEveryTime);
    }
    EXPECT_EQ(volleys, 1);
}

} // namespace
