/*
 * Reads the enemy-kind entry into ENEMY_KIND_TOTAL kinds. For each kind, the kind record is
 * unpacked by the field table, its name is copied from its UTF-16 units and its fields are
 * checked; then its movements and actions are unpacked and checked one by one. The first record
 * that fails fills the shared EnemyDefFault through Checker and stops the parse with false, and
 * EnemyDefFault::Line turns that fault into one readable line. The bytes are consumed strictly in
 * stored order, and any bytes left after the last kind are refused as well.
 */
#include "core/EnemyDefParser.h"

#include <cmath>
#include <cstdio>

#include "core/GameDataTables.h"
#include "core/TableCheck.h"
#include "core/EnemyDefFields.h"

namespace {

constexpr int kGraphicLimit = 182;

// Binds the fault to the kind being read. Refuse fills every fault field and returns false, so
// each check ends with `return c.Refuse(...)` and only the first failure is kept.
struct Checker {
    EnemyDefFault& fault;
    int kind;

    bool Refuse(const char* record, int index, const char* field, std::string why)
    {
        fault.kind = kind;
        fault.record = record;
        fault.index = index;
        fault.field = field;
        fault.why = std::move(why);
        return false;
    }
};

// The row count of the table a drop's category points into: 0 items, 1-3 weapons, 4-6 armour,
// anything higher accessories. The stored category has 3 bits, so 7 is its highest value.
int DropRowCount(int category)
{
    if (category == 0)
        return ITEM_ROW_COUNT;
    if (category <= 3)
        return WEAPON_ROW_COUNT;
    if (category <= 6)
        return ARMOR_ROW_COUNT;
    return ACCESSORY_ROW_COUNT;
}

bool CheckKind(Checker& c, const EnemyKindDef& k)
{
    // MaxHp is an unsigned 32-bit field, so a stored value above INT32_MAX arrives negative;
    // printing it as unsigned shows the stored number, e.g. 4294967295 rather than -1.
    if (k.MaxHp < 1 || k.MaxHp > ENEMY_MAX_HP)
        return c.Refuse("kind", 0, "MaxHp",
                        std::to_string(static_cast<std::uint32_t>(k.MaxHp)) + " is outside 1-" +
                            std::to_string(ENEMY_MAX_HP));
    // NameLength has 4 bits (up to 15), but the name holds only 11 units.
    if (k.NameLength > ENEMY_NAME_UNITS)
        return c.Refuse("kind", 0, "NameLength", OutsideRangeText(k.NameLength, 0, ENEMY_NAME_UNITS));
    if (k.MoveCount > ENEMY_MAX_MOVES)
        return c.Refuse("kind", 0, "MoveCount", OutsideRangeText(k.MoveCount, 0, ENEMY_MAX_MOVES));
    if (k.ActionCount > ENEMY_MAX_ACTIONS)
        return c.Refuse("kind", 0, "ActionCount", OutsideRangeText(k.ActionCount, 0, ENEMY_MAX_ACTIONS));
    if (k.AiType > ENEMY_AI_TYPE_LIMIT)
        return c.Refuse("kind", 0, "AiType", OutsideRangeText(k.AiType, 0, ENEMY_AI_TYPE_LIMIT));
    if (k.GraphicId > kGraphicLimit)
        return c.Refuse("kind", 0, "GraphicId", OutsideRangeText(k.GraphicId, 0, kGraphicLimit));
    // The drop id (9 bits, up to 511) must name an existing row of its category's table, e.g.
    // category 5 is checked against ARMOR_ROW_COUNT.
    if (k.DropItemId >= DropRowCount(k.DropItemCategory))
        return c.Refuse("kind", 0, "DropItemId",
                        "row " + std::to_string(k.DropItemId) + " of category " + std::to_string(k.DropItemCategory) +
                            " does not exist");
    return true;
}

// A speed or distance the battle turns into whole pixels must be a number:
// NaN or an infinity ends in a conversion with no defined result.
template <class Def, std::size_t N>
bool CheckFiniteFields(Checker& c, const char* record, int index, const Def& def, const DefField<Def> (&fields)[N])
{
    for (const DefField<Def>& f : fields) {
        // Integer fields are skipped, since only floats can hold NaN or infinity.
        if (f.form != FieldForm::Float || std::isfinite(def.*f.real))
            continue;
        char value[16];
        // snprintf cuts the text to fit the 16 bytes, which hold nan, inf or -inf in full.
        std::snprintf(value, sizeof value, "%g", static_cast<double>(def.*f.real));
        return c.Refuse(record, index, f.name, std::string(value) + " is not a finite number");
    }
    return true;
}

bool CheckMove(Checker& c, const EnemyKindDef& k, int index, const EnemyMoveDef& m)
{
    if (!CheckFiniteFields(c, "move", index, m, kMoveFields))
        return false;
    // Fallbacks and successors are indices into this kind's own lists; with a MoveCount of 0,
    // every value is refused.
    if (m.FallbackMove >= k.MoveCount)
        return c.Refuse("move", index, "FallbackMove", OutsideRangeText(m.FallbackMove, 0, k.MoveCount - 1));
    if (m.NextMove >= k.MoveCount)
        return c.Refuse("move", index, "NextMove", OutsideRangeText(m.NextMove, 0, k.MoveCount - 1));
    return true;
}

bool CheckAction(Checker& c, const EnemyKindDef& k, int index, const EnemyActionDef& a)
{
    if (!CheckFiniteFields(c, "action", index, a, kActionFields))
        return false;
    if (a.FallbackAction >= k.ActionCount)
        return c.Refuse("action", index, "FallbackAction", OutsideRangeText(a.FallbackAction, 0, k.ActionCount - 1));
    if (a.NextAction >= k.ActionCount)
        return c.Refuse("action", index, "NextAction", OutsideRangeText(a.NextAction, 0, k.ActionCount - 1));
    if (a.GaugeMember > ENEMY_STOCK_LIMIT)
        return c.Refuse("action", index, "GaugeMember", OutsideRangeText(a.GaugeMember, 0, ENEMY_STOCK_LIMIT));
    // Shot actions divide by ShotSlots, so zero is refused when the entry is loaded.
    if (IsShotActionType(a.ActionType) && a.ShotSlots == 0)
        return c.Refuse("action", index, "ShotSlots", "0 on a shot action");
    if (a.ActionType == ENEMY_ACTION_SUMMON && a.ActionCount16 >= ENEMY_KIND_TOTAL)
        return c.Refuse("action", index, "ActionCount16", "summons kind " + OutsideRangeText(a.ActionCount16, 0, 193));
    // The stock drain reads its stock index from Param's low three bits (0-7, of which 0-5 pass)
    // and needs a nonzero period in ActionCount16.
    if (a.ActionType == ENEMY_ACTION_STOCK_DRAIN) {
        if ((a.Param & 7) > ENEMY_STOCK_LIMIT)
            return c.Refuse("action", index, "Param", "stock " + OutsideRangeText(a.Param & 7, 0, ENEMY_STOCK_LIMIT));
        if (a.ActionCount16 == 0)
            return c.Refuse("action", index, "ActionCount16", "a drain period of 0");
    }
    return true;
}

} // namespace

