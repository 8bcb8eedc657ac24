// Screen, layout and timing constants shared by the game's source files.
//
// Derived values are computed from the base values exactly as written here:
// floats in single precision, integers with truncating division, so the
// numbers every part sees are the same.
#pragma once

// ---------------------------------------------------------------------------
// The screen and the battle field.
constexpr float SCREEN_WIDTH = 640.0f;
constexpr float SCREEN_HEIGHT = 480.0f;
constexpr float FIELD_TOP = 80.0f;
constexpr float FIELD_BOTTOM = 480.0f;
constexpr float FIELD_LEFT = 0.0f;
constexpr float FIELD_RIGHT = 640.0f;
constexpr float FIELD_CENTER_X = (FIELD_RIGHT - FIELD_LEFT) / 2.0f + FIELD_LEFT;
constexpr float FIELD_CENTER_Y = (FIELD_BOTTOM - FIELD_TOP) / 2.0f + FIELD_TOP;
// Corners in the order left-top, right-top, left-bottom, right-bottom.
constexpr float FIELD_CORNER_X[4] = {FIELD_LEFT, FIELD_RIGHT, FIELD_LEFT, FIELD_RIGHT};
constexpr float FIELD_CORNER_Y[4] = {FIELD_TOP, FIELD_TOP, FIELD_BOTTOM, FIELD_BOTTOM};

constexpr float LAYOUT_BASE_SIZE = 12.0f;

// ---------------------------------------------------------------------------
// Frames, drawing depth, icons and brightness.
constexpr int FRAMES_PER_SECOND = 60;
// A battle sprite is drawn nearer the lower it stands: its depth falls by its
// height on the screen over this scale.
constexpr float BATTLE_DEPTH_SCALE = SCREEN_HEIGHT * 128.0f;
// The side of an icon: a status, magic, skill or menu icon, on the screen and on its sheet.
constexpr float ICON_SIZE = 16.0f;
// The draw brightness and the screen fades' level at full.
constexpr int FULL_BRIGHTNESS = 255;

// ---------------------------------------------------------------------------
// Places just outside the battle field, 32 × √2 and 64 − 32 × √2 from it.
constexpr float OUTSIDE_DIAGONAL = 45.254833f;
constexpr float OUTSIDE_INSET = 64.0f - OUTSIDE_DIAGONAL;
constexpr double FAR_DISTANCE_SQUARED = static_cast<double>(SCREEN_WIDTH) * static_cast<double>(SCREEN_WIDTH) * 4.0;

// ---------------------------------------------------------------------------
// Event, game over, map, player, objects, field menu, screen effects, title.
constexpr float FIELD_DEPTHS[3] = {0.299f, 0.1f, 0.1f};

// ---------------------------------------------------------------------------
// The message and description window along the bottom of the screen.
constexpr float BOTTOM_WINDOW_LEFT = 46.0f;
constexpr float BOTTOM_WINDOW_TOP = SCREEN_HEIGHT - 2.0f * 2.0f - 96.0f - 40.0f;
constexpr float BOTTOM_WINDOW_RIGHT = SCREEN_WIDTH - 46.0f;
constexpr float BOTTOM_WINDOW_BOTTOM = SCREEN_HEIGHT;
constexpr float BOTTOM_TEXT_X = BOTTOM_WINDOW_LEFT + 2.0f + 8.0f;
constexpr float BOTTOM_TEXT_Y = BOTTOM_WINDOW_TOP + 2.0f + 8.0f;
constexpr float BOTTOM_TEXT_WIDTH = BOTTOM_WINDOW_RIGHT - BOTTOM_WINDOW_LEFT - 2.0f * 2.0f - 16.0f;
constexpr float BOTTOM_TEXT_RIGHT = BOTTOM_TEXT_X + BOTTOM_TEXT_WIDTH;
// Four lines of text, 32 pixels apart.
constexpr float BOTTOM_TEXT_LINE_ADVANCE = 32.0f;
constexpr float BOTTOM_TEXT_BOTTOM = BOTTOM_TEXT_LINE_ADVANCE * 4.0f + BOTTOM_TEXT_Y;
// An item's text starts after the room its 24-pixel icon takes.
constexpr int BOTTOM_TEXT_ITEM_INDENT = 26;
constexpr float BOTTOM_TEXT_DEPTH = 0.299f;
constexpr float BOTTOM_TEXT_POSITION[3] = {BOTTOM_TEXT_X, BOTTOM_TEXT_Y, BOTTOM_TEXT_DEPTH};

