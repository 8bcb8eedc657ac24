// One frame of every party shot: the blow follows member 0 and shrinks back,
// straight shots fly until they leave the field, magic and homing shots aim,
// turn, bounce, orbit and spin.
#include <algorithm>
#include <cmath>

#include "core/BattleAngles.h"
#include "core/Random.h"
#include "core/SceneTrace.h"
#include "enemies/EnemyServices.h"
#include "media/PlaySE.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MagicShotTable.h"
#include "party/PartyServices.h"

namespace {

constexpr int kSeMagicStart = 31;
constexpr float kStraightSpeed = 6.0f;
constexpr float kHomingSpeed = 2.5f;
// At 1/256 rad per frame, a half turn takes about 804 frames, far beyond a homing shot's 90-frame
// life.
constexpr float kHomingTurn = 0.00390625f;
constexpr std::int16_t kHomingLife = 90;
constexpr float kSpinStep = 0.08f;
// The blow shrinks at ages 16, 17 and 18 by 8 px each, leaving 8 of its 32 px before removal at
// 19.
constexpr std::int16_t kShrinkFrom = 15;
constexpr float kShrinkStep = 8.0f;

float DirectionHeading(const CharaShotNode& node)
{
    // Direction d maps to d·π/4 − π. Direction 0 gives −π, which MoveBy turns into upward motion,
    // and direction 4 gives 0, straight down.
    return static_cast<float>(node.Direction()) * (BATTLE_PI / 4.0f) - BATTLE_PI;
}

float Wrapped(float heading)
{
    // It corrects by at most one full turn, so the input must lie within one turn of [−π, π).
    if (heading >= BATTLE_PI)
        heading -= BATTLE_FULL_TURN;
    if (heading < -BATTLE_PI)
        heading += BATTLE_FULL_TURN;
    return heading;
}

void MoveBy(CharaShotNode& node, float speed)
{
    // Headings are measured from the +y axis: sin feeds x and cos feeds y.
    node.x += std::sin(node.heading) * speed;
    node.y += std::cos(node.heading) * speed;
}

// The nearest enemy from the node's centre; `visibleOnly` also skips the
// invisible ones. Without any: the last-defeated slot, or 0 for `visibleOnly`.
void PickNearestEnemy(CharaShotNode& node, bool visibleOnly)
{
    // Squared distances are compared against MEMBER_SEARCH_BOUND, so enemies beyond its square
    // root are ignored. The strict < keeps the lower slot on a tie.
    double best = MEMBER_SEARCH_BOUND;
    int found = -1;
    for (int slot = 0; slot < std::clamp(EnemySlotsInUse(), 0, ENEMY_QUERY_SLOTS); ++slot) {
        float cx = 0.0f;
        float cy = 0.0f;
        if (!GetEnemyCentre(slot, cx, cy) || (visibleOnly && GetEnemyDrawAlpha(slot) == 0))
            continue;
        const double dx = static_cast<double>(cx) - (node.x + 16.0f);
        const double dy = static_cast<double>(cy) - (node.y + 16.0f);
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            found = slot;
        }
    }
    if (found < 0)
        found = visibleOnly ? 0 : GetLastDefeatedSlot();
    ShotTarget::Set(node.shotBits, static_cast<std::uint32_t>(found));
}

// A homing shot's target: the nearest enemy that is drawn.
void PickNearestTargetableEnemy(CharaShotNode& node)
{
    PickNearestEnemy(node, true);
}

bool LockOnTarget(CharaShotNode& node)
{
    float angle = 0.0f;
    const bool locked =
        GetEnemyAngleTo(angle, static_cast<int>(ShotTarget::Get(node.shotBits)), node.x + 16.0f, node.y + 16.0f);
    // The locked bit records whether the angle query succeeded. On failure the heading is left for
    // the caller to replace.
    ShotLocked::Set(node.shotBits, locked ? 1u : 0u);
    if (locked)
        node.heading = angle;
    return locked;
}

