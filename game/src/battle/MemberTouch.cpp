// Members and enemies walking into each other: each push is resolved along
// the axis just moved, against the side the mover came from, and a ramming
// enemy that runs head-on into a member hits it.
#include <cmath>

#include "battle/BattleTouch.h"
#include "battle/TouchBoxes.h"
#include "battle/TouchRoles.h"
#include "enemies/EnemyServices.h"
#include "party/PartyServices.h"

namespace {

// An enemy's running action of this ActionType counts as a ram: RamPower then takes the power and
// knock level from that action's definition instead of the defaults.
constexpr int kRamActionType = 2;
// The knock level a kind with StrongPush gives its rams when no ram action is running; otherwise
// RamPower leaves the level at 0.
constexpr int kStrongPushLevel = 2;

// Whether an enemy's body stops a member walking into it.
bool BlocksMember(int slot, const TouchBox& foot)
{
    // TestMemberTouch passes the member's foot box, so only the feet collide with enemy bodies. An
    // enemy still appearing, defeated or allowed to overlap the party never blocks.
    const EnemyRecord& r = TheEnemyGroup->Records[slot];
    return EnemyHasBodyCollision(slot) && !EnemyIsDefeated(r) && !EnemyIsAppearing(r) && !EnemyMayOverlapParty(r) &&
           BoxesTouch(EnemyBodyBox(r), foot);
}

// The body edge that faces a member moving toward `side`.
float FacingEdge(const TouchBox& body, int side)
{
    // A member moving left runs into the enemy's right edge, moving up into its bottom edge, and
    // so on. FACING_DOWN and any other value fall to the default and use the top edge.
    switch (side) {
    case FACING_LEFT:
        return body.right;
    case FACING_UP:
        return body.bottom;
    case FACING_RIGHT:
        return body.left;
    default:
        return body.top;
    }
}

// Whether edge `a` stops a member moving toward `side` farther back than `b`.
bool StopsFartherBack(float a, float b, int side)
{
    // For left and up moves the larger coordinate is met first; for right and down the smaller.
    // Example: moving left, right edges 100 and 80 give true for a=100, b=80, since the member
    // reaches 100 before 80.
    return side == FACING_LEFT || side == FACING_UP ? a > b : a < b;
}

// Rams come from the kind's Ram field or from EnemyRams. A ram is refused while the member is
// invincible, while the enemy is in knock-back, slowed or slipping, and during its appear grace.
bool MayRam(int slot, const BattleMember& member)
{
    const EnemyRecord& r = TheEnemyGroup->Records[slot];
    // KindOfSlot may return null, so the Ram field is read only after the null check.
    const bool rams = (KindOfSlot(slot) != nullptr && KindOfSlot(slot)->Ram != 0) || EnemyRams(slot);
    return rams && !MemberIsInvincible(member) && r.State != ENEMY_KNOCKBACK && !EnemyHasStatus(r, EFFECT_SLOW) &&
           !EnemyHasStatus(r, EFFECT_SLIP) && EnemyAppearGrace(r) == 0;
}

// Puts the enemy against a member's foot box, the enemy having moved toward `side`.
void PutEnemyAgainstMember(int slot, const BattleMember& m, int side)
{
    // The offsets 29, 22, 3 and 9 are the foot box's right, bottom, left and top edges relative to
    // the member position, as PushMemberOutOfEnemy also uses them. The enemy's body edge that
    // trails its move is put on the member's near foot edge. Example: moving left with m.x 100 and
    // BodyBox.left 4 gives PosX 125, so the body's left edge sits at 129.
    const EnemyRecord& r = TheEnemyGroup->Records[slot];
    switch (side) {
    case FACING_LEFT:
        SetEnemyX(slot, m.x + 29.0f - r.BodyBox.left);
        break;
    case FACING_UP:
        SetEnemyY(slot, m.y + 22.0f - r.BodyBox.top);
        break;
    case FACING_RIGHT:
        SetEnemyX(slot, m.x + 3.0f - r.BodyBox.right);
        break;
    default:
        SetEnemyY(slot, m.y + 9.0f - r.BodyBox.bottom);
        break;
    }
}

// The enemy moves half-way out of the member's foot box, in the member's direction.
void PushEnemyHalfWay(int slot, const BattleMember& m, int side)
{
    // The target is the spot where the enemy's body just clears the foot box on the side the
    // member walks toward. The new position is the mean of that target and the current one.
    // Example: moving left, PosX 90, m.x 100, BodyBox.right 20 gives a target of 83 and a new X of
    // 86.5.
    const EnemyRecord& r = TheEnemyGroup->Records[slot];
    switch (side) {
    case FACING_LEFT:
        SetEnemyX(slot, (r.PosX + (m.x + 3.0f - r.BodyBox.right)) / 2.0f);
        break;
    case FACING_UP:
        SetEnemyY(slot, (r.PosY + (m.y + 9.0f - r.BodyBox.bottom)) / 2.0f);
        break;
    case FACING_RIGHT:
        SetEnemyX(slot, (r.PosX + (m.x + 29.0f - r.BodyBox.left)) / 2.0f);
        break;
    default:
        SetEnemyY(slot, (r.PosY + (m.y + 22.0f - r.BodyBox.top)) / 2.0f);
        break;
    }
}

// The other enemies' best edge keeps the pushed enemy from passing it.
void BoundBySecondEdge(int slot, float second, int side)
{
    // If the push carried the chosen enemy's facing edge past the second-best edge, the enemy is
    // set back so that edge equals second. The member is placed against the chosen enemy
    // afterwards, so it then also stays clear of the other touched enemy.
    const EnemyRecord& r = TheEnemyGroup->Records[slot];
    const TouchBox body = EnemyBodyBox(r);
    switch (side) {
    case FACING_LEFT:
        if (second > body.right)
            SetEnemyX(slot, second - r.BodyBox.right);
        break;
    case FACING_UP:
        if (second > body.bottom)
            SetEnemyY(slot, second - r.BodyBox.bottom);
        break;
    case FACING_RIGHT:
        if (body.left > second)
            SetEnemyX(slot, second - r.BodyBox.left);
        break;
    default:
        if (body.top > second)
            SetEnemyY(slot, second - r.BodyBox.top);
        break;
    }
}

// farEdge equal to second means another touched enemy stops the member at the same line, so
// neither is pushed. Invulnerable, immovable, intangible, bound or stopped enemies and slots
// without a kind also refuse.
bool CanBePushed(int slot, float farEdge, float second)
{
    const EnemyRecord& r = TheEnemyGroup->Records[slot];
    return !TheEnemyGroup->IsEnemyInvulnerable(slot) && KindOfSlot(slot) != nullptr &&
           KindOfSlot(slot)->Immovable == 0 && !EnemyIsIntangible(r) && farEdge != second &&
           !EnemyHasStatus(r, EFFECT_BIND) && !EnemyHasStatus(r, EFFECT_STOP);
}

// The power and knock-back level of a ram: a running dash gives its own,
// otherwise 1.0 and, for a strong-pushing kind, level 2.
void RamPower(int slot, float& power, int& level)
{
    // Power defaults to 1.0 and level to 0. A running ram action overrides both, and only when no
    // such action applies does a strong-pushing kind raise the level.
    const CEnemyGroup& group = *TheEnemyGroup;
    const EnemyRecord& r = group.Records[slot];
    power = 1.0f;
    level = 0;
    const int action = static_cast<int>(GetBits(r.FlagsA, FLAGS_A_ACTION_INDEX, 5));
    // The action counts only while FlagsA marks it as running and FlagsC does not yet mark the
    // attack as done.
    const bool inProgress = (r.FlagsC & FLAGS_C_ATTACK_DONE) == 0 && (r.FlagsA & FLAGS_A_ACTION_RUNNING) != 0;
    // An index past the kind's actions reads no definition.
    if (inProgress && group.ActionDefs[slot] != nullptr && action < group.ActionCount(slot)) {
        const EnemyActionDef& def = group.RunningAction(slot);
        if (def.ActionType == kRamActionType) {
            power = def.ActionParam1;
            // Only the low two bits of ShotKnock are used, so a ram action gives a level from 0 to
            // 3.
            level = def.ShotKnock & 3;
            return;
        }
    }
    if (KindOfSlot(slot) != nullptr && KindOfSlot(slot)->StrongPush != 0)
        level = kStrongPushLevel;
}

} // namespace

