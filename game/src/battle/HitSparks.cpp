// The sparkles that rain down over a healed or cured actor: four per call,
// in a random order of four places across the actor's box, each turning as
// it falls and fading over its last frames.
#include <algorithm>
#include <cmath>
#include <new>

#include "battle/BattleEffect.h"
#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "core/ReportSources.h"
#include "core/ZephGlobals.h"
#include "enemies/EnemyServices.h"
#include "media/Texture.h"
#include "party/PartyServices.h"

namespace {

constexpr int kSparksPerCall = 4;
// A sparkle is drawn at timers 0 to 49 and is removed on the update that takes its timer to 50.
constexpr int kSparkLife = 50;
// From timer 43 the alpha drops by 32 a frame, from 223 at 43 down to 31 at 49, so it never goes
// below zero.
constexpr int kSparkFadeFrom = 43;
constexpr float kSparkTurn = 0.08f;
constexpr float kSparkSize = 16.0f;
// The party member's box, in pixels from its position: 3 to 29 across and 0 to 32 down.
constexpr float kMemberBoxLeft = 3.0f;
constexpr float kMemberBoxRight = 29.0f;
constexpr float kMemberBoxBottom = 32.0f;

} // namespace

void CBattleEffect::AddPartyHitSparks(int member, int variant)
{
    if (member >= 0 && member < SPARK_MEMBERS)
        AddSparks(memberSparks[member], kMemberBoxLeft, kMemberBoxRight, variant);
}

void CBattleEffect::AddEnemyHitSparks(int slot, int variant)
{
    if (slot >= 0 && slot < SPARK_ENEMIES) {
        const EnemyBox& box = TheEnemyGroup->Records[slot].BodyBox;
        AddSparks(enemySparks[slot], box.left, box.right, variant);
    }
}

void CBattleEffect::AddSparks(std::list<HitSpark>& sparks, float left, float right, int variant)
{
    // Example for a party member (left 3, right 29): centre 16, spread 18, start -1, spacing 5.25
    // and jitter step about 0.0088. The four places then sit at -1, 4.25, 9.5 and 14.75, each plus
    // GameRandom()/128 jitter steps.
    const float centre = left + (right - left) / 2.0f;
    const float spread = std::max(0.0f, right - left - 16.0f) + 8.0f;
    const float start = centre - spread / 2.0f - 8.0f;
    const float spacing = spread / 4.0f * 3.5f / 3.0f;
    const float jitter = spread / 8.0f / 256.0f;

    // A random order of the four places: two drawn, the other two in either order.
    int place[kSparksPerCall];
    place[0] = GameRandom() / 8192;
    // Adding 1 to 3 and wrapping keeps place[1] apart from place[0] whenever GameRandom()*3/32768
    // comes out 0 to 2; the loop below then fills places 2 and 3 with the two positions left
    // unused.
    place[1] = (place[0] + 1 + GameRandom() * 3 / 32768) % kSparksPerCall;
    int rest = 2;
    for (int p = 0; p < kSparksPerCall; ++p)
        if (p != place[0] && p != place[1])
            place[rest++] = p;
    if (GameRandom() / 16384 == 0)
        std::swap(place[2], place[3]);

    for (int i = 0; i < kSparksPerCall; ++i) {
        HitSpark spark;
        spark.variant = static_cast<std::uint8_t>(variant);
        // Negative timers are frames of waiting before the sparkle shows. Sparkle i waits about
        // 6i+1 to 6i+3 frames, so the four appear one after another; sparkle 3, for example,
        // starts at -19 to -21.
        spark.timer = static_cast<std::int16_t>(-(6 * i + GameRandom() * 3 / 32768) - 1);
        spark.offsetX =
            static_cast<float>(place[i]) * spacing + start + static_cast<float>(GameRandom() / 128) * jitter;
        // A sparkle that cannot be had is reported and ends the call.
        try {
            // If a later push fails, the sparkles this call already added stay in the list.
            sparks.push_back(spark);
        } catch (const std::bad_alloc&) {
            REPORT_ERROR(SOURCE_BATTLE_EFFECT, __LINE__, ERROR_NO_MEMORY);
            return;
        }
    }
}

