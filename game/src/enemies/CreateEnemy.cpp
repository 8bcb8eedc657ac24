// One enemy record made from its kind: picture, size and frames, stats,
// boxes, starting cooldowns, place, target order and the kind's set-ups.
#include <algorithm>
#include <cstring>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/BattleRecordWords.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyImmunity.h"
#include "core/EnemyKinds.h"
#include "enemies/kinds/KindHooks.h"
#include "field/FieldServices.h"
#include "party/PartyServices.h"

namespace {

// The map's stat bonus (GROUP2_STAT_BONUS) adds 200 to both attack stats of every enemy made. The
// next constant adds 100 to both defences.
constexpr int kStatBonusAttack = 200;
constexpr int kStatBonusDefence = 100;
// Only the first enemy of this AI type in a group draws the group's shared two-bit value.
constexpr int kSharedDrawAiType = 22;
// This kind gets its own phase rotation: a period of 960 frames when none is set yet, and a cycle
// of 3.
constexpr int kPhaseKind = 17;
constexpr std::uint16_t kPhaseKindPeriod = 960;
constexpr int kPhaseKindCycle = 3;
// In a fixed battle this kind keeps its drop even when its drop chance is 1.
constexpr int kAlwaysDropKind = 191;
// A bit of the map's flags word B that makes its encounter-table battles count as fixed.
constexpr std::uint32_t kMapTableBattlesFixed = 0x400;
// The two status effects the stat bonus lays on each enemy, each with flag 1.
constexpr int kStatBonusEffects[2] = {3, 4};

// Converts integer box edges to an EnemyBox of floats.
EnemyBox Box(int left, int top, int right, int bottom)
{
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom)};
}

} // namespace

