// The whirls: made under a cap on their total strength, aged and turned
// each frame, faded out after their time, drifting the party members, and
// drawn rotated below the actors, higher ones first.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/SceneTrace.h"
#include "core/ZephGlobals.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemySteering.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"

namespace {

// Played on the update where a whirl's age is exactly 0, so a whirl made with a negative start age
// sounds only once its age has counted up to 0.
constexpr int kSeWhirlStarts = 33;
// Turn per update for turning (kind 0) whirls once their age is 0 or more: negative strength adds
// it to the spin, positive subtracts it.
constexpr float kWhirlSpinStep = 0.08f;
// Depth is this minus y over the depth scale, so a whirl higher on the field gets the larger
// depth.
constexpr float kDepthTop = 0.65f;
// The member flag that keeps the whirls off it.
constexpr int kAbilityWhirlProof = 14;

// A member is left out of every whirl's drift when ability bit 14 is set, or when it is bound,
// stopped or down.
bool ExemptFromWhirls(const CCharacter& party, int member)
{
    const BattleMember& m = party.members[member];
    return ((party.abilityBits[member] >> kAbilityWhirlProof) & 1u) != 0 || m.HasEffect(EFFECT_BIND) ||
           m.HasEffect(EFFECT_STOP) || m.IsDown();
}

// Half up to a whole pixel.
float RoundHalfUp(float v)
{
    // For example, 2.5 becomes 3 and -2.5 becomes -2.
    return std::floor(v + 0.5f);
}

} // namespace

// Only kind 0 is capped: the absolute strengths of the kind-0 whirls that are not fading, plus the
// new one's, must not pass the cap. For example, with 3 already out and a new strength of -2, a
// total of 5 is checked. Over the cap, nothing is made and nullptr comes back.
EnemySubShot* CEnemyShotList::CreateEnemySubShot(float x, float y, float strength, int startAge, int duration, int kind)
{
    if (kind == 0) {
        float total = std::fabs(strength);
        for (const EnemySubShot* w = SubShotHead; w != nullptr; w = w->Next)
            if (!w->Fading() && whirl::Kind::Get(w->Bits) == 0)
                total += std::fabs(w->Strength);
        if (total > ENEMY_WHIRL_STRENGTH_CAP)
            return nullptr;
    }
    // A failed allocation is reported and nullptr is returned, so the caller sees the same result
    // as a refused cap.
    auto* w = new (std::nothrow) EnemySubShot{};
    if (w == nullptr) {
        REPORT_ERROR(SOURCE_ENEMY_SHOT, LINE_ENEMY_SHOT_WHIRL, ERROR_NO_MEMORY);
        return nullptr;
    }
    w->X = x;
    w->Y = y;
    w->Depth = kDepthTop - y / BATTLE_DEPTH_SCALE;
    w->Strength = strength;
    w->Age = static_cast<std::int16_t>(startAge);
    w->Duration = static_cast<std::int16_t>(duration);
    // A whirl starts fully opaque; the fade takes its opacity down from here.
    whirl::Opacity::Set(w->Bits, 255);
    // Only 5 bits are kept, so a kind of 33 would be stored as 1.
    whirl::Kind::Set(w->Bits, static_cast<std::uint32_t>(kind) & 31u);
    // The new whirl goes at the tail. When the list is empty, the head is set instead of an old
    // tail's Next.
    w->Prev = SubShotTail;
    (SubShotTail != nullptr ? SubShotTail->Next : SubShotHead) = w;
    SubShotTail = w;
    return w;
}

// Unlinks the whirl, patching the head or tail when it sits at an end, and then frees it. The
// whirl must belong to this list.
void CEnemyShotList::RemoveSubShot(EnemySubShot* w)
{
    (w->Prev != nullptr ? w->Prev->Next : SubShotHead) = w->Next;
    (w->Next != nullptr ? w->Next->Prev : SubShotTail) = w->Prev;
    delete w;
}

void CEnemyShotList::UpdateEnemySubShots()
{
    for (EnemySubShot* w = SubShotHead; w != nullptr;) {
        // The next one is read first: this one may be freed below.
        EnemySubShot* next = w->Next;
        if (w->Age == 0)
            PlaySoundEffect(kSeWhirlStarts);
        if (w->Age >= 0 && whirl::Kind::Get(w->Bits) == 0)
            w->Spin = WrapHeading(w->Spin + (w->Strength < 0.0f ? kWhirlSpinStep : -kWhirlSpinStep));
        // A fading whirl loses one fade step of opacity per update and is removed on the update
        // that would take it to 0 or below.
        if (w->Fading()) {
            if (w->Opacity() <= ENEMY_WHIRL_FADE_STEP)
                RemoveSubShot(w);
            else
                whirl::Opacity::Set(w->Bits, static_cast<std::uint32_t>(w->Opacity() - ENEMY_WHIRL_FADE_STEP));
        } else if (w->Duration <= ++w->Age) {
            whirl::Fading::Set(w->Bits, 1);
            whirl::Opacity::Set(w->Bits, static_cast<std::uint32_t>(w->Opacity() - ENEMY_WHIRL_FADE_STEP));
        }
        w = next;
    }
}

bool CEnemyShotList::HasActiveSubShot() const
{
    for (const EnemySubShot* w = SubShotHead; w != nullptr; w = w->Next)
        if (w->Active())
            return true;
    return false;
}

