// The shot list: making, removing and clearing nodes, and what the party
// and enemy code ask of it.
#include <new>

#include "core/PackCatalogue.h"
#include "core/Random.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/ZephGlobals.h"
#include "media/PlaySE.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MagicShotTable.h"
#include "party/PartyServices.h"

namespace {

constexpr int kSeAttached = 25;
constexpr int kSeStraight = 26;
// UpdateAttachedShot removes the blow on its own when its age reaches 19, so this life only
// matches that limit and does not drive it.
constexpr std::int16_t kAttachedLife = 19;
// Magic shots take hit box 8. This lies past the 0–3 of attached shots, which use their bare
// direction, and the 4–7 of straight shots, which use direction + 4.
constexpr int kAllDirectionsHitBox = 8;

// Subtypes 5, 6 and 7 draw their life; 6 seeks with one chance in eight.
std::int16_t MagicLife(int subtype)
{
    // The divisions by 32768 assume GameRandom stays below 32768. On that basis subtype 5 lives
    // 440–499 frames and subtype 7 lives 400–579; r = 16384 gives 440 + 30 = 470 for subtype 5.
    // Other subtypes read the table, and SetupMagicShot has already clamped the index.
    switch (subtype) {
    case 5:
        return static_cast<std::int16_t>(440 + GameRandom() * 60 / 32768);
    case 6: {
        constexpr std::int16_t kLives[5] = {200, 550, 600, 650, 1440};
        // r * 5 / 32768 picks index 0–4 evenly, so each of the five lives comes up about one time
        // in five.
        return kLives[GameRandom() * 5 / 32768];
    }
    case 7:
        return static_cast<std::int16_t>(400 + GameRandom() * 180 / 32768);
    default:
        return static_cast<std::int16_t>(MagicShotTable[subtype].life);
    }
}

} // namespace

// Rebuilds the whole object from a default value, so the list, the counters and attachedShot all
// start empty. The texture is made afterwards and is freed by ReleaseCharaShot.
void CCharaShot::InitCharaShot()
{
    *this = CCharaShot{};
    // ShotAlphaOf uses only the low byte of this, as the ceiling for every non-attached shot's
    // alpha.
    shotAlpha = 255;
    for (auto& vertex : quad)
        vertex.rhw = 1.0f;
    // areaProbe is filled here like a magic shot of type 5, owner 2 and power 1, and this code
    // never links it into the list.
    areaProbe.width = areaProbe.height = CHARA_SHOT_SIZE;
    ShotPower::Set(areaProbe.powerBits, 1);
    ShotKind::Set(areaProbe.shotBits, SHOT_MAGIC);
    ShotType::Set(areaProbe.shotBits, 5);
    ShotOwner::Set(areaProbe.shotBits, 2);
    ShotMagical::Set(areaProbe.specialBits, 1);
    texture = new (std::nothrow) CTexture();
    // On failure texture stays null, and SetCell then leaves new shots with their zeroed UVs
    // instead of reading it.
    if (texture == nullptr) {
        REPORT_ERROR(SOURCE_CHARA_SHOT, LINE_CHARA_SHOT_TEXTURE, ERROR_NO_MEMORY);
        return;
    }
    texture->InitTexture();
    texture->LoadTexture(0, PACK_PARTY_SHOTS);
}

void CCharaShot::ReleaseCharaShot()
{
    // Nodes are freed first so that attachedShot is cleared along with them; deleting a null
    // texture does nothing.
    ClearCharaShots();
    delete texture;
    texture = nullptr;
}

// Only the counters, straightLife and shotAlpha are reset; live nodes stay in the list.
void CCharaShot::ResetCharaShotCounters()
{
    burstCount = 0;
    for (auto& count : straightCount)
        count = 0;
    straightLife = STRAIGHT_SHOT_LIFE;
    shotAlpha = 255;
}

void CCharaShot::ClearCharaShots()
{
    // The successor is read before each delete, because the node's memory is gone afterwards.
    for (CharaShotNode* node = head; node != nullptr;) {
        CharaShotNode* next = node->next;
        delete node;
        node = next;
    }
    head = tail = nullptr;
    // The draw list's pointer must not outlive the node.
    attachedShot = nullptr;
    attachedVisible = 0;
    burstCount = 0;
    for (auto& count : straightCount)
        count = 0;
}

