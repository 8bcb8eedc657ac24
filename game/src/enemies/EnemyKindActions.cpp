// The action types that turn an enemy, aim it at another enemy, pull a
// member or pair two enemies up, the heading of a lunge, and the member a
// shot pattern aims at.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/BattleServices.h"
#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/EnemyVolleys.h"
#include "enemies/kinds/KindDrains.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/ShotPatternAngles.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"

namespace {

// Action type numbers that RunKindSupportAction dispatches on.
constexpr int kTurnType = 4;
constexpr int kAttackEnemyType = 33;
constexpr int kKindAttackType = 37;
constexpr int kPairType = 44;
constexpr int kDrainType = 39;
// This kind's pair-up action is replaced by shot aiming.
constexpr int kShotAimKind = 169;
// TurnEnemy with Param 3 faces the nearest enemy of kind 90 that is running action type 37.
constexpr int kPartnerKind = 90;
constexpr int kPartnerEffect = 37;
// PairWithKind173 accepts a pair-kind enemy only when it is at this action index.
constexpr int kPartnerStep = 2;
constexpr double kPairReachSq = 6400.0; // 80 px
// Frames added to the partner's remaining action time when SeekPartner sets the hold.
constexpr int kPairDelay = 30;
constexpr int kHeldPopup = 4;
// Bit position of the chosen target slot in FlagsD. Its 4 bits hold slots 0 to 15.
constexpr int FLAGS_D_ENEMY_TARGET = 17; // 4 bits
// Each row lists the two aim-mode codes that select member m. The first is also the code passed to
// IsMemberAheadOfEnemy.
constexpr int kLungeMembers[3][2] = {{8, 62}, {9, 63}, {10, 64}};

// Squared distance, compared directly against squared limits such as kPairReachSq.
double CentreDistanceSq(const EnemyRecord& a, const EnemyRecord& b)
{
    const double dx = a.CenterX - b.CenterX;
    const double dy = a.CenterY - b.CenterY;
    return dx * dx + dy * dy;
}

int Pairing(const EnemyRecord& r)
{
    return static_cast<int>(GetBits(r.FlagsG, FLAGS_G_PAIRING, 2));
}

int PairTarget(const EnemyRecord& r)
{
    return static_cast<int>(GetBits(r.FlagsC, FLAGS_C_TARGET_ENEMY, 3));
}

int RunningIndex(const EnemyRecord& r)
{
    return static_cast<int>(GetBits(r.FlagsA, FLAGS_A_ACTION_INDEX, 5));
}

// Marks the action done and ends it this frame.
void EndActionNow(EnemyRecord& r)
{
    r.FlagsC |= FLAGS_C_ATTACK_DONE;
    r.FlagsA &= ~FLAGS_A_ACTION_RUNNING;
    r.FlagsA |= FLAGS_A_ACTION_ENDED;
}

bool IsFirstFrameOrRepeat(const EnemyRecord& r, const EnemyActionDef& def)
{
    // True on frame 0 and then every RepeatPeriod frames: a period of 10 fires on frames 0, 10,
    // 20. A period of 0 fires only once.
    return r.ActionFrame == 0 || (def.RepeatPeriod != 0 && r.ActionFrame % def.RepeatPeriod == 0);
}

// Returns -1 when none is found; on a tie the lower slot stays.
int NearestPartnerRunningEffect(CEnemyGroup& group, int slot)
{
    int best = -1;
    double bestSq = 0.0;
    for (int s = 0; s < group.EnemyCount(); ++s) {
        if (s == slot || group.KindOf(s) != kPartnerKind || !IsEnemyRunningAction(group, s, kPartnerEffect))
            continue;
        const double d = CentreDistanceSq(group.Records[slot], group.Records[s]);
        if (best < 0 || d < bestSq) {
            best = s;
            bestSq = d;
        }
    }
    return best;
}

void SeekPartner(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const int partner = PairWithKind173(group, slot, kPairReachSq);
    if (partner >= 0) {
        FaceEnemy(group, slot, partner);
        // The seek ends at once and holds back the seeker's next action: until
        // 30 frames after the partner's grab is over, but no longer than the
        // seek itself would have lasted.
        const EnemyRecord& p = group.Records[partner];
        // Frames the partner still has to wait plus frames left to run. A delay of 10 with 4
        // waited and a length of 40 at frame 25 gives 6 + 15 = 21, so the hold is the smallest of
        // 51, the seeker's length and 32767.
        const int partnerLeft = std::max(0, p.ActionDelay - p.ActionWait) + std::max(0, p.ActionLength - p.ActionFrame);
        const int hold =
            std::min({partnerLeft + kPairDelay, r.ActionLength, int{std::numeric_limits<std::int16_t>::max()}});
        r.ActionHold = static_cast<std::int16_t>(std::max(0, hold));
    }
    // The seek ends on its first frame whether or not a partner is in reach; with none in reach,
    // no hold is set.
    EndActionNow(r);
}

void Grab(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    const int target = PairTarget(r);
    // The target slot comes from a 3-bit field, so it is 0 to 7. It must not be the enemy itself
    // and must lie within the group.
    const bool targetValid = target != slot && target < group.EnemyCount();
    if (IsFirstFrameOrRepeat(r, def) && targetValid)
        FaceEnemy(group, slot, target);
    // On frame ActionLength18 the grab is settled. A free pair-kind target within 80 px is marked
    // held, this enemy holding, and popup 4 is shown. The action ends here in every case.
    if (r.ActionFrame == def.ActionLength18) {
        if (targetValid && group.IsPresent(target) && group.KindOf(target) == PAIR_KIND &&
            Pairing(group.Records[target]) == PAIR_FREE && CentreDistanceSq(r, group.Records[target]) < kPairReachSq) {
            FaceEnemy(group, slot, target);
            SetBits(group.Records[target].FlagsG, FLAGS_G_PAIRING, 2, PAIR_HELD);
            SetBits(r.FlagsG, FLAGS_G_PAIRING, 2, PAIR_HOLDING);
            if (TheBattleEffect != nullptr)
                TheBattleEffect->AddDamagePopup(false, target, kHeldPopup, false, 0);
        }
        EndActionNow(r);
        return;
    }
    group.FinishActionStep(slot, def.EndWithMove != 0);
}

void AimShotsUntilDone(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    // Aiming is tested every TargetKindId frames, at least every frame.
    const int interval = std::max(1, def.TargetKindId);
    if (r.ActionFrame % interval == 0) {
        int member = 0;
        const bool aims = TheEnemyShotList != nullptr && TheEnemyShotList->FindEnemyShotAim(member, slot, 0, false) &&
                          TheCharacter != nullptr && !TheCharacter->IsKnockedOut(member);
        if (aims && r.ActionFrame >= def.ActionLength18) {
            EndActionNow(r);
            return;
        }
        // With no standing member to aim at, the frame is pushed to at least ActionLength18, so
        // the next successful aim ends the action at once.
        if (!aims)
            r.ActionFrame = std::max(r.ActionFrame, def.ActionLength18);
    }
    group.FinishActionStep(slot, def.EndWithMove != 0);
}

} // namespace