// Matches only an active whirl whose top-left equals exactly the field-centre placement and whose
// strength is negative.
bool CEnemyShotList::HasSubShotAtCenter() const
{
    for (const EnemySubShot* w = SubShotHead; w != nullptr; w = w->Next)
        if (w->Active() && w->X == FIELD_CENTER_X - ENEMY_WHIRL_HALF && w->Y == FIELD_CENTER_Y - ENEMY_WHIRL_HALF &&
            w->Strength < 0.0f)
            return true;
    return false;
}

// Unlike the cap in CreateEnemySubShot, this counts every whirl that is not fading, whatever its
// kind.
float CEnemyShotList::SumSubShotSpeed() const
{
    float sum = 0.0f;
    for (const EnemySubShot* w = SubShotHead; w != nullptr; w = w->Next)
        if (!w->Fading())
            sum += std::fabs(w->Strength);
    return sum;
}

// The drift is zeroed on every valid call, so it holds only this call's whirls. An exempt member
// keeps zero drift. With no party or a member out of range, the drift is left untouched.
void CEnemyShotList::UpdateCharacterShotState(int member) const
{
    if (TheCharacter == nullptr || member < 0 || member >= PARTY_MEMBER_COUNT)
        return;
    BattleMember& m = TheCharacter->members[member];
    m.driftX = m.driftY = 0.0f;
    if (ExemptFromWhirls(*TheCharacter, member))
        return;
    for (const EnemySubShot* w = SubShotHead; w != nullptr; w = w->Next) {
        if (!w->Active())
            continue;
        const float cx = w->X + ENEMY_WHIRL_HALF;
        const float cy = w->Y + ENEMY_WHIRL_HALF;
        float heading = 0.0f;
        if (!GetAngleToMember(heading, member, cx, cy, false))
            continue;
        // Strength is the speed along the heading. For example, a heading of 0 gives ex = 0 and ey
        // = Strength.
        float ex = std::sin(heading) * w->Strength;
        float ey = std::cos(heading) * w->Strength;
        // Negative-strength drift goes through StopAtCentre on each axis, measured from the
        // whirl's centre.
        if (w->Strength < 0.0f) {
            ex = StopAtCentre(m.centerX, ex, cx);
            ey = StopAtCentre(m.centerY, ey, cy);
        }
        m.driftX += ex;
        m.driftY += ey;
    }
}

void CEnemyShotList::DrawEnemyWhirls()
{
    SceneTrace::Note("DrawEnemyWhirls");
    SubShotDrawCount = 0;
    // Whirls still at age 0 or below are not drawn, and at most the draw maximum are collected, in
    // list order.
    for (EnemySubShot* w = SubShotHead; w != nullptr && SubShotDrawCount < ENEMY_WHIRL_DRAW_MAX; w = w->Next)
        if (w->Age >= 1)
            SubShotDrawList[SubShotDrawCount++] = w;
    if (SubShotDrawCount == 0)
        return;
    // Deeper (higher on the screen) first; of two at one depth the one
    // collected later comes first.
    std::reverse(SubShotDrawList, SubShotDrawList + SubShotDrawCount);
    // For example, a whirl at y 100 has a larger depth than one at y 200, so it is drawn first.
    std::stable_sort(SubShotDrawList, SubShotDrawList + SubShotDrawCount,
                     [](const EnemySubShot* a, const EnemySubShot* b) { return a->Depth > b->Depth; });
    // The draw list and count are already filled here, even when there is no texture to draw with.
    if (SubShotTexture == nullptr || GetTextureHandle(*SubShotTexture) == nullptr)
        return;
    SetCachedTexture(GetTextureHandle(*SubShotTexture));
    SetCachedFvf(FVF_TEXTURED);
    for (int i = 0; i < SubShotDrawCount; ++i)
        DrawWhirl(*SubShotDrawList[i]);
}

// Draws a whirl as one quad about its centre. Corners are rotated by the spin only for kind 0, and
// the rotated offsets are rounded to whole pixels.
void CEnemyShotList::DrawWhirl(const EnemySubShot& w)
{
    const float x0 = std::trunc(w.X);
    const float y0 = std::trunc(w.Y);
    const bool turns = whirl::Kind::Get(w.Bits) == 0;
    const float c = std::cos(w.Spin);
    const float s = std::sin(w.Spin);
    // The lower of the list-wide alpha and the whirl's own opacity goes into the top byte, over
    // white.
    const int alpha = std::min<int>(Alpha, w.Opacity());
    const std::uint32_t colour = (static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
    TexturedVertex quad[4]{};
    // Bit 0 of i picks the right side and bit 1 the bottom, giving the order top-left, top-right,
    // bottom-left, bottom-right. At spin 0, cos is 1 and sin is 0, so the offsets stay unchanged.
    for (int i = 0; i < 4; ++i) {
        float ox = (i & 1) != 0 ? ENEMY_WHIRL_HALF : -ENEMY_WHIRL_HALF;
        float oy = (i & 2) != 0 ? ENEMY_WHIRL_HALF : -ENEMY_WHIRL_HALF;
        if (turns) {
            const float rx = RoundHalfUp(ox * c - oy * s);
            const float ry = RoundHalfUp(ox * s + oy * c);
            ox = rx;
            oy = ry;
        }
        TexturedVertex& v = quad[i];
        v.x = x0 + ENEMY_WHIRL_HALF - 0.5f + ox;
        v.y = y0 + ENEMY_WHIRL_HALF - 0.5f + oy;
        v.z = w.Depth;
        v.rhw = 1.0f;
        v.colour = colour;
        v.u = SubShotU[i];
        v.v = SubShotV[i];
    }
    DrawQuadStrip(quad, sizeof(TexturedVertex));
}
