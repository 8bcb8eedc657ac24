// The look-ahead of the members' own attacks: where member 1's shot will meet
// its target, and whether an enemy knocked back by a blow or a shot runs
// back into the member before the member can move again.
#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MemberThinking.h"
#include "party/MemberThinkingTable.h"
#include "party/PartyServices.h"
#include "party/ThinkingTarget.h"

namespace {

// An enemy up to 9 px behind the shot's start along its flight is still considered.
constexpr float kAheadSlack = 9.0f;
// The two ranges across the flight must overlap by more than 2 px at each end.
constexpr float kCrossSlack = 2.0f;
// Frame count used when the shot cannot close on the enemy; the limit check below then shortens
// it.
constexpr int kNoMeeting = 640;
// The shot starts this far ahead of the shooter's centre along its flight.
constexpr float kHalfCell = 16.0f;

// One side of the shot family seen along its axis: `sign` -1 flies towards
// smaller values, +1 towards larger; `alongX` flies along x.
struct Flight {
    int side;
    bool alongX;
    float sign;
};

Flight FlightOf(int side)
{
    // Sides 0 to 3 are left, up, right and down: sides 0 and 2 fly along x, and sides 2 and 3 fly
    // towards larger values.
    return {side, side == 0 || side == 2, side >= 2 ? 1.0f : -1.0f};
}

// The range of the enemy's centre on the flight axis and of its position across it.
void FlightRange(const EnemyRecord& e, bool alongX, float& low, float& high)
{
    if (alongX) {
        low = thinking::MinCentreX(e);
        high = thinking::MaxCentreX(e);
    } else {
        // Top limits are shifted by half the height, so both axes give a range of centres.
        low = thinking::MinTopY(e) + e.Height / 2.0f;
        high = thinking::MaxTopY(e) + e.Height / 2.0f;
    }
}
void CrossRange(const EnemyRecord& e, bool alongX, float& low, float& high)
{
    if (alongX) {
        low = thinking::MinTopY(e);
        high = thinking::MaxTopY(e);
    } else {
        // The x range that keeps the enemy's outer box inside the field.
        low = FIELD_LEFT - e.OuterBox.left;
        high = FIELD_RIGHT - 1.0f - e.OuterBox.right;
    }
}

// Keeps `v` within the range; true when it had to.
bool Clamp(float& v, float low, float high)
{
    // std::clamp needs low not above high.
    const float kept = std::clamp(v, low, high);
    const bool moved = kept != v;
    v = kept;
    return moved;
}

// The enemy of state 0 walks on while the shot flies; false when the
// prediction must give up (behind the shot, or a charging target pinned at an edge).
bool PredictWalk(const Flight& f, int enemy, const EnemyRecord& e, float origin, float& along, float& across,
                 int moveClass)
{
    const float vAlong = f.alongX ? thinking::VelocityX(e) : thinking::VelocityY(e);
    const float vAcross = f.alongX ? thinking::VelocityY(e) : thinking::VelocityX(e);
    // The shot's speed minus the enemy's speed in the shot's direction; with a 30 px gap closed at
    // 6 px a frame, n is 5.
    const float closing = MEMBER1_SHOT_SPEED - f.sign * vAlong;
    int n = closing > 0.0f ? static_cast<int>(std::trunc(f.sign * (along - origin) / closing)) : kNoMeeting;
    float low = 0.0f, high = 0.0f;
    FlightRange(e, f.alongX, low, high);
    // This is the farthest centre the enemy can reach in the flight direction. If the shot would
    // pass it within n frames, n becomes the shot's frames to reach it.
    const float limit = f.sign < 0.0f ? low : high;
    const float reached = origin + f.sign * static_cast<float>(n) * MEMBER1_SHOT_SPEED;
    if (f.sign * (reached - limit) > 0.0f)
        n = static_cast<int>(std::trunc(f.sign * (limit - origin) / MEMBER1_SHOT_SPEED));
    // A negative n means the enemy lies behind the shot's start.
    if (n < 0)
        return false;
    // While a knock-back is predicted and this side's straight shots already hit the enemy, each
    // of them holds the enemy for MEMBER1_SHOT_HOLD_FRAMES frames, which leaves fewer frames of
    // walking.
    if (TheCharacter->knockFrames != 0 && TheCharaShot->CharaShotHitsEnemy(f.side, enemy))
        n = std::max(0, n - MEMBER1_SHOT_HOLD_FRAMES * TheCharaShot->straightCount[f.side]);
    if (n == 0)
        return true;
    along += static_cast<float>(n) * vAlong;
    across += static_cast<float>(n) * vAcross;
    // Clamp runs on both axes before the result is combined, so both positions are always kept in
    // range.
    bool pinned = Clamp(along, low, high);
    CrossRange(e, f.alongX, low, high);
    pinned = Clamp(across, low, high) || pinned;
    return !(pinned && moveClass != 0);
}

// The knocked-back enemy still slides the rest of its knock-back.
bool PredictSlide(const Flight& f, const EnemyRecord& e, float origin, float& along, float& across)
{
    // The first slide of a prediction fills knockFrames and knockDistance.
    if (TheCharacter->knockFrames == 0)
        EstimateTargetKnockback();
    if (std::trunc(f.sign * (along - origin) / MEMBER1_SHOT_SPEED) < 0.0f)
        return false;
    const CCharacter& party = *TheCharacter;
    // When the knock-back is over or covers no distance, the enemy stays where it is.
    if (e.KnockbackTimer >= party.knockFrames || party.knockDistance == 0.0f)
        return true;
    const int run = std::clamp<int>(e.KnockbackTimer, 0, MEMBER_KNOCK_TABLE_LAST);
    // The distance still to slide: with knockDistance 40 and 25 already covered at the enemy's
    // timer, 15 px remain. They are added on the knock's axis, negated for sides 0 and 1.
    const float left = party.knockDistance - party.cumulativeTable[run];
    const int knockSide = thinking::KnockSideOf(e);
    const bool knockAlongX = knockSide == 0 || knockSide == 2;
    const float signed_ = knockSide >= 2 ? left : -left;
    float low = 0.0f, high = 0.0f;
    if (knockAlongX == f.alongX) {
        along += signed_;
        FlightRange(e, f.alongX, low, high);
        Clamp(along, low, high);
    } else {
        across += signed_;
        CrossRange(e, f.alongX, low, high);
        Clamp(across, low, high);
    }
    return true;
}

bool PredictShotHit(int side, int enemy, float reach, int moveClass)
{
    const EnemyRecord* target = PresentEnemy(enemy);
    if (target == nullptr)
        return false;
    const EnemyRecord& e = *target;
    const BattleMember& shooter = TheCharacter->members[1];
    const Flight f = FlightOf(side);
    const float centre = f.alongX ? shooter.centerX : shooter.centerY;
    const float origin = centre + f.sign * kHalfCell;
    float along = f.alongX ? e.CenterX : e.CenterY;
    float across = f.alongX ? e.PosY : e.PosX;
    // Rejects enemies more than 9 px behind the shot's start.
    if (f.sign * (along - origin) < -kAheadSlack)
        return false;
    if (e.State == ENEMY_NORMAL && !PredictWalk(f, enemy, e, origin, along, across, moveClass))
        return false;
    // A bound enemy gets no slide, so its current position is used.
    if (e.State == ENEMY_KNOCKBACK && !e.Status.HasEffect(EFFECT_BIND) && !PredictSlide(f, e, origin, along, across))
        return false;
    // The far point the shot's knock-back takes the enemy to must lie within the shot's reach.
    float low = 0.0f, high = 0.0f;
    FlightRange(e, f.alongX, low, high);
    // The enemy's centre pushed a further `reach` in the flight direction, kept inside its range;
    // this far point is measured from the shooter's centre, not from the shot's start.
    const float far = std::clamp(along + f.sign * reach, low, high);
    if (MEMBER1_SHOT_REACH < f.sign * (far - centre))
        return false;
    // Across the flight: the shot box against the member's shot row.
    const float* row = MEMBER_ATTACK_BOXES[MEMBER_SHOT_BOX_FIRST_ROW + side];
    const float memberAcross = f.alongX ? shooter.y : shooter.x;
    const float rowLow = f.alongX ? row[1] : row[0];
    const float rowHigh = f.alongX ? row[3] : row[2];
    const float boxLow = f.alongX ? e.InnerBox.top : e.InnerBox.left;
    const float boxHigh = f.alongX ? e.InnerBox.bottom : e.InnerBox.right;
    // Interval overlap across the flight: the enemy's inner box at its predicted position against
    // the member's shot row, each end shrunk by 2 px.
    return across + boxHigh > memberAcross + rowLow + kCrossSlack &&
           memberAcross + rowHigh - kCrossSlack > across + boxLow;
}

} // namespace

