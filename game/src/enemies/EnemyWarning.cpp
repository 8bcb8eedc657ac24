/*
 * Reports an enemy content problem through the shared warning routine, tagged with the enemy
 * source.
 */
#include "enemies/EnemyWarning.h"

#include "core/ContentWarning.h"
#include "core/ReportSources.h"

void WarnEnemyContent(const std::string& what)
{
    WarnContent(SOURCE_ENEMY, what);
}
