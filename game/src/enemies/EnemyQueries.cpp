// The group's answers about its enemies. Every search walks the slots in
// use; distances are measured to the enemies' centres in double precision.
#include "enemies/EnemyQueries.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyServices.h"
#include "party/PartyServices.h"

namespace {

// The starting key of the least-moving search: an enemy that moved 640 px or more in a frame is
// never picked on its key, only on a tie at exactly 640 with a distance below ENEMY_SEARCH_BIG.
constexpr float kLeastMoveStart = 640.0f;
// The avoided slot still beats the empty start of a search, but it loses to any enemy that stands
// on the field.
constexpr double kAvoidedShare = 0.9;
// Added to an invisible enemy's distance, this puts it at or beyond the field's squared diagonal,
// so a visible candidate on the field ranks ahead of it.
constexpr double kInvisiblePenalty = 640.0 * 640.0 + 480.0 * 480.0;
constexpr int kTargetEveryoneEffect = 14;
constexpr int kCircleStatus = 7;
constexpr int kStatusActionType = 26;

CEnemyGroup* Group()
{
    return TheEnemyGroup;
}

bool InUse(int slot)
{
    // In use: the slot is below the group's count and has a kind. Present adds IsPresent, Visible
    // adds a non-zero Alpha.
    return Group() != nullptr && slot >= 0 && slot < Group()->EnemyCount() && Group()->KindDefs[slot] != nullptr;
}

bool Present(int slot)
{
    return InUse(slot) && Group()->IsPresent(slot);
}

bool Visible(int slot)
{
    return Present(slot) && Group()->Records[slot].Alpha != 0;
}

double DistanceSq(int slot, float x, float y)
{
    const EnemyRecord& r = Group()->Records[slot];
    const double dx = static_cast<double>(r.CenterX) - x;
    const double dy = static_cast<double>(r.CenterY) - y;
    return dx * dx + dy * dy;
}

bool MemberMayTarget(int member, int slot)
{
    const EnemyRecord& r = Group()->Records[slot];
    // Member indices 0-2 qualify when that member has seen the enemy; the target-everyone effect
    // on the enemy makes it a target for any member.
    return (member >= 0 && member < 3 && r.SeenBy[member] != 0) || r.Status.HasEffect(kTargetEveryoneEffect);
}

// Nearest by (key, squared distance), strictly smaller wins; the avoided
// slot counts as 0.9 × Big.
template <class Eligible, class Key>
int Nearest(float x, float y, int avoided, Eligible eligible, Key key, float keyStart)
{
    // -1 when nothing is eligible. Because only a strictly better pair replaces the best, a full
    // tie keeps the lower slot.
    int found = -1;
    float bestKey = keyStart;
    double best = ENEMY_SEARCH_BIG;
    for (int slot = 0; slot < EnemySlotsInUse(); ++slot) {
        if (!eligible(slot))
            continue;
        const float k = key(slot);
        const double d = slot == avoided ? ENEMY_SEARCH_BIG * kAvoidedShare : DistanceSq(slot, x, y);
        if (k < bestKey || (k == bestKey && d < best)) {
            bestKey = k;
            best = d;
            found = slot;
        }
    }
    return found;
}

template <class Key>
int NearestForMember(int member, float x, float y, int avoided, bool ignoreVisibility, Key key, float keyStart)
{
    // The first pass wants a visible enemy the member may target. If none qualifies, any present
    // enemy will do, even an invisible or unseen one.
    const int found = Nearest(
        x, y, avoided, [&](int slot) { return Visible(slot) && (ignoreVisibility || MemberMayTarget(member, slot)); },
        key, keyStart);
    if (found >= 0)
        return found;
    return Nearest(x, y, avoided, Present, key, keyStart);
}

float NoKey(int)
{
    return 0.0f;
}

float Movement(int slot)
{
    const EnemyRecord& r = Group()->Records[slot];
    // The larger of the two axis displacements since the previous frame: a step of 3 px in x and 4
    // px in y gives key 4.
    return std::max(std::fabs(r.PosX - r.PrevX), std::fabs(r.PosY - r.PrevY));
}

// A random present enemy among those `eligible` gives, in slot order.
template <class Eligible> int PickRandom(Eligible eligible)
{
    // One entry per eligible slot, so the number of slots in use must stay within
    // ENEMY_QUERY_SLOTS.
    int candidates[ENEMY_QUERY_SLOTS];
    int n = 0;
    for (int slot = 0; slot < EnemySlotsInUse(); ++slot)
        if (Present(slot) && eligible(slot))
            candidates[n++] = slot;
    if (n == 0)
        return -1;
    // GameRandom is scaled to an index below n, in slot order.
    return candidates[GameRandom() * n / 32768];
}

bool OpenTo(int slot, std::uint32_t mask)
{
    const EnemyRecord& r = Group()->Records[slot];
    // True when at least one bit of the mask is neither an immunity nor an effect already on the
    // enemy.
    return (mask & ~r.ImmunityMask & ~r.Status.effectBits) != 0;
}

bool AngleTo(float& angle, int slot, float x, float y)
{
    const EnemyRecord& r = Group()->Records[slot];
    angle = 0.0f;
    // An enemy centred on the point has no angle: false, with the angle 0.
    if (r.CenterX == x && r.CenterY == y)
        return false;
    angle = AngleFromDelta(r.CenterX - x, r.CenterY - y);
    // The angle runs from the point to the enemy's centre. Values at π or above move down a full
    // turn, so 1.5π becomes -0.5π.
    if (angle >= BATTLE_PI)
        angle -= BATTLE_FULL_TURN;
    return true;
}

} // namespace

