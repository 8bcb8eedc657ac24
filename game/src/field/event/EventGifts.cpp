// Gifts of items and money, party damage and the results of event battles.
#include "field/event/EventGifts.h"

#include "core/GameDataTables.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "field/event/EventRecord.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"
#include "platform/LittleEndian.h"

namespace er = eventrecord;

namespace {

constexpr int kMoneyModeUpToCap = 1;
constexpr int kDamageSound = 18;
constexpr int kBattleFlagsArg = 3;

// Gives where an item's name lies in the rows of its category's table. The UTF-16 name starts at
// nameOffset, and its length in units is a 4-bit field taken from the 32-bit word at
// lengthWordOffset after shifting by lengthShift.
struct NameSource {
    const unsigned char* row;
    int rowSize;
    int nameOffset;
    int lengthWordOffset;
    int lengthShift;
};

// ITEM_CATEGORY_ITEM has its own table. Categories below ITEM_CATEGORY_ARMOR index WeaponTable
// counting from ITEM_CATEGORY_WEAPON, armour indexes ArmorTable in the same way, and every
// category from ITEM_CATEGORY_ACCESSORY on uses the one accessory table.
NameSource NameSourceOf(int category)
{
    if (category == ITEM_CATEGORY_ITEM)
        return {ItemTable, ITEM_ROW_SIZE, 0, 52, 15};
    if (category < ITEM_CATEGORY_ARMOR)
        return {WeaponTable[category - ITEM_CATEGORY_WEAPON], WEAPON_ROW_SIZE, 0, 20, 14};
    if (category < ITEM_CATEGORY_ACCESSORY)
        return {ArmorTable[category - ITEM_CATEGORY_ARMOR], ARMOR_ROW_SIZE, 4, 32, 5};
    return {AccessoryTable, ACCESSORY_ROW_SIZE, 4, 32, 15};
}

} // namespace

bool IsEventItemValid(int category, int id)
{
    // For money the id is the amount, so any non-negative amount is valid. Other categories need
    // an id below that category's row count.
    if (category == ITEM_CATEGORY_MONEY)
        return id >= 0;
    return category >= 0 && category < ITEM_CATEGORY_COUNT && id >= 0 && id < CategoryRowCount[category];
}

int HeldEventItemCount(int category, int id)
{
    // Money is not counted as a held item, so it reports 0, as does an invalid pair.
    if (category == ITEM_CATEGORY_MONEY || !IsEventItemValid(category, id))
        return 0;
    return TheGameData->HeldCount(category, id);
}

std::u16string EventItemName(int category, int id)
{
    if (category == ITEM_CATEGORY_MONEY || !IsEventItemValid(category, id))
        return {};
    const NameSource source = NameSourceOf(category);
    if (source.row == nullptr)
        return {};
    const unsigned char* row = source.row + static_cast<std::size_t>(id) * source.rowSize;
    // The 4-bit field caps a name at 15 units, and room keeps the read inside the row. For
    // example, a 40-byte row whose name starts at 4 holds at most (40 - 4) / 2 = 18 units.
    int length = static_cast<int>((plat::LoadLe32(row + source.lengthWordOffset) >> source.lengthShift) & 15u);
    const int room = (source.rowSize - source.nameOffset) / 2;
    if (length > room)
        length = room;
    std::u16string name;
    for (int i = 0; i < length; ++i) {
        const unsigned char* unit = row + source.nameOffset + 2 * i;
        // Each unit is two bytes, low byte first.
        name += static_cast<char16_t>(unit[0] | unit[1] << 8);
    }
    return name;
}

bool CEvent::GiveEventItem(int category, int id, bool wantName, int moneyMode)
{
    if (!IsEventItemValid(category, id))
        return false;
    if (category == ITEM_CATEGORY_MONEY) {
        const std::int64_t money = TheCharacter->money;
        // In kMoneyModeUpToCap mode the gift is accepted whenever the purse is below
        // PARTY_MAX_MONEY. In other modes it is accepted only when the whole amount fits: with a
        // cap of 100 and 90 held, 20 is refused but 10 is given.
        const bool fits = moneyMode == kMoneyModeUpToCap ? money < PARTY_MAX_MONEY : money + id <= PARTY_MAX_MONEY;
        if (fits)
            SetMoney(id, false);
        return fits;
    }
    // The name is taken before the held-count test, so a refused gift can still be named in its
    // message.
    if (wantName)
        giftName = EventItemName(category, id);
    if (TheGameData->HeldCount(category, id) >= HELD_COUNT_CAP)
        return false;
    TheGameData->AddItem(category, id, 1);
    return true;
}

bool CEvent::EventDamageParty(int amount)
{
    ThePlaySE->PlaySoundEffect(kDamageSound);
    // When DamagePartyNonLethal reports true, the event carries on and false is returned.
    // Otherwise the map starts the game over and true tells the caller.
    if (DamagePartyNonLethal(amount))
        return false;
    TheMapCharacter->GameOverFromMap();
    return true;
}

// What the battle calls SetStepMode (escaped, lost): how the battle the
// event started ended.
void CEvent::SetEventBattleResult(bool a, bool b)
{
    // Only the battle command that started the battle takes its result.
    if (CurrentRecord == nullptr || Opcode != OP_BATTLE)
        return;
    // The result word is 3 whenever b is set, otherwise 2 when a is set, and 1 when neither is.
    Args[EVENT_ARG_BATTLE_RESULT] = b ? 3 : (a ? 2 : 1);
}

void CEvent::ClearBattleEventPicture()
{
    if (CurrentRecord == nullptr || Opcode != OP_BATTLE)
        return;
    // Bit 0 of the battle command's flag word asks for the record's picture to be cleared.
    if (Args[kBattleFlagsArg] & 1)
        er::Set(CurrentRecord, er::kPicture, 0);
}
