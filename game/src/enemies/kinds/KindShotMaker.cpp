// The defaults of a kind's shot and the shared headings and edge places.
#include "enemies/kinds/KindShotMaker.h"

#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemySteering.h"

namespace {

// The width over which TopRowShotX spreads its shots: the field minus one shot, so the last shot
// fits inside.
constexpr float kTopRowWidth = FIELD_RIGHT - FIELD_LEFT - ENEMY_SHOT_SIZE;
// The first heading of each hit direction's quarter, a quarter turn wide.
constexpr float kQuarterStart[4] = {-3.0f * BATTLE_PI / 4.0f, 3.0f * BATTLE_PI / 4.0f, BATTLE_PI / 4.0f,
                                    -BATTLE_PI / 4.0f};

} // namespace

// Subtracting half the shot size from the enemy's centre places the shot's corner so the shot is
// centred on the enemy.
EnemyShotSpec KindShotOf(const CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    EnemyShotSpec shot{};
    shot.x = r.CenterX - ENEMY_SHOT_HALF;
    shot.y = r.CenterY - ENEMY_SHOT_HALF;
    shot.power = 1.0f;
    shot.attack = r.Attack;
    shot.owner = &r;
    shot.ownerSlot = slot;
    return shot;
}

EnemyShotSpec NeutralKindShotOf(const CEnemyGroup& group, int slot)
{
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.owner = nullptr;
    return shot;
}

void FireKindShot(const EnemyShotSpec& shot)
{
    if (TheEnemyShotList != nullptr)
        TheEnemyShotList->CreateEnemyShot(shot);
}

void SetKindShotLife(EnemyShotSpec& shot, int life)
{
    shot.lifeMin = shot.lifeMax = life;
}

// The start of the quarter plus up to a quarter turn, in steps of π/2/1024 taken from the draw's
// top ten bits. The result is then wrapped.
float HitQuarterAngle(int direction)
{
    return WrapHeading(kQuarterStart[direction & 3] +
                       static_cast<float>(GameRandom() >> 5) * (BATTLE_PI / 2.0f / 1024.0f));
}

// n must be above 0. With n = 4, shot 1 lands somewhere from a quarter to a half of the width,
// because the random part adds 0-255/256 of its share.
float TopRowShotX(int i, int n)
{
    return FIELD_LEFT + kTopRowWidth / static_cast<float>(n) *
                            (static_cast<float>(i) + static_cast<float>(GameRandom() >> 7) / 256.0f);
}