int EnemySlotsInUse()
{
    return Group() != nullptr ? Group()->EnemyCount() : 0;
}

bool GetEnemyCentre(int slot, float& x, float& y)
{
    if (!Present(slot))
        return false;
    x = Group()->Records[slot].CenterX;
    y = Group()->Records[slot].CenterY;
    return true;
}

int GetEnemyDrawAlpha(int slot)
{
    return InUse(slot) ? Group()->Records[slot].Alpha : 0;
}

int GetLastDefeatedSlot()
{
    // The low four bits of GroupBits2, cut to a slot from 0 to 7.
    return Group() != nullptr ? static_cast<int>(GetBits(Group()->GroupBits2, 0, 4)) & 7 : 0;
}

const EnemyRecord* PresentEnemy(int slot)
{
    return Present(slot) ? &Group()->Records[slot] : nullptr;
}

bool GetEnemyHitEdges(int slot, float& left, float& top, float& right, float& bottom)
{
    if (!Present(slot))
        return false;
    const EnemyRecord& r = Group()->Records[slot];
    left = r.PosX + r.HitBox.left;
    top = r.PosY + r.HitBox.top;
    right = r.PosX + r.HitBox.right;
    bottom = r.PosY + r.HitBox.bottom;
    return true;
}

int FindNearestEnemyOrNone(int member, float x, float y, int avoided, bool ignoreVisibility)
{
    return NearestForMember(member, x, y, avoided, ignoreVisibility, NoKey, 0.0f);
}

int FindNearestEnemy(int member, float x, float y, int avoided, bool ignoreVisibility)
{
    // "None" becomes slot 0, so callers always receive an index.
    return std::max(0, FindNearestEnemyOrNone(member, x, y, avoided, ignoreVisibility));
}

int SelectAutoTargetEnemy(int member, float x, float y, int current, int avoided, bool ignoreVisibility)
{
    // A visible enemy in knock-back stays the target. Otherwise the choice is the enemy that moved
    // least, with the nearer one winning ties.
    if (Visible(current) && Group()->Records[current].State == ENEMY_KNOCKBACK)
        return current;
    return std::max(0, NearestForMember(member, x, y, avoided, ignoreVisibility, Movement, kLeastMoveStart));
}

bool HasEnemyNear(float x, float y, double radiusSquared, int& slot)
{
    slot = Nearest(x, y, -1, Visible, NoKey, 0.0f);
    // Only the nearest visible enemy is measured against the radius; `slot` is set even when it
    // lies outside.
    return slot >= 0 && DistanceSq(slot, x, y) <= radiusSquared;
}

bool FindNearestEnemyFor(float x, float y, int effectKind, int& slot)
{
    slot = -1;
    double best = ENEMY_SEARCH_BIG;
    for (int s = 0; s < EnemySlotsInUse(); ++s) {
        // Only enemies that hold an expiring effect of that kind count, judged by the low five
        // bits of GetExpiringEffects.
        if (!Present(s) || (GetExpiringEffects(Group()->Records[s].Status, effectKind, 1) & 0x1Fu) == 0)
            continue;
        const double d = DistanceSq(s, x, y) + (Visible(s) ? 0.0 : kInvisiblePenalty);
        if (d < best) {
            best = d;
            slot = s;
        }
    }
    return slot >= 0;
}

