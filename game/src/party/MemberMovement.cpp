// A member's free movement: the requested directions become this frame's
// velocity, facing and walking frame.
#include <cmath>

#include "party/Character.h"
#include "party/PartyBattle.h"

namespace {

// Pixels a frame by member, before SPEED_UP and SLOW apply.
constexpr float kWalkSpeed[PARTY_MEMBER_COUNT] = {3.0f, 2.0f, 1.0f};
constexpr int kWalkFrames = 16;

enum MoveBit : std::uint32_t { MOVE_UP = 1, MOVE_DOWN = 2, MOVE_LEFT = 4, MOVE_RIGHT = 8 };

// A member faces the way it moves most (not an enemy's stored facing, FacingOf).
int FacingOfMotion(float velX, float velY)
{
    // Ties go to the horizontal: velocity (2, -2) faces right, while (-1, 3) faces down.
    if (std::fabs(velX) >= std::fabs(velY))
        return velX >= 0.0f ? FACING_RIGHT : FACING_LEFT;
    return velY >= 0.0f ? FACING_DOWN : FACING_UP;
}

void StopWalking(BattleMember& record)
{
    Walking::Clear(record.state);
    record.walkFrame = 0;
}

} // namespace

float GetMemberWalkSpeed(int member)
{
    const BattleMember& record = TheCharacter->members[member];
    // SPEED_UP adds 1 before SLOW halves, so member 1 with both walks (2 + 1) * 0.5 = 1.5 px a
    // frame.
    float speed = kWalkSpeed[member] + (record.HasEffect(EFFECT_SPEED_UP) ? 1.0f : 0.0f);
    if (record.HasEffect(EFFECT_SLOW))
        speed *= 0.5f;
    return speed;
}

void ApplyMemberMoveInput(int member)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    const float speed = GetMemberWalkSpeed(member);
    // Every bit counts, so opposite directions cancel.
    if (record.moveBits & MOVE_UP)
        record.velY -= speed;
    if (record.moveBits & MOVE_DOWN)
        record.velY += speed;
    if (record.moveBits & MOVE_LEFT)
        record.velX -= speed;
    if (record.moveBits & MOVE_RIGHT)
        record.velX += speed;
    // Only a confused leader has its steps reversed; a confused follower walks as asked.
    if (record.HasEffect(EFFECT_CONFUSION) && party.Leader() == member) {
        record.velX = -record.velX;
        record.velY = -record.velY;
    }
    // The speed is added to the velocity already in the record. When the sum is zero the member
    // stops walking and keeps its facing.
    if (record.velX == 0.0f && record.velY == 0.0f) {
        StopWalking(record);
        return;
    }
    // A facing set earlier this frame wins over the direction of motion.
    if (!FacingSetThisFrame::IsSet(record.flags))
        FacingField::Set(record.state, static_cast<std::uint32_t>(FacingOfMotion(record.velX, record.velY)));
    // A bound member still turns to face its input but neither moves nor animates.
    if (record.HasEffect(EFFECT_BIND)) {
        record.velX = record.velY = 0.0f;
        StopWalking(record);
        return;
    }
    // The walking frame advances only on a frame that continues a walk, so a new walk shows its
    // first frame once; it wraps from 15 to 0.
    if (Walking::IsSet(record.state))
        record.walkFrame = (record.walkFrame + 1) % kWalkFrames;
    Walking::Set(record.state, 1);
}
