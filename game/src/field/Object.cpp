// The two lists of the part, one frame of every symbol, and the symbols'
// contacts: the player's touch, a pushed block crushing them, and what a
// battle leaves of the symbol that started it.
#include "field/Object.h"

#include "core/Parts.h"
#include "core/Random.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "media/PlaySE.h"

namespace {
constexpr int kCrushSound = 17;
// Frames per animation step; frame cycles through 0 to 3, so a full cycle takes 48 frames.
constexpr int kAnimationFrames = 12;

// Two spans [a0, a1] and [b0, b1] overlap or meet.
bool SpansTouch(float a0, float a1, float b0, float b1)
{
    // Ends are inclusive, so spans that only meet count as touching.
    return a0 <= b1 && b0 <= a1;
}

// A symbol's coordinate moved by the map's extent to the side of `near`.
float ToSideOf(float value, float near, float extent)
{
    // With an extent of 640, near = 10 and value = 630, the gap of 620 is over half, so the result
    // is -10.
    if (!TheMap->IsLoopingMap())
        return value;
    if (value - near > extent / 2.0f)
        return value - extent;
    if (near - value > extent / 2.0f)
        return value + extent;
    return value;
}

} // namespace

CObject::~CObject()
{
    ClearMapObjects();
}

void CObject::InitObject()
{
    // Both lists are freed first, then the generator and point-order state is zeroed.
    ClearMapObjects();
    placeSeed = generatorState = 0;
    nextInOrder = orderLength = 0;
    markedPercent = symbolMode = 0;
    shufflePending = true;
}

void CObject::ReleaseObject()
{
    ClearMapObjects();
}

void CObject::ClearMapObjects()
{
    while (symbolList != nullptr) {
        MapSymbolRecord* next = symbolList->next;
        delete symbolList;
        symbolList = next;
    }
    while (objectList != nullptr) {
        MapObjectRecord* next = objectList->next;
        delete objectList;
        objectList = next;
    }
    // encounteredSymbol points into the freed list, so it must be cleared too.
    symbolTail = nullptr;
    objectTail = nullptr;
    encounteredSymbol = nullptr;
    symbolCount = 0;
}

void CObject::RemoveSymbol(MapSymbolRecord* symbol)
{
    (symbol->prev != nullptr ? symbol->prev->next : symbolList) = symbol->next;
    (symbol->next != nullptr ? symbol->next->prev : symbolTail) = symbol->prev;
    // Clearing this keeps RemoveEncounteredSymbol and SetSymbolCooldown from touching freed
    // memory.
    if (encounteredSymbol == symbol)
        encounteredSymbol = nullptr;
    delete symbol;
    --symbolCount;
}

void CObject::UpdateMapObjects()
{
    for (MapSymbolRecord* symbol = symbolList; symbol != nullptr; symbol = symbol->next)
        UpdateSymbol(*symbol);
    // UpdateObject may delete the record, so next is read first.
    for (MapObjectRecord* object = objectList; object != nullptr;) {
        MapObjectRecord* next = object->next;
        UpdateObject(object);
        object = next;
    }
}

void CObject::UpdateSymbol(MapSymbolRecord& s)
{
    // The timer counts down, and DecideSymbol runs on every frame it stands at zero.
    const auto timerStep = [this, &s] {
        if (s.decisionTimer > 0)
            --s.decisionTimer;
        if (s.decisionTimer == 0)
            DecideSymbol(s, false);
    };
    // A symbol about to rest slows to a stop.
    const auto slowDown = [&s] {
        // For example, a decisionTimer of 32 with restNext set gives a factor of 0.5.
        return s.restNext && s.decisionTimer < 64 ? static_cast<float>(s.decisionTimer) / 64.0f : 1.0f;
    };
    // A held symbol does nothing but count down, and the frame its hold ends it clears appearing.
    if (s.counter > 0) {
        if (--s.counter == 0)
            s.appearing = 0;
    } else if (s.reactionType == 0 || !ReactToPlayer(s)) {
        switch (s.pattern) {
        case 1:
            timerStep();
            if (!s.resting)
                ChaseStep(s, slowDown(), false);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            timerStep();
            MoveSymbolByVelocity(s, slowDown(), true);
            break;
        case 6:
            timerStep();
            if (!s.resting)
                CircleStep(s);
            break;
        // These patterns only decide at zero; they do not count the timer down here.
        case 8:
        case 12:
        case 13:
            if (s.decisionTimer == 0)
                DecideSymbol(s, false);
            MoveSymbolByVelocity(s, 1.0f, true);
            break;
        case 9:
        case 10:
            SentryStep(s);
            break;
        default:
            break;
        }
    }
    if (++s.animCounter >= kAnimationFrames) {
        s.animCounter = 0;
        s.frame = static_cast<std::uint8_t>((s.frame + 1) & 3);
    }
}