// The record is not cleared first. Fields this method does not write keep what the slot held
// before, so the cooldown of any action or move without StartCooled is left as it was. Order
// matters here: KindDefs and the texture slot must be set before EnemyTexture and SetSeenBy read
// them. Width and Height must be set before SetEnemyPosition computes the centre.
bool CEnemyGroup::CreateEnemy(int slot, int kind, float x, float y, bool carriesDrop, bool clamp, int facing)
{
    if (slot < 0 || slot >= ENEMY_SLOTS || FindEnemyKind(0) == nullptr)
        return false;
    // FindEnemyKind(0) was checked above. The result for the checked id is dereferenced with no
    // further null test.
    kind = CheckedKindId(kind);
    const EnemyKind& k = *FindEnemyKind(kind);
    const EnemyKindDef& def = k.def;
    EnemyRecord& r = Records[slot];
    const bool bonus = (GroupBits2 & GROUP2_STAT_BONUS) != 0;

    // Kind, picture, stats.
    KindDefs[slot] = &def;
    // Null stands for a kind with no moves (or no actions on the next line), not an empty array.
    MoveDefs[slot] = k.moves.empty() ? nullptr : k.moves.data();
    ActionDefs[slot] = k.actions.empty() ? nullptr : k.actions.data();
    SetBits(r.KindWord, KIND_WORD_KIND, 10, static_cast<std::uint32_t>(kind));
    // A failed load returns -1. The 4-bit field cannot hold a negative value, so the failure is
    // stored as ENEMY_NO_TEXTURE instead.
    const int cacheSlot = LoadEnemyTexture(def.GraphicId);
    SetBits(r.FlagsA, FLAGS_A_TEXTURE_SLOT, 4,
            static_cast<std::uint32_t>(cacheSlot < 0 ? ENEMY_NO_TEXTURE : cacheSlot));
    // Multiplying a draw below 32768 by 3 and shifting by 15 gives 0, 1 or 2.
    SetBits(r.FlagsB, FLAGS_B_RANDOM_MEMBER, 2, static_cast<std::uint32_t>(GameRandom() * 3 >> 15));
    r.Alpha = 255;
    r.MaxHp = r.Hp = def.MaxHp;
    r.ExpValue = static_cast<std::uint16_t>(def.Exp);
    // This runs after the kind bits were written at SetBits, so only the drop bit changes.
    r.KindWord = carriesDrop ? r.KindWord | KIND_WORD_CARRIES_DROP : r.KindWord & ~KIND_WORD_CARRIES_DROP;
    // The bonus raises the record's stats only. SetSeenBy compares the definition's Defence, so
    // the bonus does not change which members see the enemy.
    r.Attack = def.Attack + (bonus ? kStatBonusAttack : 0);
    r.AttackB = def.AttackB + (bonus ? kStatBonusAttack : 0);
    r.Defence = def.Defence + (bonus ? kStatBonusDefence : 0);
    r.DefenceB = def.DefenceB + (bonus ? kStatBonusDefence : 0);

    // Size and the frame in the picture: a frame larger than a quarter of
    // the picture is halved; a picture four times as wide as high is one row.
    r.Width = r.Height = static_cast<float>(EnemySpriteSide(def.SizeClass));
    r.FrameWidth = r.Width;
    r.FrameHeight = r.Height;
    if (const CTexture* texture = EnemyTexture(slot)) {
        const float height = static_cast<float>(GetTextureHeight(*texture));
        const bool oneRow = height * 4.0f <= texture->width;
        r.FlagsE = oneRow ? r.FlagsE | FLAGS_E_ONE_ROW : r.FlagsE & ~FLAGS_E_ONE_ROW;
        if (r.FrameWidth > texture->width / 4.0f)
            r.FrameWidth /= 2.0f;
        if (r.FrameHeight > height / (oneRow ? 1.0f : 4.0f))
            r.FrameHeight /= 2.0f;
    }

    // Label, underlay, immunities, resistances, contact.
    r.LabelHeight = static_cast<float>(def.LabelHeight);
    // Size classes 1 and 3 use the alternate underlay.
    if (def.SizeClass == 1 || def.SizeClass == 3)
        r.FlagsF |= FLAGS_F_ALT_UNDERLAY;
    r.ImmunityMask = ImmunityMaskOf(def);
    r.ElementResist[0] = static_cast<std::uint8_t>(def.Resist0);
    r.ElementResist[1] = static_cast<std::uint8_t>(def.Resist1);
    r.ElementResist[2] = static_cast<std::uint8_t>(def.Resist2);
    r.ElementResist[3] = static_cast<std::uint8_t>(def.Resist3);
    // ContactOverride cancels NoContact.
    if (def.NoContact && !def.ContactOverride)
        r.FlagsE |= FLAGS_E_NO_CONTACT;

    // Boxes and the cooldowns the battle starts with.
    r.BodyBox = Box(def.BodyLeft, def.BodyTop, def.BodyRight, def.BodyBottom);
    r.HitBox = Box(def.HitLeft, def.HitTop, def.HitRight, def.HitBottom);
    // The outer box reaches 3 px beyond the contact box on the left, top and right, but only 1 px
    // below it. The inner box is 1 px inside on every side. Example: contact 10,20,40,50 gives
    // outer 7,17,43,51 and inner 11,21,39,49.
    r.OuterBox = Box(def.ContactLeft - 3, def.ContactTop - 3, def.ContactRight + 3, def.ContactBottom + 1);
    r.InnerBox = Box(def.ContactLeft + 1, def.ContactTop + 1, def.ContactRight - 1, def.ContactBottom - 1);
    // This stops at whichever is smaller, the kind's list or the record's array. StretchDelay
    // reads the Status the record holds at this moment.
    for (std::size_t i = 0; i < k.actions.size() && i < ENEMY_MAX_ACTIONS; ++i)
        if (k.actions[i].StartCooled)
            r.ActionCooldown[i] = static_cast<std::uint16_t>(StretchDelay(slot, k.actions[i].Cooldown));
    for (std::size_t i = 0; i < k.moves.size() && i < ENEMY_MAX_MOVES; ++i)
        if (k.moves[i].StartCooled)
            r.MoveCooldown[i] = static_cast<std::uint16_t>(StretchDelay(slot, k.moves[i].Cooldown));
    // The group-wide first delays are stretched too. A delay of 100 becomes 150 while the enemy is
    // slowed.
    r.ActionCooldownAll = StretchDelay(slot, def.FirstActionDelay);
    r.MoveCooldownAll = StretchDelay(slot, def.FirstMoveDelay);
    ClearMoveUses(slot);

    // The dropped item's fall and the name's width.
    r.DropFallLimit = std::max(0.0f, r.LabelHeight - r.Height / 2.0f - 6.0f);
    r.NameWidth = GetBattleLabelWidth(def.Name, def.NameLength);

    // Place and facing.
    SetEnemyPosition(slot, x, y);
    if (clamp)
        ClampEnemyToField(slot, 3);
    // Previous and current position start equal, so no value is left over from the slot's earlier
    // enemy.
    r.PrevX = r.PosX;
    r.PrevY = r.PosY;
    SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));

    // Whom it prefers to aim at.
    if (def.ShuffleTargets) {
        // The shift by 14 adds 1 or 2 to first, so second always differs from first. Since 0+1+2 =
        // 3, the expression 3-first-second gives the third index. Example: first 2 and a shift of
        // 1 give second (2+1+1)%3 = 1, so the order is [0]=0, [1]=1, [2]=2.
        const int first = GameRandom() * 3 >> 15;
        const int second = (first + 1 + (GameRandom() >> 14)) % 3;
        r.TargetOrder[first] = 2;
        r.TargetOrder[second] = 1;
        r.TargetOrder[3 - first - second] = 0;
    } else {
        r.TargetOrder[0] = 2;
        r.TargetOrder[1] = 1;
        r.TargetOrder[2] = 0;
    }

    // The first enemy of the shared AI draws the group's value.
    if (def.AiType == kSharedDrawAiType && !(GroupBits2 & GROUP2_SHARED_AI_TAKEN)) {
        GroupBits2 |= GROUP2_SHARED_AI_TAKEN;
        SetBits(GroupBits2, 16, 2, static_cast<std::uint32_t>(GameRandom() * 3 >> 15));
    }

    // The kind's own set-ups.
    if (def.PhaseRotation) {
        // The group counter advances 0-7 with each phase-rotating enemy made, so successive ones
        // start at successive indexes. For kPhaseKind the index wraps by 3: the fourth such enemy
        // reads 3 and stores 0.
        int index = static_cast<int>(GetBits(GroupBits, GROUP_PHASE_INDEX, 3));
        SetBits(GroupBits, GROUP_PHASE_INDEX, 3, static_cast<std::uint32_t>((index + 1) % 8));
        int length = PhaseCycleLength(kind);
        if (kind == kPhaseKind) {
            if (PhasePeriod == 0)
                PhasePeriod = kPhaseKindPeriod;
            length = kPhaseKindCycle;
            index %= kPhaseKindCycle;
        }
        SetBits(r.FlagsD, FLAGS_D_PHASE_INDEX, 3, static_cast<std::uint32_t>(index));
        SetBits(r.FlagsD, FLAGS_D_PHASE_LENGTH, 3, static_cast<std::uint32_t>(length));
    }
    // Kinds without a periodic special start with KindTimer at 0.
    if (def.PeriodicSpecial)
        InitEnemySpecialPeriod(*this, slot);
    else
        r.KindTimer = 0;
    if (def.CreationHook)
        InitEnemyKindSpecial(*this, slot);
    // This needs KindDefs[slot], which was set at the top of this method.
    SetSeenBy(slot);

    // The map's stat bonus also lays two status effects on it.
    if (bonus)
        for (int effect : kStatBonusEffects)
            ApplyHitStatusEffects(r.Status, EFFECT_SIDE_ENEMY, slot, effect, 1);

    // The first frame of its sprite.
    UpdateSpriteFrame(slot);
    RegisterKindDrawing(*this, slot);
    return true;
}

