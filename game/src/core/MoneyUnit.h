// The unit the game writes after an amount of money: the shops, the menu's
// party window, the enemy records, the battle's result and the gift messages.
#pragma once

constexpr char16_t MONEY_UNIT[] = u"G";