void SteerShotTowardTarget(CharaShotNode& node, float rate)
{
    float target = 0.0f;
    if (!GetEnemyAngleTo(target, static_cast<int>(ShotTarget::Get(node.shotBits)), node.x + 16.0f, node.y + 16.0f))
        return;
    float& h = node.heading;
    // The heading turns the shorter way. It rises when the target lies less than a half turn above
    // it, or so far below that the short way crosses +π. With h = 0, target 0.01 and rate 0.0125,
    // h would pass the target, so it snaps to 0.01.
    if ((h <= target && target < h + BATTLE_PI) || target < h - BATTLE_PI) {
        h += rate;
        if (h > target && target >= h - rate)
            h = target;
        if (h >= BATTLE_PI)
            h -= BATTLE_FULL_TURN;
    } else {
        h -= rate;
        if (h < target && target <= h + rate)
            h = target;
        if (h < -BATTLE_PI)
            h += BATTLE_FULL_TURN;
    }
}

void TurnAndMove(CharaShotNode& node, float rate, float speed)
{
    SteerShotTowardTarget(node, rate);
    MoveBy(node, speed);
}

void JumpAlongHeading(CharaShotNode& node)
{
    // The shot moves 32 px, one shot size, along its heading at once.
    MoveBy(node, 32.0f);
}

void AimMagicShot(CharaShotNode& node)
{
    // Runs once, on the frame a magic shot's age reaches 1. Subtypes 0–2 and 9 start along their
    // direction but record a target that MoveMagicShot steers toward.
    switch (node.Subtype()) {
    case 0:
    case 1:
    case 2:
    case 9:
        node.heading = DirectionHeading(node);
        PickNearestEnemy(node, false);
        break;
    case 3:
    case 4:
        PickNearestEnemy(node, false);
        // Subtypes 3 and 4 head straight at the nearest enemy when an angle comes back, otherwise
        // along their direction, and then jump.
        if (!LockOnTarget(node))
            node.heading = DirectionHeading(node);
        JumpAlongHeading(node);
        break;
    case 5:
    case 7:
    case 8:
    case MAGIC_SHOT_ORBIT:
        node.heading = DirectionHeading(node);
        break;
    case 6:
        if (ShotFlag31::IsSet(node.shotBits)) {
            PickNearestEnemy(node, false);
            if (LockOnTarget(node)) {
                JumpAlongHeading(node);
                break;
            }
        }
        // r >> 5 takes 1024 values at 0.0061359233 rad each, spreading the heading over one turn
        // from −π.
        node.heading = static_cast<float>(GameRandom() >> 5) * 0.0061359233f - BATTLE_PI;
        JumpAlongHeading(node);
        break;
    case 10:
        node.heading = -0.5235988f;
        break;
    case 11: {
        float cx = 0.0f;
        float cy = 0.0f;
        // y moves to the returned enemy's centre height only when that slot reports a centre.
        if (GetEnemyCentre(PickOtherEnemy(-1, -1), cx, cy))
            node.y = cy - 16.0f;
        node.heading = BATTLE_PI / 2.0f - 14.0f * 0.04f;
        break;
    }
    default:
        break;
    }
}

void ReactAtEdge(CharaShotNode& node, int edge)
{
    node.heading = Wrapped(node.heading);
    switch (node.Subtype()) {
    // Edge codes follow BounceMagicShot: 0 left, 1 top, 2 right, 3 bottom. Subtype 6 re-aims at
    // the nearest enemy when ShotFlag31 is set, or with chance 8192/32768, keeping the angle away
    // from the edge; failing that it picks a random one.
    case 5:
        ReflectAngleAtEdge(node.heading, edge);
        break;
    case 6:
        if (ShotFlag31::IsSet(node.shotBits) || GameRandom() < 8192) {
            PickNearestEnemy(node, false);
            if (LockOnTarget(node)) {
                ClampAngleAwayFromEdge(node.heading, edge);
                break;
            }
        }
        RandomAngleAwayFromEdge(node.heading, edge);
        break;
    default:
        RandomAngleAwayFromEdge(node.heading, edge);
        break;
    }
}

