// The enemy shot list: making, removing and clearing nodes, and what the
// enemy code and the battle contacts ask of it.
#include <algorithm>
#include <new>

#include "core/PackCatalogue.h"
#include "core/Random.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/ZephGlobals.h"
#include "enemies/ChildShots.h"
#include "enemies/EnemyRecord.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemyShotMotion.h"
#include "party/PartyServices.h"

namespace {

// Whirl sprites use one 48 × 48 cell of their sheet. Non-magic shots all take the 16-pixel column
// that starts at x = 96.
constexpr float kWhirlCell = 48.0f;
constexpr float kOtherShotsColumn = 96.0f;
// Owner status effects that change a shot's power.

CTexture* LoadSheet(int entry, int errorLine)
{
    // When allocation fails, the error is reported and null is returned. Later code checks the
    // texture before computing UVs, so a null texture only skips them.
    auto* texture = new (std::nothrow) CTexture();
    if (texture == nullptr) {
        REPORT_ERROR(SOURCE_ENEMY_SHOT, errorLine, ERROR_NO_MEMORY);
        return nullptr;
    }
    texture->InitTexture();
    texture->LoadTexture(0, entry);
    return texture;
}

std::uint32_t Masked(int value, std::uint32_t width)
{
    // Keeps the low bits of the value. For example, Masked(70, 6) = 70 & 63 = 6, and a negative
    // attack keeps its two's-complement low bits.
    return static_cast<std::uint32_t>(value) & ((1u << width) - 1u);
}

// Life: lifeMin + 16, or a random point of [lifeMin, lifeMax) + 16.
std::int32_t DrawLife(std::int32_t lifeMin, std::int32_t lifeMax)
{
    // When the range is empty or inverted, lifeMin is used. Otherwise, for example, lifeMin 100,
    // lifeMax 200 and a roll of 16384 give 100 + 16384 × 100 / 32768 + 16 = 166.
    if (lifeMin >= lifeMax)
        return lifeMin + ENEMY_SHOT_ENDING_FRAMES;
    // The span is held in 64 bits, so the product with the roll cannot overflow 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(lifeMax) - lifeMin;
    return static_cast<std::int32_t>(lifeMin + GameRandom() * span / 32768 + ENEMY_SHOT_ENDING_FRAMES);
}

void PackSpec(EnemyShotNode& node, const EnemyShotSpec& s)
{
    using namespace eshot;
    Motion::Set(node.BitsA, Masked(s.motion, 6));
    Action::Set(node.BitsA, Masked(s.action, 6));
    AimKind::Set(node.BitsA, Masked(s.aimKind, 7));
    EdgeMode::Set(node.BitsA, Masked(s.edgeMode, 4));
    Element::Set(node.BitsA, Masked(s.element, 3));
    Hits::Set(node.BitsA, Masked(s.hits, 3));
    Knock::Set(node.BitsA, Masked(s.knock, 2));
    // A shot created with a negative start age begins hidden.
    Visible::Set(node.BitsA, s.startAge >= 0 ? 1u : 0u);
    Chance::Set(node.BitsB, Masked(s.chance, 7));
    ChildCount::Set(node.BitsB, Masked(s.childCount, 6));
    ChildRow::Set(node.BitsB, Masked(s.childRow, 6));
    TargetMode::Set(node.BitsB, Masked(s.targetMode, 4));
    OwnerSlot::Set(node.BitsB, Masked(s.ownerSlot, 3));
    Erasable::Set(node.BitsB, s.erasable ? 1u : 0u);
    Once::Set(node.BitsB, s.once ? 1u : 0u);
    // The attack is capped at 999999 before masking. That value fits within the 21-bit signed
    // range, whose largest value is 1048575.
    Attack::Set(node.BitsC, Masked(std::min(s.attack, ENEMY_SHOT_MAX_ATTACK), 21));
    Ailment::Set(node.BitsC, Masked(s.ailment, 6));
    Spread::Set(node.BitsC, Masked(s.spread, 2));
    AilmentRate::Set(node.BitsD, Masked(s.ailmentRate, 4));
    OrbitSlot::Set(node.BitsD, Masked(s.orbitSlot, 3));
    Magic::Set(node.BitsD, s.magic ? 1u : 0u);
}

void TakeOwnerStatus(EnemyShotNode& node, const EnemyRecord& owner)
{
    using namespace eshot;
    // The boost level is copied only when the owner has the attack-up effect. The three weak flags
    // are written every time, set or cleared.
    if (owner.Status.HasEffect(OWNER_ATTACK_UP)) {
        AttackUp::Set(node.BitsC, 1);
        eshot::AttackUpLevel::Set(node.BitsC, ::AttackUpLevel::Get(owner.Status.boostLevels));
    }
    Weak90::Set(node.BitsD, owner.Status.HasEffect(OWNER_WEAK_90) ? 1u : 0u);
    Weak85::Set(node.BitsD, owner.Status.HasEffect(OWNER_WEAK_85) ? 1u : 0u);
    Weak75::Set(node.BitsD, owner.Status.HasEffect(OWNER_WEAK_75) ? 1u : 0u);
}

bool MatchesOwnerTarget(const EnemyShotNode& node, int slot, int element, bool magic)
{
    using namespace eshot;
    // Removed nodes never match, and the magic flag must be equal. The element is compared only
    // when magic is asked for.
    if (node.Removed || static_cast<int>(OwnerSlot::Get(node.BitsB)) != slot || Magic::IsSet(node.BitsD) != magic)
        return false;
    return !magic || static_cast<int>(Element::Get(node.BitsA)) == element;
}

} // namespace