bool PredictShotHitLeft(int enemy, float reach, int moveClass)
{
    return PredictShotHit(0, enemy, reach, moveClass);
}
bool PredictShotHitUp(int enemy, float reach, int moveClass)
{
    return PredictShotHit(1, enemy, reach, moveClass);
}
bool PredictShotHitRight(int enemy, float reach, int moveClass)
{
    return PredictShotHit(2, enemy, reach, moveClass);
}
bool PredictShotHitDown(int enemy, float reach, int moveClass)
{
    return PredictShotHit(3, enemy, reach, moveClass);
}

bool WouldEnemyReachMember(int member, int enemy, int frames, int side)
{
    const EnemyRecord* target = PresentEnemy(enemy);
    if (target == nullptr)
        return false;
    const EnemyRecord& e = *target;
    // k frames of knock-back come first; t is what is left for the enemy to move before `frames`
    // runs out, and t below 1 means it never moves.
    const int k = thinking::EffectiveKnockLength(enemy, side);
    const int t = frames - k;
    if (t < 1)
        return false;
    float x = e.PosX;
    float y = e.PosY;
    if (k > 0) {
        // The knock-back shift is read from the cumulative table at k, capped at the table's end,
        // applied along the side's axis and kept within the field.
        const float shift = TheCharacter->cumulativeTable[std::min(k, MEMBER_KNOCK_TABLE_LAST)];
        x += side == 0 ? -shift : (side == 2 ? shift : 0.0f);
        y += side == 1 ? -shift : (side == 3 ? shift : 0.0f);
        x = std::clamp(x, FIELD_LEFT - e.OuterBox.left, FIELD_RIGHT - 1.0f - e.OuterBox.right);
        y = std::clamp(y, thinking::MinTopY(e), thinking::MaxTopY(e));
    }
    const float vx = thinking::VelocityX(e);
    const float vy = thinking::VelocityY(e);
    // Integer halving: for t = 5 the midpoint is 2 frames in; this midpoint is tested only when t
    // is below 6, and the end point is always tested.
    const float half = static_cast<float>(t / 2);
    if (t < 6 && TheBattleTouch->IsMemberTouchingEnemyAt(member, enemy, x + half * vx, y + half * vy))
        return true;
    return TheBattleTouch->IsMemberTouchingEnemyAt(member, enemy, x + static_cast<float>(t) * vx,
                                                   y + static_cast<float>(t) * vy);
}