// Returns false only when the node cannot be allocated. Otherwise the node goes on the tail, so
// UpdateCharaShot visits shots in creation order.
bool CCharaShot::CreateCharaShot(const CharaShotSpec& spec)
{
    auto* node = new (std::nothrow) CharaShotNode{};
    if (node == nullptr) {
        REPORT_ERROR(SOURCE_CHARA_SHOT, LINE_CHARA_SHOT_NODE, ERROR_NO_MEMORY);
        return false;
    }
    // The previous position equals the start, so the first update begins from a real point.
    node->x = node->prevX = spec.x;
    node->y = node->prevY = spec.y;
    node->width = node->height = CHARA_SHOT_SIZE;
    // Power is clamped to 0..SHOT_MAX_POWER: a spec power of -3 stores 0, and anything above the
    // maximum stores the maximum.
    ShotPower::Set(node->powerBits, static_cast<std::uint32_t>(spec.power < 0                ? 0
                                                               : spec.power < SHOT_MAX_POWER ? spec.power
                                                                                             : SHOT_MAX_POWER));
    // A negative start age delays a magic shot. Starting from -5, UpdateMagicShot hides it for
    // five frames and aims it on the sixth, when age reaches 1. ExpireCharaShots deletes a shot
    // that has not started.
    node->age = spec.startAge;
    ShotKind::Set(node->shotBits, spec.kind);
    ShotDirection::Set(node->shotBits, static_cast<std::uint32_t>(spec.direction));
    ShotKnockback::Set(node->shotBits, static_cast<std::uint32_t>(spec.knockback));
    ShotSubtype::Set(node->shotBits, static_cast<std::uint32_t>(spec.subtype));
    ShotOwner::Set(node->shotBits, static_cast<std::uint32_t>(spec.owner));
    ShotSpecialCode::Set(node->specialBits, spec.specialCode);
    ShotInView::Set(node->shotBits, 1);
    // The owner's effects are sampled once, here; later changes to the owner do not alter a shot
    // already made.
    if (spec.ownerRecord != nullptr) {
        const BattleMember& owner = *spec.ownerRecord;
        if (owner.HasEffect(EFFECT_ATTACK_UP)) {
            ShotAttackUp::Set(node->powerBits, 1);
            ShotAttackUpLevel::Set(node->powerBits, AttackUpLevel::Get(owner.boostLevels));
        }
        ShotWeakened::Set(node->powerBits, owner.HasEffect(5) ? 1u : 0u);
        ShotWeakenedMore::Set(node->powerBits, owner.HasEffect(12) ? 1u : 0u);
        ShotWeakenedMost::Set(node->powerBits, owner.HasEffect(13) ? 1u : 0u);
    }
    // Any kind other than the three named ones is set up as a homing shot, matching the default
    // branch of UpdateCharaShot.
    switch (spec.kind) {
    case SHOT_ATTACHED:
        SetupAttachedShot(*node);
        break;
    case SHOT_STRAIGHT:
        SetupStraightShot(*node);
        break;
    case SHOT_MAGIC:
        ShotOrbitMember::Set(node->shotBits, static_cast<std::uint32_t>(spec.orbitMember));
        SetupMagicShot(*node);
        break;
    default:
        SetupHomingShot(*node);
        break;
    }
    node->prev = tail;
    if (tail != nullptr)
        tail->next = node;
    else
        head = node;
    tail = node;
    return true;
}

// RectToUV turns a pixel rectangle of the sheet into the four corner UVs. With no sheet, or one of
// zero size, the node keeps the UVs it already had.
void CCharaShot::SetCell(CharaShotNode& node, float left, float top, float right, float bottom) const
{
    if (texture != nullptr && texture->width > 0.0f && texture->height > 0.0f)
        texture->RectToUV(left, top, right, bottom, node.texU, node.texV);
}