int EnemyShotNode::Attack() const
{
    // 21 bits, signed.
    const std::uint32_t raw = eshot::Attack::Get(BitsC);
    // Sign-extends from bit 20. For example, a raw value of 0x1FFFFB has bit 20 set, so it becomes
    // 2097147 - 2097152 = -5.
    return (raw & (1u << 20)) != 0 ? static_cast<int>(raw) - (1 << 21) : static_cast<int>(raw);
}

void CEnemyShotList::InitEnemyShot()
{
    // Clearing first frees any shots and whirls left from an earlier battle before the sheets are
    // loaded.
    ClearEnemyShots();
    ShotTexture = nullptr;
    SubShotTexture = nullptr;
    for (int i = 0; i < 4; ++i) {
        Quad[i] = TexturedVertex{};
        Quad[i].rhw = 1.0f;
        SubShotU[i] = SubShotV[i] = 0.0f;
    }
    Alpha = 255;
    ShotTexture = LoadSheet(PACK_ENEMY_SHOTS, LINE_ENEMY_SHOT_TEXTURE);
    SubShotTexture = LoadSheet(PACK_ENEMY_WHIRL, LINE_ENEMY_SHOT_WHIRL_TEXTURE);
    // The whirl UVs are computed only when the sheet loaded with a width. Otherwise they stay
    // zero.
    if (SubShotTexture != nullptr && SubShotTexture->width > 0.0f)
        SubShotTexture->RectToUV(0.0f, 0.0f, kWhirlCell, kWhirlCell, SubShotU, SubShotV);
}

void CEnemyShotList::ReleaseEnemyShot()
{
    ClearEnemyShots();
    delete SubShotTexture;
    SubShotTexture = nullptr;
    delete ShotTexture;
    ShotTexture = nullptr;
}