// Without resolveTogether, each blocking enemy pushes the member out in slot order. FootBox(m) is
// recomputed for each slot, so later slots are tested at the already moved position. With
// resolveTogether, each blocking slot sets bit `slot` of the mask, so slots must stay below 32,
// and ResolveMemberTouches settles them in one step.
void CBattleTouch::TestMemberTouch(int member, int side, bool resolveTogether)
{
    const BattleMember& m = TheCharacter->members[member];
    if (MemberJustRevived(m))
        return;
    std::uint32_t mask = 0;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot) {
        if (!BlocksMember(slot, FootBox(m)))
            continue;
        if (resolveTogether)
            mask |= 1u << slot;
        else
            PushMemberOutOfEnemy(slot, member, side);
    }
    if (mask != 0)
        ResolveMemberTouches(mask, member, side);
}

// Only the coordinate along `side` changes. The foot box edge is put on the body edge it met.
// Example: moving left against a body whose right edge is 200 sets x to 197, so the foot's left
// edge is at 200.
void CBattleTouch::PushMemberOutOfEnemy(int enemy, int member, int side)
{
    const TouchBox body = EnemyBodyBox(TheEnemyGroup->Records[enemy]);
    CCharacter& party = *TheCharacter;
    switch (side) {
    case FACING_LEFT:
        party.SetMemberPosX(member, body.right - 3.0f);
        break;
    case FACING_UP:
        party.SetMemberPosY(member, body.bottom - 9.0f);
        break;
    case FACING_RIGHT:
        party.SetMemberPosX(member, body.left - 29.0f);
        break;
    default:
        party.SetMemberPosY(member, body.top - 22.0f);
        break;
    }
}

