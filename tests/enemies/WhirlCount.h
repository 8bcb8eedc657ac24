// How many whirls the shot list holds: the tests walk the list themselves.
#pragma once

#include "enemies/EnemyShot.h"

namespace enemytest {

inline int CountWhirls(const CEnemyShotList& shots)
{
    int count = 0;
    for (const EnemySubShot* w = shots.SubShotHead; w != nullptr; w = w->Next)
        ++count;
    return count;
}

} // namespace enemytest