EnemyShotNode* CEnemyShotList::CreateEnemyShot(const EnemyShotSpec& spec)
{
    // Value-initialised, so the links are null, every bit field is zero and Removed is false.
    auto* node = new (std::nothrow) EnemyShotNode{};
    if (node == nullptr) {
        REPORT_ERROR(SOURCE_ENEMY_SHOT, LINE_ENEMY_SHOT_NODE, ERROR_NO_MEMORY);
        return nullptr;
    }
    node->X = spec.x;
    node->Y = spec.y;
    node->Speed = spec.speed;
    node->Angle = spec.angle;
    node->Turn = spec.turn;
    node->Accel = spec.accel;
    node->Power = spec.power;
    node->Period = spec.period;
    node->Index = spec.index;
    // A negative start age makes the shot wait before it begins, as Started reports.
    node->Age = spec.startAge;
    PackSpec(*node, spec);
    node->Life = DrawLife(spec.lifeMin, spec.lifeMax);
    // The owner's status effects are taken only when an owner is given.
    if (spec.owner != nullptr)
        TakeOwnerStatus(*node, *spec.owner);
    // Magic shots take their element's column, the others one column; the
    // erasable ones sit in the first row.
    const float left =
        spec.magic ? static_cast<float>(eshot::Element::Get(node->BitsA) * ENEMY_SHOT_SIZE) : kOtherShotsColumn;
    const float top = spec.erasable ? 0.0f : static_cast<float>(ENEMY_SHOT_SIZE);
    // For example, an erasable magic shot of element 2 takes the rectangle (32, 0)–(48, 16).
    if (ShotTexture != nullptr && ShotTexture->width > 0.0f)
        ShotTexture->RectToUV(left, top, left + ENEMY_SHOT_SIZE, top + ENEMY_SHOT_SIZE, node->U, node->V);
    // Appending at the tail keeps the list in creation order.
    node->Prev = ShotTail;
    if (ShotTail != nullptr)
        ShotTail->Next = node;
    else
        ShotHead = node;
    ShotTail = node;
    return node;
}

void CEnemyShotList::ClearEnemyShots()
{
    // Frees every node, marked ones included, and resets marked_. walkDepth_ is left untouched.
    for (EnemyShotNode* node = ShotHead; node != nullptr;) {
        EnemyShotNode* next = node->Next;
        delete node;
        node = next;
    }
    ShotHead = ShotTail = nullptr;
    marked_ = false;
    for (EnemySubShot* w = SubShotHead; w != nullptr;) {
        EnemySubShot* next = w->Next;
        delete w;
        w = next;
    }
    SubShotHead = SubShotTail = nullptr;
    SubShotDrawCount = 0;
}

void CEnemyShotList::RemoveEnemyShot(EnemyShotNode* node)
{
    // The Removed check turns a second removal of the same node during a walk into a no-op.
    if (node == nullptr || node->Removed)
        return;
    // Inside a walk the node stays linked, so any walker's next pointer remains valid. It is
    // hidden now and freed by FreeMarked.
    if (walkDepth_ > 0) {
        node->Removed = true;
        eshot::Visible::Clear(node->BitsA);
        marked_ = true;
        return;
    }
    (node->Prev != nullptr ? node->Prev->Next : ShotHead) = node->Next;
    (node->Next != nullptr ? node->Next->Prev : ShotTail) = node->Prev;
    delete node;
}

void CEnemyShotList::FreeMarked()
{
    // Nothing is freed while any walk is still open, or when no node was marked.
    if (!marked_ || walkDepth_ > 0)
        return;
    marked_ = false;
    for (EnemyShotNode* node = ShotHead; node != nullptr;) {
        EnemyShotNode* next = node->Next;
        if (node->Removed) {
            // Removed must be cleared first, because RemoveEnemyShot ignores nodes already marked.
            // With walkDepth_ at 0, the node is then unlinked and deleted, and next was saved
            // before that happened.
            node->Removed = false;
            RemoveEnemyShot(node);
        }
        node = next;
    }
}

EnemyShotNode* CEnemyShotList::NextLive(EnemyShotNode* node) const
{
    // Skips nodes marked for removal, so walks never visit them.
    while (node != nullptr && node->Removed)
        node = node->Next;
    return node;
}