// Precondition: enemyMask has at least one bit set, as TestMemberTouch guarantees. Otherwise
// chosen stays -1 and indexes Records with it. The chosen enemy is the one whose facing edge the
// member meets first, and second is the best edge among the rest.
void CBattleTouch::ResolveMemberTouches(std::uint32_t enemyMask, int member, int side)
{
    CEnemyGroup& group = *TheEnemyGroup;
    const bool backward = side == FACING_LEFT || side == FACING_UP;
    int chosen = -1;
    float best = 0.0f;
    for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
        if ((enemyMask >> slot & 1u) == 0)
            continue;
        const float edge = FacingEdge(EnemyBodyBox(group.Records[slot]), side);
        if (chosen < 0 || StopsFartherBack(edge, best, side)) {
            chosen = slot;
            best = edge;
        }
    }
    // With a single enemy in the mask, second keeps this start value, so BoundBySecondEdge leaves
    // that enemy where it is.
    float second = backward ? -640.0f : 1280.0f;
    for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
        if ((enemyMask >> slot & 1u) == 0 || slot == chosen)
            continue;
        const float edge = FacingEdge(EnemyBodyBox(group.Records[slot]), side);
        if (StopsFartherBack(edge, second, side))
            second = edge;
    }

    EnemyRecord& r = group.Records[chosen];
    const BattleMember& m = TheCharacter->members[member];
    const bool moving = r.MoveX != 0.0f || r.MoveY != 0.0f;
    // A moving ramming enemy whose facing, xor 2, equals the member's move side is heading into
    // the member. It is not shoved; only the member is set back.
    if (MayRam(chosen, m) && moving && (FacingOf(r) ^ 2) == side) {
        PushMemberOutOfEnemy(chosen, member, side);
        return;
    }
    if (!CanBePushed(chosen, best, second)) {
        PushMemberOutOfEnemy(chosen, member, side);
        return;
    }
    // The old position lets the end of the method tell whether any of the steps below really moved
    // the enemy.
    const float oldX = r.PosX;
    const float oldY = r.PosY;
    PushEnemyHalfWay(chosen, m, side);
    group.ClampEnemyToField(chosen, 3);
    // After the half-way push, the enemy is set against any other standing member it now overlaps,
    // so the push cannot drive it into a second member.
    for (int other = 0; other < PARTY_MEMBER_COUNT; ++other) {
        const BattleMember& o = TheCharacter->members[other];
        if (other == member || o.IsDown() || MemberJustRevived(o))
            continue;
        if (BoxesTouch(FootBox(o), EnemyBodyBox(r)))
            PutEnemyAgainstMember(chosen, o, side);
    }
    // The order matters: the enemy's last move comes before the member is placed against it, so
    // the member ends against the enemy's final body box.
    BoundBySecondEdge(chosen, second, side);
    PushMemberOutOfEnemy(chosen, member, side);
    // Flinch, and for a slipping enemy the stored displacement, happen only when the net move is
    // non-zero. A push undone by the bounds leaves no flinch.
    if (r.PosX != oldX || r.PosY != oldY) {
        group.StartEnemyFlinch(chosen);
        if (EnemyHasStatus(r, EFFECT_SLIP))
            StoreEnemyPushedDisplacement(chosen, r.PosX - oldX, r.PosY - oldY);
    }
}