int NearerEnemyToParty(int a, int b)
{
    // With no party or a slot not in use, the answer is `a`.
    if (TheCharacter == nullptr || !InUse(a) || !InUse(b))
        return a;
    float x = 0.0f, y = 0.0f;
    int standing = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (!TheCharacter->IsKnockedOut(m)) {
            x += TheCharacter->members[m].centerX;
            y += TheCharacter->members[m].centerY;
            ++standing;
        }
    // When every member is knocked out, the party point stays at (0, 0).
    if (standing > 0) {
        x /= static_cast<float>(standing);
        y /= static_cast<float>(standing);
    }
    // `b` wins only when strictly nearer; a tie keeps `a`.
    return DistanceSq(b, x, y) < DistanceSq(a, x, y) ? b : a;
}

void SetEnemyX(int slot, float x)
{
    if (InUse(slot))
        Group()->SetEnemyPosition(slot, x, Group()->Records[slot].PosY);
}

void SetEnemyY(int slot, float y)
{
    if (InUse(slot))
        Group()->SetEnemyPosition(slot, Group()->Records[slot].PosX, y);
}

bool GetEnemyAngleTo(float& angle, int slot, float x, float y)
{
    angle = 0.0f;
    return Present(slot) && AngleTo(angle, slot, x, y);
}

bool CalcEnemyAngleTo(float& angle, int slot, float x, float y)
{
    angle = 0.0f;
    return InUse(slot) && AngleTo(angle, slot, x, y);
}

int PickOtherEnemy(int slot, int kind)
{
    const int found = PickRandom([&](int s) { return s != slot && Group()->KindOf(s) != kind; });
    // With no other enemy of a different kind present, the last defeated slot is returned.
    return found >= 0 ? found : GetLastDefeatedSlot();
}

int PickStatusTarget(int statusClass, int slot, int kind)
{
    const std::uint32_t mask = StatusClassMask(statusClass);
    const int found = PickRandom([&](int s) { return s != slot && Group()->KindOf(s) != kind && OpenTo(s, mask); });
    // The fallback passes -1 as the excluded kind.
    return found >= 0 ? found : PickOtherEnemy(slot, -1);
}

bool IsEnemyUnhittable(int slot)
{
    // A slot not in use counts as unhittable.
    if (!InUse(slot))
        return true;
    const EnemyKindDef& def = *Group()->KindDefs[slot];
    return def.Unhittable || def.ContactOverride || (Group()->Records[slot].FlagsA & FLAGS_A_DASHING) != 0;
}

bool AnyEnemyAcceptsStatus(std::uint32_t mask)
{
    for (int slot = 0; slot < EnemySlotsInUse(); ++slot)
        if (Present(slot) && OpenTo(slot, mask))
            return true;
    return false;
}

bool IsStatusTargetOpen(int statusClass, int slot, int whom)
{
    const std::uint32_t mask = StatusClassMask(statusClass);
    // Self: only the slot itself is checked. Otherwise the loop skips the slot (kStatusOnOther) or
    // its whole kind (kStatusOnOtherKind), and any other value accepts every open enemy, the slot
    // included.
    if (whom == kStatusOnSelf)
        return Present(slot) && OpenTo(slot, mask);
    for (int s = 0; s < EnemySlotsInUse(); ++s) {
        if (!Present(s) || !OpenTo(s, mask))
            continue;
        if ((whom == kStatusOnOther && s == slot) ||
            (whom == kStatusOnOtherKind && Group()->KindOf(s) == Group()->KindOf(slot)))
            continue;
        return true;
    }
    return false;
}

bool IsStatusActionTargetOpen(int slot, const EnemyActionDef& status)
{
    return IsStatusTargetOpen(status.Param, slot, status.ActionLength18 & 0xFF);
}

bool CanEnemyTakeCircleStatus(int slot)
{
    return Present(slot) && OpenTo(slot, 1u << kCircleStatus);
}

bool AnyEnemyHasStatus(int slot)
{
    for (int s = 0; s < EnemySlotsInUse(); ++s)
        if ((slot < 0 || s == slot) && InUse(s) && (Group()->Records[s].Status.effectBits & AILMENT_EFFECT_BITS) != 0)
            return true;
    return false;
}

int GetEnemyMoveHitClass(int slot)
{
    if (!InUse(slot))
        return 0;
    const EnemyRecord& r = Group()->Records[slot];
    if (r.State != ENEMY_NORMAL || !(r.FlagsA & FLAGS_A_MOVE_RUNNING))
        return 0;
    switch (r.MoveType) {
    case 12:
    case 13:
    case 14:
    case 15:
    case 25:
    case 26:
    case 27:
    case 36:
    case 38:
    case 47:
        return 1;
    case 16:
        return 2;
    case 17:
        return 4;
    case 37:
    case 46:
        return 3;
    default:
        return 0;
    }
}