void BounceMagicShot(CharaShotNode& node)
{
    // The box spans 80–479 vertically and 0–639 horizontally; 447 and 607 are those limits less
    // the 32-px shot. Vertical edges come first, so a corner hit reacts twice in one frame.
    if (node.y < 80.0f) {
        node.y = 80.0f;
        ReactAtEdge(node, 1);
    } else if (node.y + CHARA_SHOT_SIZE > 479.0f) {
        node.y = 447.0f;
        ReactAtEdge(node, 3);
    }
    if (node.x < 0.0f) {
        node.x = 0.0f;
        ReactAtEdge(node, 0);
    } else if (node.x + CHARA_SHOT_SIZE > 639.0f) {
        node.x = 607.0f;
        ReactAtEdge(node, 2);
    }
}

void OrbitMember(CharaShotNode& node)
{
    // The angle advances 0.02 rad a frame even when no member can be orbited.
    node.heading = Wrapped(node.heading + 0.02f);
    const int member = static_cast<int>(ShotOrbitMember::Get(node.shotBits));
    // Only members 0-2 can be orbited.
    if (member >= PARTY_MEMBER_COUNT || TheCharacter == nullptr)
        return;
    // The radius grows from 32 at age 0 by 0.25 px a frame to 80 at age 192, then shrinks the same
    // way over the last 192 frames; at age 100 it is 57.
    float radius = 80.0f;
    if (node.age < 192)
        radius = 0.25f * static_cast<float>(node.age) + 32.0f;
    else if (node.life - node.age < 192)
        radius = 0.25f * static_cast<float>(node.life - node.age) + 32.0f;
    const BattleMember& centre = TheCharacter->members[member];
    node.x = centre.x + std::sin(node.heading) * radius;
    node.y = centre.y + std::cos(node.heading) * radius;
}

void MoveMagicShot(CharaShotNode& node)
{
    const int subtype = node.Subtype();
    const float speed = MagicShotTable[subtype].speed;
    switch (subtype) {
    case 0:
        TurnAndMove(node, 0.0125f, speed);
        break;
    case 1:
        TurnAndMove(node, 0.01625f, speed);
        break;
    case 2:
        TurnAndMove(node, 0.0175f, speed);
        break;
    case 3: {
        // Subtype 3 runs a 120-frame cycle. For the first 90 frames it steers and moves only while
        // locked, and frames 90–118 stand still. On the cycle's last frame (age 119, 239, and so
        // on) it re-picks the nearest enemy and tries to lock again.
        const int cycle = node.age % 120;
        if (cycle < 90 && ShotLocked::IsSet(node.shotBits)) {
            SteerShotTowardTarget(node, 0.0075f);
            MoveBy(node, speed);
        } else if (cycle >= 90 && (node.age + 1) % 120 == 0) {
            PickNearestEnemy(node, false);
            LockOnTarget(node);
        }
        break;
    }
    case 4:
    case 10:
        MoveBy(node, speed);
        break;
    case 5:
    case 6:
    case 7:
        MoveBy(node, speed);
        BounceMagicShot(node);
        break;
    case 8: {
        // Speed starts near 7 and drops 0.06 a frame, reaching zero after age 116. y steps are
        // divided by 672/432, about 0.64 of the x step.
        const float v = 7.0f - 0.06f * static_cast<float>(node.age);
        if (v > 0.0f) {
            node.x += std::sin(node.heading) * v;
            node.y += std::cos(node.heading) * v / (672.0f / 432.0f);
        }
        break;
    }
    case 9:
        SteerShotTowardTarget(node, 0.0125f);
        // Speed is 0.067·age − 4, capped at 8. It stays negative, moving backward along the
        // heading, until about age 60, and hits the cap near age 180.
        MoveBy(node, std::min(0.067f * static_cast<float>(node.age) - 4.0f, 8.0f));
        break;
    case 11:
        // Starting from π/2 − 0.56 set in AimMagicShot, ages 1–29 add 0.04 each to reach π/2 +
        // 0.60. Ages 30–59 take it down to π/2 − 0.60, and so on, weaving about π/2.
        node.heading += node.age % 60 < 30 ? 0.04f : -0.04f;
        MoveBy(node, speed);
        break;
    case MAGIC_SHOT_ORBIT:
        OrbitMember(node);
        break;
    default:
        break;
    }
}

