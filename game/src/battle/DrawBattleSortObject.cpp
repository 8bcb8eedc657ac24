/*
 * Builds and draws the battle scene in depth order. MakeBattleSortList gathers party members,
 * enemies still on the field, visible enemy shots and party shots into SortEntries. Each entry is
 * keyed by BattleDepthKey of its foot line, and an index array over the entries is sorted in
 * descending key order. It then rebuilds the unit list of members and every enemy slot the same
 * way. DrawBattleSortList walks SortOrder and dispatches each entry by kind, while
 * DrawBattleSortListUnits walks UnitOrder to draw overlays and labels. MemberInUnitOrder and
 * EnemySlotInUnitOrder expose the unit order, falling back to plain indices when it does not match
 * the present party or enemy group.
 */
#include "battle/DrawBattleSortObject.h"

#include <cstring>

#include "battle/BattleEffect.h"
#include "battle/BattleServices.h"
#include "core/Parts.h"
#include "core/SceneTrace.h"
#include "enemies/EnemyServices.h"
#include "party/PartyServices.h"

namespace {

// Each offset is added to an object's y to give the foot line its depth key comes from: members
// and party shots add 32, enemy shots 16.
constexpr float kMemberFootOffset = 32.0f;
constexpr float kPartyShotFootOffset = 32.0f;
constexpr float kEnemyShotFootOffset = 16.0f;

float MemberFootY(int member)
{
    return TheCharacter->members[member].y + kMemberFootOffset;
}

// The enemy's foot line: its top (or the drawn place of an escaping enemy)
// plus the bottom of its body box.
float EnemyFootY(const EnemyRecord& r)
{
    const float top = (r.FlagsA & FLAGS_A_ESCAPED) != 0 ? r.EscapeDrawY : r.PosY;
    return top + r.BodyBox.bottom;
}

// A beaten enemy leaves the list once its sparkles are gone and it has left
// the field (escaped) or finished its defeat without a drop still shown.
bool IsEnemyLeftOut(const EnemyRecord& r, int slot)
{
    if ((r.FlagsA & FLAGS_A_DEFEATED) == 0 || TheBattleEffect->HasEnemySparks(slot))
        return false;
    if ((r.FlagsA & FLAGS_A_ESCAPED) != 0)
        return (r.KindWord & KIND_WORD_GONE) != 0;
    // The bit that marks a drop released at defeat is also the one that
    // keeps the drop's picture shown.
    return (r.FlagsC & FLAGS_C_DEFEAT_DONE) != 0 && (r.KindWord & KIND_WORD_NEVER_REVIVED) == 0;
}

// The recursive merge of both lists: the left head is taken only when its
// key is strictly greater, so equal keys take the right half first.
template <typename Index, typename KeyOf>
void MergeSortDescending(Index* order, Index* scratch, int low, int high, const KeyOf& keyOf)
{
    // An empty list gives high = -1, so a count of 0 returns here without touching order.
    if (low >= high)
        return;
    const int mid = (low + high) / 2;
    MergeSortDescending(order, scratch, low, mid, keyOf);
    MergeSortDescending(order, scratch, mid + 1, high, keyOf);
    // Only [low, high] of scratch is used. The sorted halves are copied there and merged back into
    // order, so the sort moves indices and never the entries themselves.
    std::memcpy(scratch + low, order + low, sizeof(Index) * static_cast<std::size_t>(high - low + 1));
    int left = low;
    int right = mid + 1;
    int out = low;
    while (left <= mid && right <= high)
        order[out++] = keyOf(scratch[left]) > keyOf(scratch[right]) ? scratch[left++] : scratch[right++];
    while (left <= mid)
        order[out++] = scratch[left++];
    while (right <= high)
        order[out++] = scratch[right++];
}

} // namespace

