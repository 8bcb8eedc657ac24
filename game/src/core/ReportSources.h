// The source-file names that the game's parts give the error object and the
// content warnings: the files of the game's layout, each spelt once here, so
// that a report names the part it belongs to and never the file that happens
// to hold its code.
#pragma once

constexpr const char* SOURCE_BATTLE_BACKGROUND = "BattleBackground";
constexpr const char* SOURCE_BATTLE_EFFECT = "BattleEffect";
constexpr const char* SOURCE_BATTLE_MENU = "BattleMenu";
constexpr const char* SOURCE_GAME_OVER_EFFECT = "GameOverEffect";
constexpr const char* SOURCE_MAGIC_CIRCLE = "MagicCircle";
constexpr const char* SOURCE_CHARACTER = "Character";
constexpr const char* SOURCE_CHARA_SHOT = "CharaShot";
constexpr const char* SOURCE_ENEMY = "Enemy";
constexpr const char* SOURCE_ENEMY_SHOT = "EnemyShot";
constexpr const char* SOURCE_MAP = "Map";
constexpr const char* SOURCE_MAP_MENU = "MapMenu";
constexpr const char* SOURCE_TITLE = "Title";
constexpr const char* SOURCE_EVENT = "Event";
constexpr const char* SOURCE_DRAW_SORT_OBJECT = "DrawSortObject";
constexpr const char* SOURCE_MAP_NAME_EFFECT = "MapNameEffect";
constexpr const char* SOURCE_SCREEN_EFFECT = "ScreenEffect";
// The program's start-up, its frame loop and its window's messages.
constexpr const char* SOURCE_WIN_MAIN = "WinMain.cpp";
constexpr const char* SOURCE_INITIALIZE = "Initialize.cpp";