void FaceMember(CEnemyGroup& group, int slot, int member)
{
    EnemyRecord& r = group.Records[slot];
    float angle = 0.0f;
    // The facing stays unchanged when there is no character list or no angle to the member.
    if (TheCharacter != nullptr && GetAngleToMember(angle, member, r.CenterX, r.CenterY, false))
        SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(FacingFromAngle(angle)));
}

void FaceEnemy(CEnemyGroup& group, int slot, int other)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyRecord& o = group.Records[other];
    // Facing itself, or an enemy with the same centre, has no angle, so the facing is left alone.
    if (other == slot || (o.CenterX == r.CenterX && o.CenterY == r.CenterY))
        return;
    const float angle = AngleFromDelta(o.CenterX - r.CenterX, o.CenterY - r.CenterY);
    SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(FacingFromAngle(angle)));
}

bool PickPatternTarget(CEnemyGroup& group, int slot, int& member)
{
    const EnemyRecord& r = group.Records[slot];
    if (TheCharacter == nullptr)
        return false;
    std::uint8_t marks[3] = {0, 0, 0};
    const int facing = FacingOf(r);
    // Only members marked for this facing are considered. The nearest by centre wins, ties going
    // to the lower index, and false means none was marked.
    MarkMembersInHalfA(marks, r.CenterX, r.CenterY, facing);
    int best = -1;
    double bestSq = 0.0;
    for (int m = 0; m < 3; ++m) {
        if (!marks[m])
            continue;
        const double dx = TheCharacter->members[m].centerX - r.CenterX;
        const double dy = TheCharacter->members[m].centerY - r.CenterY;
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < bestSq) {
            best = m;
            bestSq = d;
        }
    }
    if (best < 0)
        return false;
    member = best;
    return true;
}

void TurnEnemy(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    // Off the firing frames the action just advances.
    if (!IsFirstFrameOrRepeat(r, def)) {
        group.FinishActionStep(slot, def.EndWithMove != 0);
        return;
    }
    const int facing = FacingOf(r);
    // Param 0 and 1 turn the enemy a quarter one way or the other within the 2-bit facing. Param 2
    // faces the AI's target member, Param 3 faces the nearest running partner, and any other value
    // leaves the facing as it is.
    switch (def.Param) {
    case 0:
        SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing + 3));
        break;
    case 1:
        SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing + 1));
        break;
    case 2:
        FaceMember(group, slot, group.GetAiTarget(slot));
        break;
    case 3:
        if (const int partner = NearestPartnerRunningEffect(group, slot); partner >= 0)
            FaceEnemy(group, slot, partner);
        break;
    default:
        break;
    }
    // The count drops once per firing frame, and the action ends when it reaches 0. A count of 0
    // or 1 ends the action after the first turn.
    if (r.RepeatsLeft > 0)
        --r.RepeatsLeft;
    if (r.RepeatsLeft == 0)
        EndActionNow(r);
    else
        group.FinishActionStep(slot, def.EndWithMove != 0);
}