void CDrawBattleSortObject::InitDrawBattleSortObject()
{
    // Zeroing the whole object leaves UnitCount at 0, so MemberInUnitOrder and
    // EnemySlotInUnitOrder answer with plain indices until a unit list is built.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

void CDrawBattleSortObject::ClearBattleSortList()
{
    // With both counts at 0 the draw passes do nothing and the unit-order lookups fall back to
    // plain indices.
    SortCount = 0;
    UnitCount = 0;
}

bool CDrawBattleSortObject::AddSortEntry(void* owner, float y, std::uint8_t kind, std::uint8_t index)
{
    SortEntries[SortCount] = {owner, BattleDepthKey(y), kind, index};
    // At most BATTLE_SORT_CAPACITY - 1 entries are kept. With capacity 4, the fourth add writes
    // slot 3, the count reaches 4 and is pulled back to 3, so that entry is not counted. Later
    // adds write slot 3 again, each returning false.
    if (++SortCount < BATTLE_SORT_CAPACITY)
        return true;
    SortCount = BATTLE_SORT_CAPACITY - 1;
    return false;
}

bool CDrawBattleSortObject::CollectEnemyShots()
{
    if (TheEnemyShotList == nullptr)
        return true;
    // Only shots not marked removed and with the Visible bit set are listed. A false return means
    // the list filled, and the walk stops at once.
    for (EnemyShotNode* node = TheEnemyShotList->ShotHead; node != nullptr; node = node->Next)
        if (!node->Removed && eshot::Visible::Get(node->BitsA) != 0 &&
            !AddSortEntry(node, node->Y + kEnemyShotFootOffset, SORT_ENEMY_SHOT, 0))
            return false;
    return true;
}

// Member 0's blow (class 0) is not listed: member 0 draws it with itself.
void CDrawBattleSortObject::CollectPartyShots()
{
    CCharaShot& shots = *TheCharaShot;
    for (CharaShotNode* node = shots.head; node != nullptr; node = node->next) {
        // Shots outside the view, or with an age below 1, are skipped.
        if (!ShotInView::IsSet(node->shotBits) || node->age < 1)
            continue;
        const std::uint32_t shotClass = node->Kind();
        // An attached shot is handed to the shot object rather than listed. When several qualify,
        // the last one walked is kept, and MakeBattleSortList clears both fields first so they
        // hold only this frame's shot.
        if (shotClass == SHOT_ATTACHED) {
            shots.attachedVisible = 1;
            shots.attachedShot = node;
            continue;
        }
        // Any class other than straight is listed as magic. A full list ends the walk.
        const std::uint8_t kind = shotClass == SHOT_STRAIGHT ? SORT_PARTY_SHOT_STRAIGHT : SORT_PARTY_SHOT_MAGIC;
        if (!AddSortEntry(node, node->y + kPartyShotFootOffset, kind, 0))
            return;
    }
}

void CDrawBattleSortObject::MakeBattleSortList()
{
    SceneTrace::Note("MakeBattleSortList");
    if (TheCharaShot != nullptr) {
        TheCharaShot->attachedVisible = 0;
        TheCharaShot->attachedShot = nullptr;
    }
    SortCount = 0;
    // Members and enemies are added without checking the result; a full list only stops the shot
    // walks.
    for (int m = 0; m < BATTLE_SORT_MEMBERS; ++m)
        AddSortEntry(nullptr, MemberFootY(m), SORT_MEMBER, static_cast<std::uint8_t>(m));
    const CEnemyGroup& group = *TheEnemyGroup;
    for (int slot = 0; slot < group.EnemyCount(); ++slot)
        if (!IsEnemyLeftOut(group.Records[slot], slot))
            AddSortEntry(nullptr, EnemyFootY(group.Records[slot]), SORT_ENEMY, static_cast<std::uint8_t>(slot));
    // A list full of enemy shots has no room for party shots; the unit list
    // is still rebuilt, so the overlays follow this frame's places.
    if (CollectEnemyShots() && TheCharaShot != nullptr)
        CollectPartyShots();
    SortBattleSortList();
    MakeUnitList();
}

void CDrawBattleSortObject::SortBattleSortList()
{
    // The clamp repeats AddSortEntry's limit, so SortOrder never indexes past the stored entries.
    if (SortCount >= BATTLE_SORT_CAPACITY)
        SortCount = BATTLE_SORT_CAPACITY - 1;
    for (int i = 0; i < SortCount; ++i)
        SortOrder[i] = static_cast<std::uint16_t>(i);
    MergeSortDescending(SortOrder, SortScratch, 0, SortCount - 1,
                        [this](std::uint16_t i) { return SortEntries[i].key; });
}

void CDrawBattleSortObject::MakeUnitList()
{
    const CEnemyGroup& group = *TheEnemyGroup;
    const int enemies = group.EnemyCount();
    // Unlike the sort list, every enemy slot becomes a unit, left-out ones included, with isMember
    // 1 for members and 0 for enemies. UnitCount is therefore members plus the group's enemy
    // count, which EnemySlotInUnitOrder checks.
    for (int m = 0; m < BATTLE_SORT_MEMBERS; ++m)
        UnitEntries[m] = {BattleDepthKey(MemberFootY(m)), 1, static_cast<std::uint8_t>(m)};
    for (int slot = 0; slot < enemies; ++slot)
        UnitEntries[BATTLE_SORT_MEMBERS + slot] = {BattleDepthKey(EnemyFootY(group.Records[slot])), 0,
                                                   static_cast<std::uint8_t>(slot)};
    UnitCount = static_cast<std::uint8_t>(BATTLE_SORT_MEMBERS + enemies);
    SortBattleUnitList();
    int members = 0;
    int others = 0;
    // Splitting the sorted units keeps depth order within each side. MemberOrder[0] is the member
    // with the greatest key, and EnemyOrder[0] is the enemy slot with the greatest key.
    for (int i = 0; i < UnitCount; ++i) {
        const BattleUnitEntry& unit = UnitEntries[UnitOrder[i]];
        if (unit.isMember != 0)
            MemberOrder[members++] = unit.index;
        else
            EnemyOrder[others++] = unit.index;
    }
}

void CDrawBattleSortObject::SortBattleUnitList()
{
    for (int i = 0; i < UnitCount; ++i)
        UnitOrder[i] = static_cast<std::uint8_t>(i);
    MergeSortDescending(UnitOrder, UnitScratch, 0, UnitCount - 1,
                        [this](std::uint8_t i) { return UnitEntries[i].key; });
}

void CDrawBattleSortObject::DrawBattleSortList()
{
    SceneTrace::Note("DrawBattleSortList");
    // Entries come in descending key order, and each draw call is given the entry's key as well.
    for (int i = 0; i < SortCount; ++i) {
        const BattleSortEntry& entry = SortEntries[SortOrder[i]];
        switch (entry.kind) {
        case SORT_MEMBER:
            DrawPartyBattle(entry.index, entry.key);
            break;
        case SORT_PARTY_SHOT_STRAIGHT:
        case SORT_PARTY_SHOT_MAGIC:
            TheCharaShot->DrawCharaShot(static_cast<CharaShotNode*>(entry.owner), entry.key);
            break;
        case SORT_ENEMY:
            TheEnemyGroup->DrawEnemyObject(entry.index, entry.key);
            break;
        case SORT_ENEMY_SHOT:
            TheEnemyShotList->DrawEnemyShotSprite(static_cast<EnemyShotNode*>(entry.owner), entry.key);
            break;
        default:
            break;
        }
    }
}

// Every status overlay first, then every effect label, each pass back to front.
void CDrawBattleSortObject::DrawBattleSortListUnits()
{
    SceneTrace::Note("DrawBattleSortListUnits");
    const CCharacter& party = *TheCharacter;
    const CEnemyGroup& group = *TheEnemyGroup;
    for (int i = 0; i < UnitCount; ++i) {
        const BattleUnitEntry& unit = UnitEntries[UnitOrder[i]];
        if (unit.isMember != 0) {
            if (party.members[unit.index].effectBits != 0)
                DrawPartyBattleOverlay(unit.index);
            // In this pass, member index 2 also draws DrawMemberBattleSprite when PartyFlag30 is
            // set, even with no effect bits.
            if (unit.index == 2 && party.PartyFlag30())
                DrawMemberBattleSprite();
        } else if (group.Records[unit.index].Status.effectBits != 0) {
            DrawEnemyStatusIcon(unit.index);
        }
    }
    // The label pass skips any unit whose MarkCount field of effectState is 0.
    for (int i = 0; i < UnitCount; ++i) {
        const BattleUnitEntry& unit = UnitEntries[UnitOrder[i]];
        const std::uint32_t marks = unit.isMember != 0 ? MarkCount::Get(party.members[unit.index].effectState)
                                                       : MarkCount::Get(group.Records[unit.index].Status.effectState);
        if (marks == 0)
            continue;
        if (unit.isMember != 0)
            DrawMemberEffects(unit.index);
        else
            DrawEnemyEffects(unit.index);
    }
}

int MemberInUnitOrder(int i)
{
    const CDrawBattleSortObject* list = TheDrawBattleSortObject;
    // Before a unit list exists (UnitCount 0 after init or clear), the member index is returned
    // unchanged.
    if (list == nullptr || list->UnitCount < BATTLE_SORT_MEMBERS)
        return i;
    return list->MemberOrder[i];
}

int EnemySlotInUnitOrder(int i)
{
    const CDrawBattleSortObject* list = TheDrawBattleSortObject;
    // If the enemy count changed since the last MakeUnitList, the stored EnemyOrder no longer
    // matches and i is returned unchanged.
    if (list == nullptr || TheEnemyGroup == nullptr ||
        list->UnitCount != BATTLE_SORT_MEMBERS + TheEnemyGroup->EnemyCount())
        return i;
    return list->EnemyOrder[i];
}