std::uint32_t StatusClassMask(int statusClass)
{
    constexpr std::uint32_t kMasks[12] = {0b1,    0b10,   0b100,   0b11,    0b101, 0b111,
                                          0b1000, 0b1001, 0b10000, 0b11111, 0b1,   0b10010};
    // An unknown class gives mask 0, which OpenTo never accepts.
    return statusClass >= 0 && statusClass < 12 ? kMasks[statusClass] : 0u;
}

bool IsStatusActionFree(int slot, int action)
{
    // A slot or action index out of range counts as free.
    if (!InUse(slot) || action < 0 || action >= Group()->ActionCount(slot))
        return true;
    const std::uint32_t mine = StatusClassMask(Group()->ActionDefs[slot][action].Param);
    for (int s = 0; s < EnemySlotsInUse(); ++s) {
        if (s == slot || !InUse(s) || Group()->ActionCount(s) == 0)
            continue;
        const EnemyRecord& r = Group()->Records[s];
        // Only another enemy that is acting and running a status action (type 26) can block, and
        // only when its class shares a bit with this one.
        if (!(r.FlagsC & FLAGS_C_ACTING) || !(r.FlagsA & FLAGS_A_ACTION_RUNNING) || r.ActionType != kStatusActionType)
            continue;
        if ((StatusClassMask(Group()->RunningAction(s).Param) & mine) != 0)
            return false;
    }
    return true;
}

void RankMembersByValue(int slot, const int values[3], int& first, int& second)
{
    const std::uint8_t* order = InUse(slot) ? Group()->Records[slot].TargetOrder : nullptr;
    int members[3] = {0, 1, 2};
    // Higher values come first. A tie goes to the member with the larger TargetOrder entry, and
    // with no order the stable sort keeps index order.
    std::stable_sort(members, members + 3, [&](int a, int b) {
        if (values[a] != values[b])
            return values[a] > values[b];
        return order != nullptr && order[a] > order[b];
    });
    first = members[0];
    second = members[1];
}

// HP taken from a member's hit, at most what the member has; in the ratio
// mode a share of the member's maximum weighed by its ratio factor. The gain
// shows as a heal.
void DrainHealEnemy(int slot, int member, int amount)
{
    if (!Present(slot) || member < 0 || member >= PARTY_MEMBER_COUNT || TheCharacter == nullptr)
        return;
    const CCharacter& party = *TheCharacter;
    EnemyRecord& r = Group()->Records[slot];
    // The gain never exceeds DrainLimit for the member.
    std::int64_t gain = std::min(amount, party.DrainLimit(member));
    if (TheBattleTouch != nullptr && TheBattleTouch->FixedDamageMode() && party.DrainLimitMax(member) > 0) {
        // Ratio mode: gain / max × 1000 × the member's ratio, at least 1. For example, 50 of a
        // maximum of 200 at ratio 0.5 gives 125.
        const double ratio =
            static_cast<double>(gain) / party.DrainLimitMax(member) * 1000.0 * party.drainRatio[member];
        gain = std::max<std::int64_t>(1, static_cast<std::int64_t>(ratio));
    }
    const std::int64_t before = r.Hp;
    // A negative gain adds nothing, and HP stays within 0..MaxHp. The popup shows the real rise,
    // so it reads 0 at full HP.
    r.Hp = static_cast<std::int32_t>(std::clamp<std::int64_t>(before + std::max<std::int64_t>(0, gain), 0, r.MaxHp));
    if (TheBattleEffect != nullptr)
        TheBattleEffect->AddDamagePopup(false, slot, POPUP_HEAL, false, static_cast<int>(r.Hp - before));
}

bool AreAllEnemiesDefeated()
{
    // True when no slot in use is present, including a group with no enemies.
    for (int slot = 0; slot < EnemySlotsInUse(); ++slot)
        if (InUse(slot) && Group()->IsPresent(slot))
            return false;
    return true;
}

std::uint32_t GetDefeatedEnemyMask()
{
    std::uint32_t mask = 0;
    for (int slot = 0; slot < EnemySlotsInUse(); ++slot)
        if (InUse(slot) && !Group()->IsPresent(slot))
            mask |= 1u << slot;
    return mask;
}

void ClearEnemyStatus()
{
    if (Group() == nullptr)
        return;
    // Every record is cleared, the unused slots too.
    for (EnemyRecord& r : Group()->Records) {
        r.Status.effectBits = 0;
        ActiveEffectCount::Clear(r.Status.effectState);
        ShownEffectIndex::Clear(r.Status.effectState);
        MarkCount::Clear(r.Status.effectState);
    }
}