// Zeroes the whole MoveUses array of the slot.
void CEnemyGroup::ClearMoveUses(int slot)
{
    std::memset(Records[slot].MoveUses, 0, sizeof Records[slot].MoveUses);
}

// Which members may aim at the enemy: all with the kind's flag; in the
// fixed-damage mode the kind's own bytes; otherwise the members whose
// attack (members 0 and 1) or magic attack (member 2) beats its defence.
void CEnemyGroup::SetSeenBy(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyKindDef& def = *KindDefs[slot];
    if (def.AllSeen) {
        r.SeenBy[0] = r.SeenBy[1] = r.SeenBy[2] = 1;
    } else if (TheBattleTouch->FixedDamageMode()) {
        r.SeenBy[0] = def.TestSeenBy0 != 0;
        r.SeenBy[1] = def.TestSeenBy1 != 0;
        r.SeenBy[2] = def.TestSeenBy2 != 0;
    } else {
        // The comparison is strict. A defence of 50 against an attack of 50 is not seen. Member 2
        // compares its magic attack (column 1) against DefenceB.
        r.SeenBy[0] = def.Defence < TheCharacter->statsA[0][0];
        r.SeenBy[1] = def.Defence < TheCharacter->statsA[1][0];
        r.SeenBy[2] = def.DefenceB < TheCharacter->statsA[2][1];
    }
}

void CEnemyGroup::SetupFixedBattleEnemy(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyKindDef& def = *KindDefs[slot];
    // The value is cast to unsigned before the clamp. A FixedHp of 0 gives 1, and a negative one,
    // read as a huge unsigned value, gives ENEMY_MAX_HP.
    r.MaxHp = r.Hp = static_cast<std::int32_t>(std::clamp<std::uint32_t>(static_cast<std::uint32_t>(def.FixedHp), 1u,
                                                                         static_cast<std::uint32_t>(ENEMY_MAX_HP)));
    // These are the same test bytes SetSeenBy reads in the fixed-damage mode, now used as
    // per-member fixed damage.
    r.FixedDamage[0] = static_cast<std::int16_t>(def.TestSeenBy0);
    r.FixedDamage[1] = static_cast<std::int16_t>(def.TestSeenBy1);
    r.FixedDamage[2] = static_cast<std::int16_t>(def.TestSeenBy2);
    // This is true only for an encounter-table battle on a map whose flags word B has
    // kMapTableBattlesFixed set.
    const bool mapTableFixed =
        (GroupBits & GROUP_ENCOUNTER_TABLE) && CurrentMap != nullptr &&
        (RecordWord(BattleRecordBytes(CurrentMap + mapblob::kFlagsBOffset, 4), 0) & kMapTableBattlesFixed) != 0;
    // Formation battles and map-fixed battles give no experience. Their drop is taken away when
    // the drop chance is 1, except for kAlwaysDropKind.
    if ((GroupBits & GROUP_FROM_FORMATION) || mapTableFixed) {
        r.ExpValue = 0;
        const int kind = static_cast<int>(GetBits(r.KindWord, KIND_WORD_KIND, 10));
        if (def.DropChance == 1 && kind != kAlwaysDropKind)
            r.KindWord &= ~KIND_WORD_CARRIES_DROP;
    }
    // Seen-by is worked out again now that the fixed values are in place.
    SetSeenBy(slot);
}