void CEnemyShotList::RemoveEnemyShotsOfOwner(int slot)
{
    // The list raises its own walk depth, so each removal here only marks the node. Only non-magic
    // shots of the slot that are still waiting (Age < 0) are removed.
    ++walkDepth_;
    for (EnemyShotNode* node = NextLive(ShotHead); node != nullptr; node = NextLive(node->Next))
        if (static_cast<int>(eshot::OwnerSlot::Get(node->BitsB)) == slot && !eshot::Magic::IsSet(node->BitsD) &&
            node->Age < 0)
            RemoveEnemyShot(node);
    --walkDepth_;
    FreeMarked();
}

void CEnemyShotList::ShortenEnemyShots(int slot, int motion, bool magic, int element, bool reset)
{
    using namespace eshot;
    for (EnemyShotNode* node = NextLive(ShotHead); node != nullptr; node = NextLive(node->Next)) {
        if (static_cast<int>(OwnerSlot::Get(node->BitsB)) != slot ||
            static_cast<int>(Motion::Get(node->BitsA)) != motion || Magic::IsSet(node->BitsD) != magic ||
            static_cast<int>(Element::Get(node->BitsA)) != element)
            continue;
        // Only shots with more than the ending frames left are cut. For example, Age 10 with Life
        // 100 becomes Life 27, while Age 90 with Life 100 keeps its life.
        if (node->Age + ENEMY_SHOT_ENDING_FRAMES < node->Life)
            node->Life = node->Age + ENEMY_SHOT_ENDING_FRAMES + 1;
        // A reset also clears the action, its period and the Once flag.
        if (reset) {
            Action::Clear(node->BitsA);
            node->Period = 0;
            Once::Clear(node->BitsB);
        }
    }
}

bool CEnemyShotList::HasEnemyShotOfOwner(int slot) const
{
    // Marked nodes are skipped, so a shot removed during a walk no longer counts as present.
    for (const EnemyShotNode* node = ShotHead; node != nullptr; node = node->Next)
        if (!node->Removed && static_cast<int>(eshot::OwnerSlot::Get(node->BitsB)) == slot)
            return true;
    return false;
}

bool CEnemyShotList::HasEnemyShotOfOwnerTarget(int slot, int element, bool magic) const
{
    for (const EnemyShotNode* node = ShotHead; node != nullptr; node = node->Next)
        if (MatchesOwnerTarget(*node, slot, element, magic))
            return true;
    return false;
}

bool CEnemyShotList::FindEnemyShotAim(int& member, int slot, int element, bool magic)
{
    for (EnemyShotNode* node = ShotHead; node != nullptr; node = node->Next) {
        if (!MatchesOwnerTarget(*node, slot, element, magic))
            continue;
        // The first matching shot gives the answer, and its target is chosen lazily if it has none
        // yet.
        if (!eshot::TargetChosen::IsSet(node->BitsB))
            ChooseEnemyShotTarget(*node);
        member = static_cast<int>(eshot::Target::Get(node->BitsB));
        return true;
    }
    return false;
}

bool CEnemyShotList::HasShotKind14OfSide(int slot) const
{
    constexpr int kOrbitMotion = 14;
    // Matches shots in motion 14 whose orbit slot in BitsD equals the given slot.
    for (const EnemyShotNode* node = ShotHead; node != nullptr; node = node->Next)
        if (!node->Removed && eshot::Motion::Get(node->BitsA) == kOrbitMotion &&
            static_cast<int>(eshot::OrbitSlot::Get(node->BitsD)) == slot)
            return true;
    return false;
}

int CEnemyShotList::CountEnemyShots() const
{
    int count = 0;
    // Marked nodes are still linked until FreeMarked runs, so they are left out of the count.
    for (const EnemyShotNode* node = ShotHead; node != nullptr; node = node->Next)
        count += node->Removed ? 0 : 1;
    return count;
}
