// The status effects' names in effect order, and the labels of the attack and
// defence boosts by level, as the effect marks over the actors, the battle's
// label measures and the command menu's ailment windows show them.
#pragma once

constexpr int EFFECT_NAME_COUNT = 19;
constexpr int BOOST_LEVEL_COUNT = 4;

inline constexpr const char16_t* EffectNames[EFFECT_NAME_COUNT] = {
    u"攻撃", u"防御", u"速度＋1", u"硬化", u"防護", u"毒",   u"技封", u"魔封", u"混乱", u"鈍足",
    u"足封", u"滑り", u"衰弱",    u"能低", u"貫通", u"停止", u"脆弱", u"呪い", u"標的",
};
inline constexpr const char16_t* AttackLevelLabels[BOOST_LEVEL_COUNT] = {u"攻撃×1.2", u"攻撃×1.5", u"攻撃×2",
                                                                         u"攻撃×4"};
inline constexpr const char16_t* GuardLevelLabels[BOOST_LEVEL_COUNT] = {u"防御×1.2", u"防御×1.5", u"防御×2", u"防御×4"};
