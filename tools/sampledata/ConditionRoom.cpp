/*
 * Builds the watchers' hall's event records: a door back to the first floor, then six trainers on
 * one row, each with its offer text, its kinds and its own beaten flag. DoorToWatchersHall builds
 * the matching first-floor door into the hall.
 */
#include "ConditionRoom.h"

#include "ArenaEvents.h"
#include "SampleData.h"

namespace sampledata {
namespace {

using eventscript::Record;
using eventscript::Script;
using namespace watchers;

constexpr int kFirstFloorMap = 3;
constexpr int kFaceDown = 3;
// Set once each trainer is beaten: one flag each, by the trainer's place in the row.
constexpr int kFirstTrainerBeatenFlag = 140;

struct Trainer {
    int x;
    const char16_t* offer;
    const std::vector<int>* kinds;
};

} // namespace

std::vector<Record> WatchersHallRecords()
{
    const Trainer trainers[] = {
        {kSentryTrainerX, u"前と後ろを見張る魔物たちだ。\n正面に立つと撃ってくるぞ。", &kSentryKinds},
        {kReachTrainerX, u"間合いを測る魔物たちだ。\n近づくか、離れるか。", &kReachKinds},
        {kLineTrainerX, u"縦と横と斜めを狙う魔物たちだ。\n一列に並ぶと危ないぞ。", &kLineKinds},
        {kGroupTrainerX, u"群れを守る魔物たちだ。\n癒し手から倒すといい。", &kGroupKinds},
        {kPartyTrainerX, u"こちらの様子を読む魔物だ。\n魔法を唱えると狙われるぞ。", &kPartyKinds},
        {kFieldTrainerX, u"隅と弾を気にする魔物たちだ。", &kFieldKinds}};
    // The door returns the party to the cell just below the first-floor door, (9, 6), facing down.
    std::vector<Record> records = {
        Door(kDoorX, kDoorY, Script().ChangeMap(kFirstFloorMap, kFloorDoorX, kFloorDoorY + 1, kFaceDown))};
    int place = 0;
    for (const Trainer& t : trainers)
        records.push_back(KindTrainer(t.x, kTrainerY, t.offer, *t.kinds, kFirstTrainerBeatenFlag + place++));
    return records;
}

Record DoorToWatchersHall()
{
    return Door(kFloorDoorX, kFloorDoorY, Script().ChangeMap(kMap, kArrivalX, kArrivalY, kFaceDown));
}

} // namespace sampledata