void CCharaShot::SetupAttachedShot(CharaShotNode& node)
{
    PlaySoundEffect(kSeAttached);
    // trackX/trackY hold member 0's position at creation. UpdateAttachedShot moves the blow by
    // each later change from it.
    if (TheCharacter != nullptr) {
        trackX = TheCharacter->members[0].x;
        trackY = TheCharacter->members[0].y;
    }
    node.life = kAttachedLife;
    ShotHitBox::Set(node.shotBits, ShotDirection::Get(node.shotBits));
    ShotCancelsEnemyShots::Set(node.powerBits, 1);
    const float top = CHARA_SHOT_SIZE * static_cast<float>(node.Direction());
    SetCell(node, 0.0f, top, CHARA_SHOT_SIZE, top + CHARA_SHOT_SIZE);
}

void CCharaShot::SetupStraightShot(CharaShotNode& node)
{
    PlaySoundEffect(kSeStraight);
    // Indexed by direction & 3, the same index RemoveCharaShot decrements. Each entry therefore
    // counts the live straight shots flying that way, as CharaShotHitsEnemy and
    // AnyStraightShotAlive expect.
    ++straightCount[node.Direction() & 3];
    if (node.Subtype() == 1)
        ShotEffectIndex::Set(node.powerBits, static_cast<std::uint32_t>(1 + ((GameRandom() * 12) >> 15)));
    node.life = straightLife;
    ShotHitBox::Set(node.shotBits, static_cast<std::uint32_t>(node.Direction() + 4));
    ShotHitsLeft::Set(node.shotBits, 1);
    const float top = CHARA_SHOT_SIZE * static_cast<float>(node.Direction());
    SetCell(node, CHARA_SHOT_SIZE, top, 2.0f * CHARA_SHOT_SIZE, top + CHARA_SHOT_SIZE);
}

void CCharaShot::SetupMagicShot(CharaShotNode& node)
{
    // An out-of-range subtype becomes MAGIC_SHOT_EXPIRED and is written back. Every later read of
    // subtype, table row or count then sees the clamped value.
    const int subtype = node.Subtype() < MAGIC_SHOT_SUBTYPES ? node.Subtype() : MAGIC_SHOT_EXPIRED;
    ShotSubtype::Set(node.shotBits, static_cast<std::uint32_t>(subtype));
    const MagicShotRow& row = MagicShotTable[subtype];
    ShotType::Set(node.shotBits, static_cast<std::uint32_t>(row.elementRow));
    ShotHitBox::Set(node.shotBits, kAllDirectionsHitBox);
    ShotHitsLeft::Set(node.shotBits, static_cast<std::uint32_t>(row.hits));
    node.spin = 0.0f;
    // Only subtypes 8 to 11 cancel enemy shots; ExpireCharaShots clears this flag again.
    ShotCancelsEnemyShots::Set(node.powerBits, subtype >= 8 && subtype <= 11 ? 1u : 0u);
    ShotMagical::Set(node.specialBits, 1);
    node.life = MagicLife(subtype);
    // 4096 of 32768 values set the flag. AimMagicShot and ReactAtEdge then try a lock-on first.
    if (subtype == 6)
        ShotFlag31::Set(node.shotBits, GameRandom() < 4096 ? 1u : 0u);
    // This is balanced by the decrement in RemoveCharaShot, or in ExpireCharaShots for shots that
    // expire first.
    if (subtype == MAGIC_SHOT_BURST)
        ++burstCount;
    const float top = CHARA_SHOT_SIZE * static_cast<float>(row.elementRow);
    SetCell(node, 2.0f * CHARA_SHOT_SIZE, top, 3.0f * CHARA_SHOT_SIZE, top + CHARA_SHOT_SIZE);
}

void CCharaShot::RemoveCharaShot(CharaShotNode* node)
{
    if (node == nullptr)
        return;
    // Counters fall with the same index and subtype test used to raise them. The two conditional
    // assignments below then relink the neighbours, or head or tail when there is none: removing
    // the head writes its successor into head.
    if (node->Kind() == SHOT_STRAIGHT)
        --straightCount[node->Direction() & 3];
    else if (node->Kind() == SHOT_MAGIC && node->Subtype() == MAGIC_SHOT_BURST)
        --burstCount;
    (node->prev != nullptr ? node->prev->next : head) = node->next;
    (node->next != nullptr ? node->next->prev : tail) = node->prev;
    // The draw list's pointer is dropped before the node is freed.
    if (attachedShot == node) {
        attachedShot = nullptr;
        attachedVisible = 0;
    }
    delete node;
}

