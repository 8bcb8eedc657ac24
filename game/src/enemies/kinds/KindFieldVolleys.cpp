// Volleys that enter from the field's edges: rain from the top, four shots
// lined up with the nearest member, and the partner kinds' rain that
// starts once one of the pair is gone.
#include <cstdint>

#include "core/BattleAngles.h"
#include "core/EnemyKinds.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/ShotSpawn.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/kinds/KindShotMaker.h"
#include "enemies/kinds/KindSpecials.h"
#include "party/PartyServices.h"

namespace {

// The partner pair: the rain carries kind 115's attack and the drop carries kind 114's.
constexpr int kPartnerA = 114;
constexpr int kPartnerB = 115;
// The power multiplier for the partner shots and for the edge shots from stage 2 on.
constexpr float kStrongScale = 1.25f;
constexpr float kCentreOfMember = 8.0f; // a 16-px shot centred on a 32-px member

int StageOf(const EnemyRecord& r)
{
    // KindStage is a 3-bit field, so 0 to 7. Each volley below fires nothing at stage 0.
    return KindField(r, FLAGS_E_KIND_STAGE);
}

// The partner's attack the pair's shots carry; the enemy's own without that kind.
int PartnerAttack(const CEnemyGroup& group, int slot, int partnerKind)
{
    const EnemyKind* kind = FindEnemyKind(partnerKind);
    // Without a definition for the partner kind, the shot carries the firing enemy's own attack.
    return kind != nullptr ? kind->def.AttackB : group.Records[slot].AttackB;
}

} // namespace

void RainShotsFromTop(CEnemyGroup& group, int slot, float scale1, float scale2, float speed1, float speed2, int ailment,
                      int ailmentRate)
{
    const EnemyRecord& r = group.Records[slot];
    const int stage = StageOf(r);
    if (stage == 0)
        return;
    // Two shots per stage, spread along the top row by TopRowShotX. Stage 3 gives 6 shots.
    const int n = 2 * stage;
    EnemyShotSpec shot = KindShotOf(group, slot);
    // Stages 1 and 2 take the first speed and scale, and stages 3 and 4 the second. Stage 5 and
    // above fire motionless shots at power 1.
    shot.speed = stage <= 2 ? speed1 : stage <= 4 ? speed2 : 0.0f;
    shot.power = stage <= 2 ? scale1 : stage <= 4 ? scale2 : 1.0f;
    shot.attack = r.AttackB;
    SetKindShotLife(shot, 240);
    shot.element = 1;
    shot.aimKind = TOP_SHOT_AIM;
    shot.magic = true;
    shot.ailment = ailment;
    shot.ailmentRate = ailmentRate;
    shot.y = SHOT_EDGE_TOP_Y;
    for (int i = 0; i < n; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.x = TopRowShotX(i, n);
        FireKindShot(shot);
    }
}

void EdgeShotsAtMember(CEnemyGroup& group, int slot, float speed, float scale, int period, int ailment, int ailmentRate)
{
    const EnemyRecord& r = group.Records[slot];
    const int stage = StageOf(r);
    if (stage == 0 || TheCharacter == nullptr)
        return;
    // A member index outside the party's range means no volley.
    const int member = FindNearestMember(r.CenterX, r.CenterY, -1);
    if (member < 0 || member >= PARTY_MEMBER_COUNT)
        return;
    const float x = TheCharacter->members[member].x + kCentreOfMember;
    const float y = TheCharacter->members[member].y + kCentreOfMember;
    // One shot each from the top and bottom edges in the member's column, and from the left and
    // right edges in its row, so all four cross at the member's centre.
    const ShotPoint from[4] = {
        {x, SHOT_EDGE_TOP_Y}, {x, SHOT_EDGE_BOTTOM_Y}, {SHOT_EDGE_LEFT_X, y}, {SHOT_EDGE_RIGHT_X, y}};
    // Each angle points its shot into the field from its edge: 0 goes straight down from the top
    // and -PI goes up from the bottom.
    const float inward[4] = {0.0f, -BATTLE_PI, BATTLE_PI / 2.0f, -BATTLE_PI / 2.0f};
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.speed = speed;
    // From stage 2 on the shots are stronger as well as splitting.
    shot.power = stage >= 2 ? scale * kStrongScale : scale;
    shot.attack = r.AttackB;
    SetKindShotLife(shot, 360);
    shot.element = 2;
    shot.aimKind = TOP_SHOT_AIM;
    shot.magic = true;
    shot.erasable = true;
    shot.ailment = ailment;
    shot.ailmentRate = ailmentRate;
    if (stage >= 2) {
        // From the second stage on each shot bursts into four on its way.
        shot.period = static_cast<std::int16_t>(period);
        shot.action = 30;
        shot.once = true;
        shot.chance = 100;
        shot.childCount = 4;
        shot.childRow = 1;
    }
    for (int i = 0; i < 4; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.x = from[i].x;
        shot.y = from[i].y;
        shot.angle = inward[i];
        FireKindShot(shot);
    }
}

void FirePartnerRain(CEnemyGroup& group, int slot)
{
    if (StageOf(group.Records[slot]) == 0)
        return;
    // For a random value below 32768 the shift adds 0 to 4, so 4 to 8 shots fall.
    const int n = 4 + (GameRandom() * 5 >> 15);
    EnemyShotSpec shot = NeutralKindShotOf(group, slot);
    shot.y = SHOT_EDGE_TOP_Y;
    shot.speed = 4.0f;
    shot.power = kStrongScale;
    shot.attack = PartnerAttack(group, slot, kPartnerB);
    SetKindShotLife(shot, 240);
    shot.element = 1;
    shot.aimKind = TOP_SHOT_AIM;
    shot.magic = true;
    shot.spread = 1;
    shot.ailment = 9;
    shot.ailmentRate = 5;
    for (int i = 0; i < n; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.x = TopRowShotX(i, n);
        FireKindShot(shot);
    }
}

void FirePartnerDrop(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    if (StageOf(r) == 0)
        return;
    EnemyShotSpec shot = NeutralKindShotOf(group, slot);
    // The single drop starts at the point kept in the record's SavedPoint.
    shot.x = r.SavedPoint[0];
    shot.y = r.SavedPoint[1];
    shot.speed = 3.5f;
    shot.power = kStrongScale;
    shot.attack = PartnerAttack(group, slot, kPartnerA);
    SetKindShotLife(shot, 284);
    shot.period = 60;
    shot.aimKind = 1;
    shot.action = 9;
    shot.magic = true;
    shot.chance = 100;
    shot.ailment = 8;
    shot.ailmentRate = 5;
    FireKindShot(shot);
}