bool IsCharaShotLost(const CharaShotNode& node)
{
    // Far outside the field. UpdateMagicShot exempts MAGIC_SHOT_SEEKER from removal on this test.
    return node.x < -272.0f || node.x > 880.0f || node.y < -192.0f || node.y > 720.0f;
}

// Drawn while the box overlaps the field enlarged by `margin`.
void SetInView(CharaShotNode& node, float margin)
{
    // The field is x 0–640 and y 80–480. The drawn bit is set while the shot's box overlaps it
    // widened by the margin.
    const bool seen = node.x + CHARA_SHOT_SIZE >= -margin && node.x <= 640.0f + margin &&
                      node.y + CHARA_SHOT_SIZE >= 80.0f - margin && node.y <= 480.0f + margin;
    ShotInView::Set(node.shotBits, seen ? 1u : 0u);
}

// A straight shot is drawn while it overlaps the field itself.
void UpdateCharaShotInField(CharaShotNode& node)
{
    SetInView(node, 0.0f);
}

// Magic and homing shots: while they overlap the field enlarged by 8 px.
void UpdateCharaShotInView(CharaShotNode& node)
{
    SetInView(node, 8.0f);
}

void Spin(CharaShotNode& node)
{
    // DrawCharaShot turns the quad by this angle, which wraps to stay below π.
    node.spin += kSpinStep;
    if (node.spin >= BATTLE_PI)
        node.spin -= BATTLE_FULL_TURN;
}

} // namespace

void CCharaShot::SetupHomingShot(CharaShotNode& node)
{
    // Homing shots use element row 0, hit box 8, one hit, a 90-frame life and sheet column 3.
    ShotType::Set(node.shotBits, 0);
    ShotHitBox::Set(node.shotBits, 8);
    ShotHitsLeft::Set(node.shotBits, 1);
    node.spin = 0.0f;
    node.life = kHomingLife;
    ShotMagical::Set(node.specialBits, 1);
    // Only drawn enemies are considered, falling back to slot 0. If no angle comes back, the
    // heading follows the direction.
    PickNearestTargetableEnemy(node);
    if (!LockOnTarget(node))
        node.heading = DirectionHeading(node);
    SetCell(node, 3.0f * CHARA_SHOT_SIZE, 0.0f, 4.0f * CHARA_SHOT_SIZE, CHARA_SHOT_SIZE);
}

void CCharaShot::UpdateCharaShot()
{
    SceneTrace::Note("UpdateCharaShot");
    for (CharaShotNode* node = head; node != nullptr;) {
        // The successor is taken first: a node removed below is never touched again.
        CharaShotNode* next = node->next;
        // Last frame's position is saved before any movement.
        node->prevX = node->x;
        node->prevY = node->y;
        switch (node->Kind()) {
        case SHOT_ATTACHED:
            UpdateAttachedShot(*node);
            break;
        case SHOT_STRAIGHT:
            UpdateStraightShot(*node);
            break;
        case SHOT_MAGIC:
            UpdateMagicShot(*node);
            break;
        default:
            UpdateHomingShot(*node);
            break;
        }
        node = next;
    }
}

