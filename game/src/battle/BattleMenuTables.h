// The game texts the battle command menu's windows show: the colour words of
// the magic kinds, the target rows' colours, the magic, skill, ailment and
// setting names with their descriptions, and the option value texts. They
// live in their own namespace: the field menu has tables of the same names
// with its own contents. They are constant data defined here, in the
// header, so the field menu's global names stay the only declarations.
#pragma once

#include <cstdint>

#include "core/SettingTexts.h"
#include "party/PartyServices.h"

namespace battlemenu {

static_assert(std::size(AILMENT_DESCRIPTIONS) == AILMENT_COUNT, "one description for each ailment");

constexpr int COLOUR_WORD_COUNT = 6;
constexpr int TARGET_COLOUR_COUNT = 4;
constexpr int MAGIC_NAME_COUNT = 24;
constexpr int SKILL_MEMBER_COUNT = 3;
constexpr int SKILLS_PER_MEMBER = 2;
constexpr int BATTLE_SETTING_ROWS = 10;
constexpr int PERCENT_VALUE_COUNT = 10;

struct ColourWord {
    char16_t word; // one character
    std::uint32_t colour;
};

struct MagicName {
    const char16_t* name;
    int kind; // index into ColourWordTable
    const char16_t* description;
};

struct SkillName {
    const char16_t* name;
    const char16_t* cost; // the line after "SP"
    const char16_t* description;
};

inline constexpr ColourWord ColourWordTable[COLOUR_WORD_COUNT] = {
    {u'赤', 0xFFFF0000u}, {u'青', 0xFF0000FFu}, {u'黄', 0xFFE09040u},
    {u'茶', 0xFFA05000u}, {u'白', 0xFFF8F8F8u}, {u'黒', 0xFF000000u},
};

inline constexpr std::uint32_t TargetColourTable[TARGET_COLOUR_COUNT] = {0xFF989898u, 0xFF000000u, 0xFF10A810u,
                                                                         0xFFA04040u};

// Magic kinds: indices into ColourWordTable.
enum MagicKind : int { kRed, kBlue, kYellow, kBrown, kWhite, kBlack };

inline constexpr MagicName MagicNameTable[MAGIC_NAME_COUNT] = {
    {u"スリーファイア", kRed, u"前方に3個攻撃を作成"},
    {u"フロントファイア", kRed, u"前面に5個攻撃を作成"},
    {u"サークルファイア", kRed, u"周囲に8個攻撃を作成"},
    {u"リトルチェイサー", kRed, u"敵を追跡する攻撃を作成"},
    {u"フリーズショット", kBlue, u"敵の方向に直進する攻撃を作成"},
    {u"チルトフリーズ", kBlue, u"斜め4方向に反射する攻撃を作成"},
    {u"カプリースブルー", kBlue, u"気まぐれに反射する攻撃を作成"},
    {u"フリーダンシング", kBlue, u"8個の反射する攻撃を作成"},
    {u"クロスウインド", kYellow, u"敵の4方から攻撃を作成"},
    {u"リバースウインド", kYellow, u"後ろに3個反転する攻撃を作成"},
    {u"サンダーコール", kYellow, u"上から敵に降りそそぐ攻撃を作成"},
    {u"ワールウインド", kYellow, u"長い間、左から攻撃を作成"},
    {u"アーストラップ", kBrown, u"敵の付近に4個攻撃を作成"},
    {u"アースシールド", kBrown, u"自分の周りに8個攻撃を作成"},
    {u"グラウンドファング", kBrown, u"敵の付近に8個攻撃を作成"},
    {u"アテンダント", kBrown, u"味方全体の周りを回る攻撃を作成"},
    {u"ヒール", kWhite, u"HP+80%"},
    {u"リカバー", kWhite, u"味方全体の状態異常を回復"},
    {u"ヒーリングミスト", kWhite, u"味方全体のHP+60%"},
    {u"アゲイン", kWhite, u"蘇生 HP+75%"},
    {u"ポイズンクロー", kBlack, u"敵全体を毒状態にし、上昇効果を解除"},
    {u"ルアーボイス", kBlack, u"敵全体を魔封状態にする"},
    {u"デッドエンド", kBlack, u"敵全体を足封状態にする"},
    {u"ディザスター", kBlack, u"敵全体を脆弱状態にする"},
};

// Member 2's cost lines carry the action time after an ideographic space.
inline constexpr SkillName SkillNameTable[SKILL_MEMBER_COUNT][SKILLS_PER_MEMBER] = {
    {{u"吹き飛ばし", u"20", u"威力150% 吹き飛ばし"}, {u"強打", u"60", u"威力800%"}},
    {{u"毒矢", u"20", u"威力100% ランダム状態異常追加"}, {u"吸収矢", u"40", u"威力150% HP吸収"}},
    {{u"祈り", u"40\u3000行動時間1.8秒", u"自身のHP+1～100%"},
     {u"青い盾", u"50\u3000行動時間2.5秒", u"自身に防護追加"}},
};

inline constexpr int BattleSettingNumbers[BATTLE_SETTING_ROWS] = {0, 2, 9, 10, 11, 12, 13, 14, 15, 16};

inline constexpr const char16_t* PercentValueTable[PERCENT_VALUE_COUNT] = {u" 9%", u"19%", u"29%", u"39%", u"49%",
                                                                           u"59%", u"69%", u"79%", u"89%", u"99%"};

constexpr std::uint32_t ColourWordColour(char16_t first)
{
    for (const ColourWord& entry : ColourWordTable)
        if (entry.word == first)
            return entry.colour;
    return 0;
}

} // namespace battlemenu