// Resolves an enemy that has just moved toward `side`. Each member whose feet it overlaps stops it
// if it has body collision. It rams that member only when its dominant move direction is `side`,
// so a sideways graze never rams.
void CBattleTouch::TestEnemyTouch(int enemy, int side)
{
    const EnemyRecord& r = TheEnemyGroup->Records[enemy];
    if (EnemyHasNoContact(r) || EnemyIsDefeated(r) || EnemyMayOverlapParty(r) || EnemyIsAppearing(r))
        return;
    for (int member = 0; member < PARTY_MEMBER_COUNT; ++member) {
        const BattleMember& m = TheCharacter->members[member];
        if (m.IsDown() || MemberJustRevived(m) || !BoxesTouch(FootBox(m), EnemyBodyBox(r)))
            continue;
        if (EnemyHasBodyCollision(enemy))
            PutEnemyAgainstMember(enemy, m, side);
        if (MayRam(enemy, m) && DominantSide(r.MoveX, r.MoveY) == side)
            RamMember(enemy, member, side);
    }
}

// The trace value packs both indices as enemy*10+member. RamPower's power scales the enemy's
// attack rate in the damage, and its level goes on to HurtMemberByBody as the knock-back level.
void CBattleTouch::RamMember(int enemy, int member, int side)
{
    SceneTrace::Note("RamMember", enemy * 10 + member);
    float power = 1.0f;
    int level = 0;
    RamPower(enemy, power, level);
    HurtMemberByBody(enemy, member, CalcContactDamageToMember(enemy, member, power), side, level);
}

// Returns the direction from point a toward point b along the larger axis. Ties go to the
// horizontal axis, and equal coordinates give LEFT or UP. Example: a (10,0), b (0,3): |dx| 10 ≥ 3
// and ax ≥ bx, so FACING_LEFT.
int SideFromPoints(float ax, float ay, float bx, float by)
{
    const float dx = ax - bx;
    const float dy = ay - by;
    if (std::fabs(dx) >= std::fabs(dy))
        return ax >= bx ? FACING_LEFT : FACING_RIGHT;
    return ay >= by ? FACING_UP : FACING_DOWN;
}

// A zero vector gives FACING_RIGHT, since ties favour the horizontal axis and the non-negative
// sign.
int DominantSide(float vx, float vy)
{
    if (std::fabs(vx) >= std::fabs(vy))
        return vx >= 0.0f ? FACING_RIGHT : FACING_LEFT;
    return vy >= 0.0f ? FACING_DOWN : FACING_UP;
}
