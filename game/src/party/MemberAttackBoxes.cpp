// The boxes the members' own thinking tests a blow and a shot with.
#include "party/Character.h"
#include "party/MemberThinkingTable.h"
#include "party/PartyServices.h"

namespace {

// GetMemberAttackBoxEx returns kNoSide for a side outside 0-3, and 0 otherwise.
constexpr int kSideCount = 4;
constexpr int kNoSide = 12;
constexpr float kBlowShift = 32.0f;
constexpr float kShotShift = 16.0f;
constexpr float kCrossInset = 2.0f;
constexpr float kSideX[kSideCount] = {-1.0f, 0.0f, 1.0f, 0.0f};
constexpr float kSideY[kSideCount] = {0.0f, -1.0f, 0.0f, 1.0f};

// The member's position is moved `shift` px one unit step toward the side, then the row's four
// offsets are added as left, top, right and bottom. Example: side 2 with a shift of 32 uses x +
// 32.
MemberBox BoxOfRow(int member, int row, int side, float shift)
{
    const BattleMember& record = TheCharacter->members[member];
    const float x = record.x + kSideX[side] * shift;
    const float y = record.y + kSideY[side] * shift;
    const float* edges = MEMBER_ATTACK_BOXES[row];
    return {x + edges[0], y + edges[1], x + edges[2], y + edges[3]};
}

} // namespace

MemberBox GetMemberAttackBox(int member, int side)
{
    // The side is masked to 0-3 and serves both as the table row and as the shift direction.
    return BoxOfRow(member, side & 3, side & 3, kBlowShift);
}

int GetMemberAttackBoxEx(MemberBox& box, int side, float extension)
{
    if (side < 0 || side >= kSideCount)
        return kNoSide;
    // This always uses member 1's position. The box is then stretched by `extension` toward the
    // side and narrowed 2 px on both of its cross edges.
    box = BoxOfRow(1, MEMBER_SHOT_BOX_FIRST_ROW + side, side, kShotShift);
    switch (side) {
    case 0:
        box.left -= extension;
        break;
    case 1:
        box.top -= extension;
        break;
    case 2:
        box.right += extension;
        break;
    default:
        box.bottom += extension;
        break;
    }
    if (side == 0 || side == 2) {
        box.top += kCrossInset;
        box.bottom -= kCrossInset;
    } else {
        box.left += kCrossInset;
        box.right -= kCrossInset;
    }
    return 0;
}