void EstimateTargetKnockback()
{
    CCharacter& party = *TheCharacter;
    const BattleMember& shooter = party.members[1];
    const int enemy = static_cast<int>(TargetEnemy::Get(shooter.flags));
    const int side = static_cast<int>(ApproachSide::Get(shooter.flags));
    // k is capped at the table's end. knockFrames is k - 1 for k of 2 or more and 0 otherwise, and
    // a negative k reads table entry 0.
    const int k = std::min(thinking::EffectiveKnockLength(enemy, side), MEMBER_KNOCK_TABLE_LAST);
    party.knockFrames = k < 2 ? 0 : k - 1;
    party.knockDistance = party.cumulativeTable[std::max(k, 0)];
    const EnemyRecord* e = PresentEnemy(enemy);
    if (e == nullptr)
        return;
    const int moveClass = thinking::MoveClass(enemy);
    const bool still = (e->FlagsA & (thinking::kFlagA | thinking::kFlagB)) == 0;
    // The distance drops to 0 for move class 2, for class 1 when neither flag A nor flag B is set
    // and the enemy has no slip, or when it is bound or stopped; knockFrames keeps its value.
    if (moveClass == 2 || (moveClass == 1 && still && !e->Status.HasEffect(EFFECT_SLIP)) ||
        e->Status.HasEffect(EFFECT_BIND) || e->Status.HasEffect(EFFECT_STOP))
        party.knockDistance = 0.0f;
}