// Only the enemy slots the group holds age.
void CBattleEffect::UpdateHitSparks()
{
    const auto age = [](std::list<HitSpark>& sparks) {
        for (auto it = sparks.begin(); it != sparks.end();) {
            if (++it->timer >= kSparkLife) {
                it = sparks.erase(it);
                continue;
            }
            it->angle += kSparkTurn;
            // The angle is kept below BATTLE_PI by taking off one full turn.
            if (it->angle >= BATTLE_PI)
                it->angle -= BATTLE_FULL_TURN;
            ++it;
        }
    };
    for (auto& sparks : memberSparks)
        age(sparks);
    const int enemies = TheEnemyGroup != nullptr ? TheEnemyGroup->EnemyCount() : 0;
    for (int slot = 0; slot < enemies; ++slot)
        age(enemySparks[slot]);
}

bool CBattleEffect::HasEnemySparks(int slot) const
{
    // Sparkles still waiting on a negative timer count too, though they are not drawn yet.
    return slot >= 0 && slot < SPARK_ENEMIES && !enemySparks[slot].empty();
}

void CBattleEffect::DrawPartyHitSparks(int member, float z)
{
    if (member < 0 || member >= SPARK_MEMBERS)
        return;
    const auto& record = TheCharacter->members[member];
    DrawSparks(memberSparks[member], record.x, record.y, 0.0f, kMemberBoxBottom, z);
}

void CBattleEffect::DrawEnemyHitSparks(int slot, float z)
{
    if (slot < 0 || slot >= SPARK_ENEMIES)
        return;
    const EnemyRecord& r = TheEnemyGroup->Records[slot];
    DrawSparks(enemySparks[slot], r.PosX, r.PosY, r.BodyBox.top, r.BodyBox.bottom, z);
}

// Each sparkle falls from above the box top to below its bottom over its
// life, turned about its centre; no sparkle texture, no draw.
void CBattleEffect::DrawSparks(const std::list<HitSpark>& sparks, float x, float y, float boxTop, float boxBottom,
                               float z)
{
    if (sparks.empty() || sparkTexture == nullptr)
        return;
    SetCachedTexture(GetTextureHandle(*sparkTexture));
    SetCachedFvf(FVF_TEXTURED);
    // This is the drop per frame. For a party member (top 0, bottom 32) it is 34/50 = 0.68, so the
    // sparkle's top edge goes from 8 above the box top at timer 0 to 25.32 below it at timer 49.
    const float fall = (boxBottom - boxTop - kSparkSize + 18.0f) / static_cast<float>(kSparkLife);
    for (const HitSpark& spark : sparks) {
        if (spark.timer < 0)
            continue;
        const float left = std::trunc(x + spark.offsetX);
        const float top = std::trunc(y + boxTop - 8.0f + fall * static_cast<float>(spark.timer));
        const float c = std::cos(spark.angle), s = std::sin(spark.angle);
        // dx and dy are the top-left corner's offset after the 16-pixel square is turned about its
        // centre, rounded to whole pixels; the other three corners reuse them by symmetry. At
        // angle 0 both are 0 and the square is unturned.
        const auto dx = static_cast<float>(RoundToInt(-8.0f * c + 8.0f * s + 8.0f));
        const auto dy = static_cast<float>(RoundToInt(-8.0f * s - 8.0f * c + 8.0f));
        const float corners[4][2] = {{left + dx, top + dy},
                                     {left + kSparkSize - dy, top + dx},
                                     {left + dy, top + kSparkSize - dx},
                                     {left + kSparkSize - dx, top + kSparkSize - dy}};
        const int alpha = spark.timer < kSparkFadeFrom ? 255 : 255 - 32 * (spark.timer - 42);
        const std::uint32_t colour = (static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFFu;
        // Variant 0 takes the texture's left half and any other variant its right half; the
        // vertices follow the corners' order of left-top, right-top, left-bottom, right-bottom.
        const float u0 = spark.variant == 0 ? 0.0f : 0.5f;
        for (int i = 0; i < 4; ++i)
            effectQuad[i] = {
                corners[i][0] - 0.5f,      corners[i][1] - 0.5f, z, 1.0f, colour, u0 + ((i & 1) != 0 ? 0.5f : 0.0f),
                (i & 2) != 0 ? 1.0f : 0.0f};
        DrawQuadStrip(effectQuad, sizeof(TexturedVertex));
    }
}