void ChooseEnemyTarget(CEnemyGroup& group, int slot, int mode)
{
    EnemyRecord& r = group.Records[slot];
    // The choice is made once, then kept until AttackEnemyAction clears the bit when the action
    // stops.
    if (r.KindWord & KIND_WORD_TARGET_CHOSEN)
        return;
    int target = slot;
    // Mode 1 targets the enemy itself. Otherwise an invalid pick from PickOtherEnemy also falls
    // back to itself.
    if (mode != 1) {
        target = PickOtherEnemy(slot, -1);
        if (target < 0 || target >= group.EnemyCount())
            target = slot;
        FaceEnemy(group, slot, target);
    }
    SetBits(r.FlagsD, FLAGS_D_ENEMY_TARGET, 4, static_cast<std::uint32_t>(target));
    r.KindWord |= KIND_WORD_TARGET_CHOSEN;
}

void AttackEnemyAction(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    if (r.ActionFrame == 0)
        ChooseEnemyTarget(group, slot, def.Param);
    const int target = static_cast<int>(GetBits(r.FlagsD, FLAGS_D_ENEMY_TARGET, 4));
    const bool fires = IsFirstFrameOrRepeat(r, def);
    // On a firing frame, a target out of range or no longer present ends the action instead of
    // firing.
    if (fires && (target >= group.EnemyCount() || !group.IsPresent(target))) {
        EndActionNow(r);
    } else {
        if (fires)
            FireActionVolley(group, slot);
        group.FinishActionStep(slot, def.EndWithMove != 0);
    }
    // The game's rule, as for the heal, revive and status actions: the target
    // is kept only while the action that chose it runs, so the next one
    // chooses again rather than aim at one that has fallen.
    if (!(r.FlagsA & FLAGS_A_ACTION_RUNNING))
        r.KindWord &= ~KIND_WORD_TARGET_CHOSEN;
}

// Returns the first slot in order, not the nearest, of a free, present pair-kind enemy that is at
// step 2 of its pair action, aimed at this slot and within range.
int PairWithKind173(CEnemyGroup& group, int slot, double maxDistanceSq)
{
    for (int s = 0; s < group.EnemyCount(); ++s) {
        const EnemyRecord& o = group.Records[s];
        if (s == slot || group.KindOf(s) != PAIR_KIND || !group.IsPresent(s) || Pairing(o) != PAIR_FREE)
            continue;
        if (!(o.FlagsA & FLAGS_A_ACTION_RUNNING) || o.ActionType != kPairType || RunningIndex(o) != kPartnerStep ||
            (o.FlagsC & FLAGS_C_ATTACK_DONE) || PairTarget(o) != slot)
            continue;
        if (CentreDistanceSq(group.Records[slot], o) < maxDistanceSq)
            return s;
    }
    return -1;
}

void PairUpAction(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    switch (group.KindOf(slot)) {
    case kShotAimKind:
        AimShotsUntilDone(group, slot);
        break;
    case PAIR_KIND:
        // At action index 0 the seek runs only on frame 0, and any later frame ends the action.
        // Every other index grabs.
        if (RunningIndex(r) == 0) {
            if (r.ActionFrame == 0)
                SeekPartner(group, slot);
            else
                EndActionNow(r);
        } else {
            Grab(group, slot);
        }
        break;
    default:
        group.FinishActionStep(slot, group.RunningAction(slot).EndWithMove != 0);
        break;
    }
}

float LungeDirection(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    const int facing = FacingOf(r);
    // The 7-bit aim mode is matched against each member's codes in order. The first matching
    // member that stands ahead and has an angle decides the heading; otherwise the enemy lunges
    // along its facing.
    const int code = static_cast<int>(GetBits(r.FlagsD, FLAGS_D_AIM_MODE, 7));
    for (int m = 0; m < 3; ++m) {
        if (code != kLungeMembers[m][0] && code != kLungeMembers[m][1])
            continue;
        float angle = 0.0f;
        if (TheCharacter != nullptr && IsMemberAheadOfEnemy(group, slot, kLungeMembers[m][0]) &&
            GetAngleToMember(angle, m, r.CenterX, r.CenterY, false))
            return angle;
    }
    return GetDirectionAngle(facing);
}

// Returns false for any type not listed, so the caller has to handle it.
bool RunKindSupportAction(CEnemyGroup& group, int slot, int type)
{
    switch (type) {
    case kTurnType:
        TurnEnemy(group, slot);
        return true;
    case kAttackEnemyType:
        AttackEnemyAction(group, slot);
        return true;
    case kKindAttackType:
        ExecuteEnemyKindAttack(group, slot);
        return true;
    case kPairType:
        PairUpAction(group, slot);
        return true;
    case kDrainType:
        DrainPartyStock(group, slot);
        return true;
    default:
        return false;
    }
}