void CCharaShot::StopChargeShot()
{
    // The successor is saved first because RemoveCharaShot deletes the node.
    for (CharaShotNode* node = head; node != nullptr;) {
        CharaShotNode* next = node->next;
        if (node->Kind() == SHOT_ATTACHED)
            RemoveCharaShot(node);
        node = next;
    }
}

void CCharaShot::ExpireCharaShots()
{
    for (CharaShotNode* node = head; node != nullptr;) {
        CharaShotNode* next = node->next;
        if (node->Kind() == SHOT_MAGIC) {
            // A magic shot that has not started is deleted outright. A started one becomes
            // MAGIC_SHOT_EXPIRED, which RemoveCharaShot no longer counts as a burst, so burstCount
            // is lowered here, once.
            if (node->age < 1) {
                RemoveCharaShot(node);
            } else {
                if (node->Subtype() == MAGIC_SHOT_BURST)
                    --burstCount;
                ShotSubtype::Set(node->shotBits, MAGIC_SHOT_EXPIRED);
                ShotCancelsEnemyShots::Clear(node->powerBits);
                // Life is cut to 32 frames past the current age unless it already ends sooner,
                // matching ShotAlphaOf's 32-frame fade. At age 100 with life 400, the shot now
                // ends at 132.
                const int fadeEnd = node->age + 32;
                if (fadeEnd < node->life)
                    node->life = static_cast<std::int16_t>(fadeEnd);
            }
        }
        node = next;
    }
}

std::uint32_t CCharaShot::CountMagicShotsOfSubtype(int subtype) const
{
    std::uint32_t count = 0;
    for (const CharaShotNode* node = head; node != nullptr; node = node->next)
        count += node->Kind() == SHOT_MAGIC && node->Subtype() == subtype ? 1u : 0u;
    return count;
}

bool CCharaShot::AnyStraightShotAlive() const
{
    for (std::int32_t count : straightCount)
        if (count != 0)
            return true;
    return false;
}

float CCharaShot::GetCharaShotDamage(const CharaShotNode& node) const
{
    // The result is a product starting at 1. Out-of-range variants use row 0 for attached and
    // straight shots, and MAGIC_SHOT_EXPIRED for magic. A straight variant 1 from a weakened owner
    // gives StraightShotDamage[1] × 0.9000001.
    float m = 1.0f;
    const int variant = node.Subtype();
    switch (node.Kind()) {
    case SHOT_ATTACHED:
        m *= AttachedShotDamage[variant < 3 ? variant : 0];
        break;
    case SHOT_STRAIGHT:
        m *= StraightShotDamage[variant < 3 ? variant : 0];
        break;
    case SHOT_MAGIC: {
        m *= MagicShotTable[variant < MAGIC_SHOT_SUBTYPES ? variant : MAGIC_SHOT_EXPIRED].damage;
        // Member 2's element boost: bit k of its guard directions boosts magic
        // kind k, whose shots fly on element row k + 1, as in its own estimate.
        const BattleMember& third = TheCharacter->members[2];
        // Row 0 never qualifies; row 3 tests bit 2 of the guard directions.
        const std::uint32_t row = ShotType::Get(node.shotBits);
        if (row >= 1 && ((GuardDirections::Get(third.flags2) >> (row - 1)) & 1u) != 0)
            m *= third.guardFactor;
        break;
    }
    default:
        break;
    }
    if (ShotAttackUp::IsSet(node.powerBits))
        m *= AttackUpFactor[ShotAttackUpLevel::Get(node.powerBits)];
    if (ShotWeakened::IsSet(node.powerBits))
        m *= 0.9000001f;
    if (ShotWeakenedMore::IsSet(node.powerBits))
        m *= 0.85f;
    if (ShotWeakenedMost::IsSet(node.powerBits))
        m *= 0.75f;
    switch (ShotSpecialCode::Get(node.specialBits)) {
    case 14:
        // 1638 of 32768 values, about one in twenty, double the damage.
        m *= GameRandom() < 1638 ? 2.0f : 1.0f;
        break;
    case 15:
    case 35:
        m *= 1.1f;
        break;
    case 20:
        m *= 1.05f;
        break;
    case 21:
        m *= 1.15f;
        break;
    default:
        break;
    }
    return m;
}
