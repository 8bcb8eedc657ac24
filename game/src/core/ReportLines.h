// The lines that the game's reports give the error object where a report's
// line is fixed, each spelt once here beside the source names it goes with
// (core/ReportSources.h and the main program's own names), so that a report
// never names the line its code happens to stand on. A report whose line is
// not fixed gives its own (`__LINE__`); a file that takes a line from here
// takes every line of its reports from here.
#pragma once

// "WinMain.cpp": the program's objects, the window's menu commands.
constexpr int LINE_WINMAIN_GAME_DATA = 151;
constexpr int LINE_WINMAIN_PLAY_BGM = 162;
constexpr int LINE_WINMAIN_PLAY_SE = 168;
constexpr int LINE_WINMAIN_GAME_MAIN = 175;
constexpr int LINE_WINMAIN_WINDOW_MODE = 699;
constexpr int LINE_WINMAIN_INPUT_RESET = 721;

// "Initialize.cpp": the engine's start, the device's reset, the game data.
constexpr int LINE_INITIALIZE_GRAPHIC = 244;
constexpr int LINE_INITIALIZE_TEXT_OBJECT = 260;
constexpr int LINE_INITIALIZE_TEXT_INIT = 270;
constexpr int LINE_INITIALIZE_CHAR_SETS = 276;
constexpr int LINE_INITIALIZE_MENU_WORDS = 281;
constexpr int LINE_INITIALIZE_FILE_PACK = 314;
constexpr int LINE_INITIALIZE_OPEN_PACK = 323;
constexpr int LINE_INITIALIZE_KEY_INPUT = 358;
constexpr int LINE_INITIALIZE_MIDI = 386;
constexpr int LINE_INITIALIZE_SOUND = 400;
constexpr int LINE_INITIALIZE_SCREEN_MODE = 500;
constexpr int LINE_INITIALIZE_RESTORE_RESOURCES = 508;
constexpr int LINE_INITIALIZE_GAME_DATA_TABLES = 620;

// "GameMain.cpp": the game object's start and its frame.
constexpr int LINE_GAMEMAIN_RESTORE_RESOURCES = 124;
constexpr int LINE_GAMEMAIN_SOUND_EFFECTS = 148;
constexpr int LINE_GAMEMAIN_DRIVER_INTERNAL = 579;

// "Texture": the texture loader.
constexpr int LINE_TEXTURE_ENTRY = 43;
constexpr int LINE_TEXTURE_LEVEL = 53;
constexpr int LINE_TEXTURE_SIZE = 63;

// "Title".
constexpr int LINE_TITLE_MAP_DATA = 376;
constexpr int LINE_TITLE_SET_MAP = 402;
constexpr int LINE_TITLE_MENU_TEXT = 423;
constexpr int LINE_TITLE_CONFIRM_LOAD = 446;
constexpr int LINE_TITLE_CONFIRM_CANCEL = 452;
constexpr int LINE_TITLE_PICTURE_RECORD = 580;

// SOURCE_EVENT: the event layer's textures, the load of a map's records,
// the message and choice texts, the shop's windows.
constexpr int LINE_EVENT_TEXTURES[3] = {116, 134, 152};
constexpr int LINE_EVENT_RECORD_TABLE = 709;
constexpr int LINE_EVENT_CELL_GRID = 720;
// The record lists after the table of all records, in their order.
constexpr int LINE_EVENT_LISTS[11] = {755, 756, 757, 758, 759, 760, 761, 762, 763, 764, 765};
constexpr int LINE_EVENT_TRAP_STATE_A = 772;
constexpr int LINE_EVENT_TRAP_STATE_B = 782;
constexpr int LINE_EVENT_CHOICE_MEASURE = 2275;
constexpr int LINE_EVENT_MESSAGE_MEASURE = 2906;
// The event's own move, when the map it read cannot be set.
constexpr int LINE_EVENT_SET_MAP = 3042;
constexpr int LINE_EVENT_MESSAGE_DRAW = 4943;
constexpr int LINE_EVENT_CHOICE_DRAW = 4969;
constexpr int LINE_EVENT_KEPT_UNDER_CHOICE = 4984;
constexpr int LINE_EVENT_KEPT_UNDER_SHOP = 5005;
constexpr int LINE_EVENT_SHOP_MENU = 5425;
constexpr int LINE_EVENT_SHOP_TIMES = 5444;
constexpr int LINE_EVENT_SHOP_QUANTITY = 5451;
// The money window's digits (the party's money or the total), then its unit.
constexpr int LINE_EVENT_SHOP_MONEY = 5476;
constexpr int LINE_EVENT_SHOP_MONEY_UNIT = 5484;
constexpr int LINE_EVENT_SHOP_HELD_LABEL = 5499;
constexpr int LINE_EVENT_SHOP_HELD = 5509;
constexpr int LINE_EVENT_SHOP_HELD_SLASH = 5518;
constexpr int LINE_EVENT_SHOP_HELD_MAX = 5528;

// SOURCE_MAP: the tile sheet, the on-map display's texts, map 21's cells.
constexpr int LINE_MAP_TILE_SHEET = 69;
constexpr int LINE_MAP_HUD_HP_LABELS = 756;
constexpr int LINE_MAP_HUD_HP_DIGITS = 778;
constexpr int LINE_MAP_HUD_STOCK_LABEL = 805;
constexpr int LINE_MAP_HUD_STOCK_DIGITS = 822;
constexpr int LINE_MAP_MISSING_ENTRY = 1212;

// SOURCE_SCREEN_EFFECT: the transition's map that cannot be set.
constexpr int LINE_SCREEN_EFFECT_SET_MAP = 217;

// SOURCE_DRAW_SORT_OBJECT.
constexpr int LINE_DRAW_SORT_OBJECT_TEXTURE = 28;

// SOURCE_MAP_NAME_EFFECT.
constexpr int LINE_MAP_NAME_EFFECT_TEXT_OBJECT = 68;
constexpr int LINE_MAP_NAME_EFFECT_TEXT_INIT = 77;

// SOURCE_BATTLE_BACKGROUND.
constexpr int LINE_BATTLE_BACKGROUND_BACKDROP_RECORD = 1130;

// SOURCE_BATTLE_MENU.
constexpr int LINE_BATTLE_MENU_TEXTURE = 85;
constexpr int LINE_BATTLE_MENU_CHOICE_TEXT = 4037;

// SOURCE_CHARACTER.
constexpr int LINE_CHARACTER_MEMBER_TEXTURE = 266;
constexpr int LINE_CHARACTER_ICON_TEXTURE = 296;

// SOURCE_CHARA_SHOT.
constexpr int LINE_CHARA_SHOT_TEXTURE = 59;
constexpr int LINE_CHARA_SHOT_NODE = 89;

// SOURCE_ENEMY_SHOT.
constexpr int LINE_ENEMY_SHOT_TEXTURE = 35;
constexpr int LINE_ENEMY_SHOT_WHIRL_TEXTURE = 44;
constexpr int LINE_ENEMY_SHOT_NODE = 78;
constexpr int LINE_ENEMY_SHOT_WHIRL = 203;