MapSymbolRecord* CObject::FindTouchedSymbol()
{
    const float px = TheMapCharacter->mapX;
    const float py = TheMapCharacter->mapY;
    for (MapSymbolRecord* s = symbolList; s != nullptr; s = s->next) {
        // Held symbols, whether appearing or on cooldown, can't be touched.
        if (s->counter > 0)
            continue;
        const float sx = ToSideOf(s->x, px, TheMap->mapExtentX);
        const float sy = ToSideOf(s->y, py, TheMap->mapExtentY);
        if (!SpansTouch(px + 9.0f, px + 24.0f, sx + 4.0f, sx + 28.0f) ||
            !SpansTouch(py + 8.0f, py + 23.0f, sy + 4.0f, sy + 28.0f))
            continue;
        // The first symbol in list order whose box overlaps the player's box wins.
        encounteredSymbol = s;
        if (!s->met) {
            // Drawn once, so meeting it again after an escape forms the same battle.
            s->met = 1;
            const auto r0 = static_cast<std::uint32_t>(GameRandom());
            const auto r1 = static_cast<std::uint32_t>(GameRandom());
            const auto r2 = static_cast<std::uint32_t>(GameRandom());
            // r1 is shifted up by 15 bits and r2's quotient by 8192 up by 30 bits; any overflow
            // wraps modulo 2^32.
            s->battleSeed = r0 + r1 * 32768u + (r2 / 8192u) * (1u << 30);
        }
        return s;
    }
    return nullptr;
}

void CObject::CheckSymbolContact()
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    TheEvent->GetPushVector(offsetX, offsetY);
    const float bx = TheMapCharacter->mapX + offsetX;
    const float by = TheMapCharacter->mapY + offsetY;
    // RemoveSymbol deletes the record, so next is read first. Each symbol inside the block's cell
    // is crushed, with one sound per symbol.
    for (MapSymbolRecord* s = symbolList; s != nullptr;) {
        MapSymbolRecord* next = s->next;
        const float sx = ToSideOf(s->x, bx, TheMap->mapExtentX);
        const float sy = ToSideOf(s->y, by, TheMap->mapExtentY);
        if (SpansTouch(bx, bx + CMap::kCellSize, sx + 2.0f, sx + 30.0f) &&
            SpansTouch(by, by + CMap::kCellSize, sy + 2.0f, sy + 30.0f)) {
            ThePlaySE->PlaySoundEffect(kCrushSound);
            RemoveSymbol(s);
        }
        s = next;
    }
}

void CObject::RemoveEncounteredSymbol()
{
    if (encounteredSymbol != nullptr)
        RemoveSymbol(encounteredSymbol);
    encounteredSymbol = nullptr;
}

void CObject::SetSymbolCooldown(int defeatedMask)
{
    // The mask bits add to any already set. The 200-frame hold makes FindTouchedSymbol skip the
    // symbol, and the encounter link is dropped whether or not a symbol was held.
    if (encounteredSymbol != nullptr) {
        encounteredSymbol->defeatedMask = static_cast<std::uint8_t>(encounteredSymbol->defeatedMask | defeatedMask);
        encounteredSymbol->counter = kCooldownFrames;
        encounteredSymbol->appearing = 0;
        encounteredSymbol->reactionTimer = 0;
    }
    encounteredSymbol = nullptr;
}

bool CObject::IsSymbolAtCell(int x, int y) const
{
    const auto cx = static_cast<float>(x * CMap::kCellSize);
    const auto cy = static_cast<float>(y * CMap::kCellSize);
    for (const MapSymbolRecord* s = symbolList; s != nullptr; s = s->next)
        if (s->x == cx && s->y == cy)
            return true;
    return false;
}
