// The texts the field menu's settings page and the battle menu's settings
// window share: each setting's name and its description, and what each ailment
// does, by ailment number.
#pragma once

#include <iterator>

struct SettingText {
    const char16_t* name;
    const char16_t* help;
};

inline constexpr SettingText SETTING_TEXTS[] = {
    {u"ショートカット", u"ショートカットボタン"},
    {u"魔法習得", u"魔法の習得"},
    {u"操作キャラクター", u"操作するキャラクター"},
    {u"ウィンドウ表示", u"マップ移動時のウィンドウ表示方法"},
    {u"BGM音量", u"BGMの音量\u30000で演奏しない"},
    {u"SE音量", u"効果音の音量\u30000で演奏しない"},
    {u"文章表示速度", u"文章を表示する速度"},
    {u"画面効果", u"特殊な画面効果を使用するか"},
    {u"通常移動", u"を押していない時の移動速度"},
    {u"AIの魔法使用", u"AIが魔法を使用するか"},
    {u"HP回復使用", u"AIがHP回復魔法を使用するHP%"},
    {u"祈り使用", u"AIが祈りを使用するHP%"},
    {u"全体HP回復使用", u"AIが全体HP回復魔法を使用するHP%(対象2名以上)"},
    {u"状態異常回復使用", u"AIが状態異常回復魔法を使用する状態異常"},
    {u"行動の中断", u"AIが行動できない、する必要がない状態になった時\n行動を中断するか"},
    {u"道具使用優先", u"ショートカットによる道具使用を\n操作キャラクター優先にするか"},
    {u"詠唱判定", u"使用する色が足りない場合でも\nショートカットによる詠唱を開始するか"},
};
inline constexpr int SETTING_COUNT = static_cast<int>(std::size(SETTING_TEXTS));

inline constexpr const char16_t* AILMENT_DESCRIPTIONS[] = {
    u"5秒毎に最大HPの4%のダメージ\u3000攻撃力-10%",
    u"特技が使用できなくなる",
    u"魔法が使用できなくなる",
    u"移動方向が反転する",
    u"移動速度-50%",
    u"移動できなくなる",
    u"移動時に滑るようになる",
    u"体力回復速度が減少する\u3000攻撃力-15%",
    u"攻撃力-25% 防御力-33%",
    u"防御、魔防が0になる",
    u"行動できなくなる",
    u"物理攻撃を受ければ即死する",
    u"ダメージ時の無敵時間が半減する",
    u"敵に狙われやすくなる",
};