// ---------------------------------------------------------------------------
// Map cells.
constexpr float TILE_SIZE = 32.0f;

// ---------------------------------------------------------------------------
// The map view: the player is kept in a box around the view origin.
constexpr float MAP_VIEW_ORIGIN_X = SCREEN_WIDTH / 2.0f - TILE_SIZE;
// Half the screen height is cut down to whole tiles before one tile is taken off.
constexpr float MAP_VIEW_ORIGIN_Y = static_cast<float>(static_cast<int>(SCREEN_HEIGHT / 2.0f) / 32 * 32) - TILE_SIZE;
constexpr float MAP_VIEW_MARGIN_LEFT = TILE_SIZE * 3.0f;
constexpr float MAP_VIEW_MARGIN_RIGHT = TILE_SIZE * 4.0f;
constexpr float MAP_VIEW_MARGIN_TOP = TILE_SIZE * 1.0f;
constexpr float MAP_VIEW_MARGIN_BOTTOM = TILE_SIZE * 3.0f;
namespace game_constants_detail {
constexpr int Larger(int a, int b)
{
    return a > b ? a : b;
}
} // namespace game_constants_detail
constexpr int MAP_VIEW_COLUMNS = game_constants_detail::Larger(
    9 - static_cast<int>(MAP_VIEW_MARGIN_LEFT / TILE_SIZE), 10 - static_cast<int>(MAP_VIEW_MARGIN_RIGHT / TILE_SIZE));
constexpr int MAP_VIEW_ROWS = game_constants_detail::Larger(6 - static_cast<int>(MAP_VIEW_MARGIN_TOP / TILE_SIZE),
                                                            8 - static_cast<int>(MAP_VIEW_MARGIN_BOTTOM / TILE_SIZE));
constexpr float MAP_VIEW_LEFT = MAP_VIEW_ORIGIN_X - MAP_VIEW_MARGIN_LEFT;
constexpr float MAP_VIEW_RIGHT = MAP_VIEW_ORIGIN_X + MAP_VIEW_MARGIN_RIGHT;
constexpr float MAP_VIEW_TOP = MAP_VIEW_ORIGIN_Y - MAP_VIEW_MARGIN_TOP;
constexpr float MAP_VIEW_BOTTOM = MAP_VIEW_ORIGIN_Y + MAP_VIEW_MARGIN_BOTTOM;
constexpr float MAP_LIGHT_NEAR_RADIUS = 135.7645f;
constexpr float MAP_LIGHT_FAR_RADIUS = 271.529f;
constexpr float MAP_LIGHT_NEAR_SQUARED = MAP_LIGHT_NEAR_RADIUS * MAP_LIGHT_NEAR_RADIUS;
constexpr float MAP_LIGHT_FAR_SQUARED = MAP_LIGHT_FAR_RADIUS * MAP_LIGHT_FAR_RADIUS;
constexpr float MAP_VIEW_LOWER_LIMIT = SCREEN_HEIGHT - 64.0f;

// ---------------------------------------------------------------------------
// The encounter transition: the bands meet in the middle of the screen's
// height, so each travels half of it plus its 256-pixel soft edge.
constexpr float ENCOUNT_EFFECT_TRAVEL = SCREEN_HEIGHT / 2.0f + 256.0f;
constexpr int ENCOUNT_EFFECT_FRAMES = static_cast<int>(ENCOUNT_EFFECT_TRAVEL / 8.0f) + 1;
constexpr int ENCOUNT_EFFECT_MS = ENCOUNT_EFFECT_FRAMES * 1000 / FRAMES_PER_SECOND;

// ---------------------------------------------------------------------------
// Maps and items the field and the field menu treat apart: the two maps that
// show the overlay picture (the second with data of its own) and the item
// that must be held to see it.
constexpr int OVERLAY_MAP_A = 20;
constexpr int OVERLAY_MAP_B = 21;
constexpr int OVERLAY_ITEM = 58;
// The game flag that, once set, keeps the strength a map of kind 1 gives the
// enemies of its battles from them on every later entry.
constexpr int MAP_STAT_BONUS_OFF_FLAG = 161;
