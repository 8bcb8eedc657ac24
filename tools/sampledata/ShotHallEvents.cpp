/*
 * Builds the shot hall's event records: a door back to the high wing, then one trainer per keeper,
 * placed by KeeperX and KeeperY and given its speech, kinds and beaten flag. DoorToShotHall gives
 * the matching door on the wing's side.
 */
#include "ShotHallEvents.h"

#include "ArenaEvents.h"
#include "HighWingEvents.h"

namespace sampledata {
namespace {

using eventscript::Record;
using eventscript::Script;
using namespace shothall;

constexpr int kFaceDown = 3;
// Set once a keeper is beaten: one flag each, by the keeper's number.
constexpr int kFirstKeeperBeatenFlag = 220;

// What each keeper says the foes he sends in will show.
const char16_t* const kOffers[kKeeperCount] = {
    u"撃った弾が追ってくるぞ。\n後ろ向きの弾は壁で返る。",
    u"散る弾、噴き上がる弾、\n止まって弾ける弾だ。",
    u"狙い直すたびに速くなる弾と、\n一人ずつ狙う弾だ。",
    u"渦を巻く輪と、\n八つの気まぐれを持つ弾だ。",
    u"真ん中で十字になる弾と、\n五通りに向きを変える弾だ。",
    u"ねじれる輪と、\n縦横に折れる弾だ。",
    u"急に追ってくる弾と、\n一斉に落ちてくる輪だ。",
    u"端で弾ける弾と、\nそばで弾ける弾だ。\n弾けた弾もまた動くぞ。",
    u"上から降る弾の列と、\n壁で跳ねる弾だ。",
    u"戻ってくる弾と、\n待ち伏せする弾だ。",
    u"三通りに飛ぶ弾と、\n前に出た者を待つ罠だ。",
    u"上を探る弾と星形、\n見張られて曲がる弾だ。",
    u"組になって捕まえ合う\n魔物たちだ。",
    u"渦を見て撃つ魔物と、\n押す渦と引く渦を作る魔物だ。",
    u"斜めに折れる弾と、\n止まって弾ける弾だ。",
    u"旗の後ろに立つ順で\n弾の色と飛び方が変わるぞ。",
};

Record KeeperOf(int keeper)
{
    // keeper must lie in 0 to kKeeperCount - 1 to index kOffers; keeper 9 stands at column 3 + 3 ×
    // (9 % 8) = 6 on the back row (11), with beaten flag 220 + 9 = 229.
    return KindTrainer(KeeperX(keeper), KeeperY(keeper), kOffers[keeper],
                       kKeeperKinds[static_cast<std::size_t>(keeper)], kFirstKeeperBeatenFlag + keeper);
}

Record DoorBackToWing()
{
    // Lands the party at (5, 3), the cell below the wing's door, facing down.
    return Door(kDoorX, kDoorY, Script().ChangeMap(highwing::kMap, kWingDoorX, kWingArrivalY, kFaceDown));
}

} // namespace

std::vector<Record> ShotHallRecords()
{
    // The door comes first, then the keepers in number order.
    std::vector<Record> records = {DoorBackToWing()};
    for (int keeper = 0; keeper < kKeeperCount; ++keeper)
        records.push_back(KeeperOf(keeper));
    return records;
}

Record DoorToShotHall()
{
    // Arrival (9, 4) is two cells below the hall's door at (9, 2).
    return Door(kWingDoorX, kWingDoorY, Script().ChangeMap(kMap, kArrivalX, kArrivalY, kFaceDown));
}

} // namespace sampledata