// Example: kind 3 failing its kind record gives "enemy kind 3, kind record, MaxHp: 0 is outside
// 1-9999999"; a movement fault shows the movement's index instead, as "enemy kind 3, move 2,
// NextMove: ...".
std::string EnemyDefFault::Line() const
{
    std::string line = "enemy kind " + std::to_string(kind) + ", " + record;
    line += std::string(record) == "kind" ? std::string(" record") : " " + std::to_string(index);
    return line + ", " + field + ": " + why;
}

bool ParseEnemyKinds(const std::uint8_t* bytes, std::size_t size, std::vector<EnemyKind>& kinds, EnemyDefFault& fault)
{
    // Every slot starts from an empty kind, so after a failure the kinds not yet reached stay
    // default.
    kinds.assign(ENEMY_KIND_TOTAL, EnemyKind{});
    std::size_t at = 0;
    for (int n = 0; n < ENEMY_KIND_TOTAL; ++n) {
        Checker c{fault, n};
        EnemyKind& kind = kinds[n];
        // `at` never passes `size`, because it moves only after a check like this one, so the
        // unsigned subtraction cannot wrap.
        if (size - at < ENEMY_KIND_RECORD_SIZE)
            return c.Refuse("kind", 0, "record", "the entry ends inside it");
        UnpackRecord(bytes + at, kKindFields, kind.def);
        for (int i = 0; i < ENEMY_NAME_UNITS; ++i) {
            // Units are little-endian; units at or past NameLength become zero, so a name shorter
            // than 11 units ends early.
            const std::uint8_t* unit = bytes + at + ENEMY_NAME_OFFSET + 2 * i;
            kind.def.Name[i] = i < kind.def.NameLength ? static_cast<char16_t>(unit[0] | unit[1] << 8) : u'\0';
        }
        // The counts are checked before they size anything: at most 8 movements and 16 actions, so
        // listBytes stays at or under 8*32 + 16*60 = 1216.
        if (!CheckKind(c, kind.def))
            return false;
        at += ENEMY_KIND_RECORD_SIZE;
        const std::size_t listBytes = static_cast<std::size_t>(ENEMY_MOVE_RECORD_SIZE) * kind.def.MoveCount +
                                      static_cast<std::size_t>(ENEMY_ACTION_RECORD_SIZE) * kind.def.ActionCount;
        // Both lists are measured against the remaining bytes before either is unpacked, so the
        // loops below never read past the end.
        if (size - at < listBytes)
            return c.Refuse("kind", 0, "MoveCount", "its movements and actions run past the entry's end");
        kind.moves.resize(kind.def.MoveCount);
        for (int i = 0; i < kind.def.MoveCount; ++i, at += ENEMY_MOVE_RECORD_SIZE) {
            UnpackRecord(bytes + at, kMoveFields, kind.moves[i]);
            if (!CheckMove(c, kind.def, i, kind.moves[i]))
                return false;
        }
        kind.actions.resize(kind.def.ActionCount);
        for (int i = 0; i < kind.def.ActionCount; ++i, at += ENEMY_ACTION_RECORD_SIZE) {
            UnpackRecord(bytes + at, kActionFields, kind.actions[i]);
            if (!CheckAction(c, kind.def, i, kind.actions[i]))
                return false;
        }
    }
    // Trailing bytes are refused and charged to the last kind, e.g. 10 extra bytes gives "10 bytes
    // follow the last kind".
    if (at != size) {
        Checker c{fault, ENEMY_KIND_TOTAL - 1};
        return c.Refuse("kind", 0, "record", std::to_string(size - at) + " bytes follow the last kind");
    }
    return true;
}