void CCharaShot::UpdateAttachedShot(CharaShotNode& node)
{
    // The blow moves by member 0's change since trackX/trackY, which are then updated, so its
    // offset from member 0 is kept.
    const BattleMember& member0 = TheCharacter->members[0];
    if (member0.x != trackX) {
        node.x += member0.x - trackX;
        trackX = member0.x;
    }
    if (member0.y != trackY) {
        node.y += member0.y - trackY;
        trackY = member0.y;
    }
    // A blow created at age 0 is drawn for ages 1–18 and removed on the update that makes its age
    // 19.
    if (++node.age >= 19) {
        RemoveCharaShot(&node);
        return;
    }
    if (node.age > kShrinkFrom) {
        // k is the total cut so far: 8, 16 or 24 at ages 16–18. The box loses 8 px a frame and the
        // cell loses k on the matching side, so both are 16 px wide at age 17. For direction 0, x
        // also moves right so the box's right edge stays put.
        const float k = kShrinkStep * static_cast<float>(node.age - kShrinkFrom);
        const float r = CHARA_SHOT_SIZE * static_cast<float>(node.Direction() & 3);
        switch (node.Direction() & 3) {
        case 0:
            node.x += kShrinkStep;
            node.width -= kShrinkStep;
            SetCell(node, 0.0f, r, CHARA_SHOT_SIZE - k, r + CHARA_SHOT_SIZE);
            break;
        case 1:
            node.y += kShrinkStep;
            node.height -= kShrinkStep;
            SetCell(node, 0.0f, r, CHARA_SHOT_SIZE, r + CHARA_SHOT_SIZE - k);
            break;
        case 2:
            node.width -= kShrinkStep;
            SetCell(node, k, r, CHARA_SHOT_SIZE, r + CHARA_SHOT_SIZE);
            break;
        default:
            node.height -= kShrinkStep;
            SetCell(node, 0.0f, r + k, CHARA_SHOT_SIZE, r + CHARA_SHOT_SIZE);
            break;
        }
    }
}

void CCharaShot::UpdateStraightShot(CharaShotNode& node)
{
    // Age rises before the test, so a shot with life 40 moves while age is 1–39 and is removed
    // when age reaches 40.
    if (node.life <= ++node.age) {
        RemoveCharaShot(&node);
        return;
    }
    switch (node.Direction() & 3) {
    case 0:
        node.x -= kStraightSpeed;
        break;
    case 1:
        node.y -= kStraightSpeed;
        break;
    case 2:
        node.x += kStraightSpeed;
        break;
    default:
        node.y += kStraightSpeed;
        break;
    }
    UpdateCharaShotInField(node);
    if (!ShotInView::IsSet(node.shotBits)) {
        RemoveCharaShot(&node);
        return;
    }
}

void CCharaShot::UpdateMagicShot(CharaShotNode& node)
{
    // Shots created with a negative age stay hidden and still until their age reaches 1.
    if (++node.age < 1) {
        ShotInView::Clear(node.shotBits);
        return;
    }
    if (node.age == 1) {
        PlaySoundEffect(kSeMagicStart);
        AimMagicShot(node);
    }
    MoveMagicShot(node);
    // Life is checked after moving, so the final movement happens before removal.
    if (node.life <= node.age) {
        RemoveCharaShot(&node);
        return;
    }
    // Per-enemy hit cooldowns count down once per active frame, for the slots in use only.
    const int slots = std::clamp(EnemySlotsInUse(), 0, ENEMY_QUERY_SLOTS);
    for (int slot = 0; slot < slots; ++slot)
        if (node.hitCooldown[slot] > 0)
            --node.hitCooldown[slot];
    // Expired shots keep their last spin angle.
    if (node.Subtype() != MAGIC_SHOT_EXPIRED)
        Spin(node);
    if (IsCharaShotLost(node) && node.Subtype() != MAGIC_SHOT_SEEKER) {
        RemoveCharaShot(&node);
        return;
    }
    UpdateCharaShotInView(node);
}

void CCharaShot::UpdateHomingShot(CharaShotNode& node)
{
    // The sound plays only when the incremented age equals 1.
    if (++node.age == 1)
        PlaySoundEffect(kSeMagicStart);
    SteerShotTowardTarget(node, kHomingTurn);
    MoveBy(node, kHomingSpeed);
    // From a start age of 0, the shot is removed when age reaches 90, or earlier once it leaves
    // the wide bounds below.
    if (node.life <= node.age) {
        RemoveCharaShot(&node);
        return;
    }
    Spin(node);
    if (IsCharaShotLost(node)) {
        RemoveCharaShot(&node);
        return;
    }
    UpdateCharaShotInView(node);
}
