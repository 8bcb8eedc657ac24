/*
 * Runs the player on the field map. Each frame, UpdateMapCharacter reads the buttons, runs the
 * event gimmicks and contact tests, and then either starts a step from the held direction or
 * advances the current one. A step moves the screen and map positions together each frame until
 * stepCounter reaches 16. At that point the new cell and its floor kind (sliding panel, arrow or
 * normal) are resolved, arrival checks run, and the walk continues or stops. The state these
 * methods share is movementMode, floorMode, forcedDirection, stepCounter, running, facing and
 * pose; the balloon icon and a full-screen rectangle are drawn here too.
 */
#include "field/MapCharacter.h"

#include <cstring>
#include <type_traits>

#include "record/Pipkorn.h"
#include "core/Parts.h"
#include "battle/BattleServices.h"
#include "field/Map.h"
#include "field/Object.h"
#include "field/event/Event.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "core/SceneState.h"
#include "media/PlaySE.h"
#include "core/ZephGlobals.h"
#include "core/GameConstants.h"

namespace {

constexpr float kPlayerDepth = 0.5f;
constexpr float kBalloonDepth = 0.475f;
constexpr float kBalloonSize = 16.0f;
constexpr int kCellSize = 32;
// The last screen position a player sprite may start a step from; AtScreenBorder refuses moves
// past these borders and past 0.
constexpr float kRightBorder = SCREEN_WIDTH - TILE_SIZE;
constexpr float kBottomBorder = SCREEN_HEIGHT - TILE_SIZE;
constexpr int kWalkSpeed = 2;
constexpr int kRunSpeed = 4;
// A step always covers one cell: walking adds 1 per frame at 2 units (16 frames × 2 = 32), running
// adds 2 per frame at 4 units (8 frames × 4 = 32).
constexpr int kStepLength = 16;
// Pushing always moves at walking speed, so this count is reached on the fourth frame of a push
// step.
constexpr int kPushTakeOff = 4;
constexpr int kRefusedSound = 3;
constexpr int kItemKinds = 70;

// Kinds of the party's shortcut slots that the field can use.
enum ShortcutKind : std::uint8_t { kShortcutMagic = 1, kShortcutItem = 2 };

bool ButtonHeld(int button)
{
    // With no input object, every button reads as not held.
    return ZephKeyInput != nullptr && ZephKeyInput->IsButtonHold(static_cast<std::uint8_t>(button));
}

} // namespace

void CMapCharacter::InitMapCharacter()
{
    static_assert(std::is_trivially_copyable_v<CMapCharacter>, "the part is cleared with memset");
    // All fields start at zero; the lines below set the ones that must start non-zero.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    depth = kPlayerDepth;
    // Opaque from the start: only a transfer fades the player out and back,
    // and a new game or a load enters the field without one.
    spriteColour = 0xFFFFFFFFu;
    transferStage = 1;
    restartMusic = 1;
    startPendingEvent = 1;
    // Makes the first walking frame test contacts before anything moves.
    arrivalCheck = 1;
}

// ----------------------------------------------------------------------------
// One frame of walking

void CMapCharacter::UpdateMapCharacter()
{
    if (!TheMap->HasMap())
        return;
    // The field menu.
    const int pushed = ZephKeyInput != nullptr ? ZephKeyInput->GetButtonPushMask(kButtonCount) : 0;
    const bool shifted = ButtonHeld(kButtonShift);
    // Only one of these button actions runs per frame: menu opens the field menu unless shift is
    // held, in which case the HUD mode cycles instead.
    if ((pushed & 1 << kButtonMenu) && !shifted) {
        MapSceneState = MAP_SCENE_MENU;
        TheMapMenu->SetMapMenuMode(0);
        return End();
    }
    if ((pushed & 1 << kButtonMenu) && shifted)
        TheGameData->CycleMapHudMode();
    else if (pushed & 1 << kButtonLeader)
        TheCharacter->CycleLeader(1);
    else if ((pushed & 1 << kButtonRun) && shifted)
        TheCharacter->TogglePartyFlag30(1);
    // The balloon counts frames while shown and disappears after kBalloonFrames.
    if (balloonState != kBalloonNone && ++balloonCounter >= kBalloonFrames)
        balloonState = kBalloonNone;
    // A trap that ended the game, or an event the tick started (an arrow
    // carrying the player against a figure, a periodic record calling
    // another), takes the rest of the frame: no step, no confirm, no contact.
    const bool gameOver = TheEvent->UpdateFieldGimmicks(true);
    if (gameOver || SceneState != SCENE_FIELD || MapSceneState != MAP_SCENE_WALK) {
        balloonState = kBalloonNone;
        return;
    }
    // Contacts on arrival come before anything moves.
    if (arrivalCheck) {
        // Cleared before the test so the arrival test runs once, even when it ends the frame.
        arrivalCheck = 0;
        if (TestContacts())
            return;
    }
    TheObject->UpdateMapObjects();
    // Objects have just moved, so contacts are tested again in case one moved onto the player.
    if (TestContacts())
        return;
    // The shortcut result is ignored: the frame goes on either way.
    UseShortcut(pushed, shifted);
    // 8., 9.
    if (movementMode == kStanding) {
        if (pushed & 1 << kButtonConfirm) {
            int x = cellX;
            int y = cellY;
            // Confirm looks for an event on the cell ahead first, then on the player's own cell;
            // when StepMapPosition gives no cell ahead, neither cell is checked.
            if (TheGameData->StepMapPosition(x, y, facing) &&
                (TheEvent->CheckStepOnEvent(x, y) || TheEvent->CheckStepOnEvent(cellX, cellY)))
                return End();
        }
        const int direction = HeldDirection();
        if (direction >= 0) {
            // Each direction owns four poses (direction × 4 + frame); the player turns even when
            // the step is then refused.
            pose = static_cast<std::int8_t>(direction * 4);
            facing = static_cast<std::int8_t>(direction);
            const float point[2] = {screenX, screenY};
            if (!AtScreenBorder(direction) && TheMap->CanEnterCell(direction, point, true))
                StartWalking();
        }
    } else if (movementMode == kStepping) {
        MoveOneStep();
    }
    End();
}

// True when a contact ended the frame: a moving object ran into the player
// or the player touched an enemy symbol.
bool CMapCharacter::TestContacts()
{
    if (TheObject->ObjectsHitPlayer()) {
        balloonState = kBalloonNone;
        return true;
    }
    if (MapSymbolRecord* symbol = TheObject->FindTouchedSymbol()) {
        TheEncountEffect->StartEncountEffect(symbol, true);
        return true;
    }
    return false;
}

// Handles only the first pushed shortcut button; shift picks the second row of quickSlots. An item
// needs an id below kItemKinds and a held count above 0. An empty or other slot kind, or a use
// that fails, plays the refused sound.
bool CMapCharacter::UseShortcut(int pushed, bool shifted)
{
    for (int k = 0; k < kShortcutCount; ++k) {
        if (!(pushed & 1 << (kButtonFirstShortcut + k)))
            continue;
        const QuickSlot entry = TheCharacter->quickSlots[shifted ? 1 : 0][k];
        bool used = false;
        if (entry.kind == kShortcutItem) {
            if (entry.id >= 0 && entry.id < kItemKinds && TheGameData->heldItems[entry.id] > 0)
                used = TheGameData->UseFieldItem(entry.id, 0, true, true);
        } else if (entry.kind == kShortcutMagic) {
            used = TheGameData->UseFieldMagic(entry.id, 0, true);
        }
        if (used)
            TheMapMenu->ApplyMapRestoreFlags();
        else
            PlaySoundEffect(kRefusedSound);
        return used;
    }
    return false;
}

// Left wins over right only when right is not held too; left and right
// together give no sideways move.
int CMapCharacter::HeldDirection() const
{
    if (ZephKeyInput == nullptr)
        return -1;
    const bool left = ZephKeyInput->IsLeftHold();
    const bool right = ZephKeyInput->IsRightHold();
    // With left and right both held, neither wins and up or down is tried instead.
    if (left && !right)
        return DIRECTION_LEFT;
    if (right && !left)
        return DIRECTION_RIGHT;
    if (ZephKeyInput->IsUpHold())
        return DIRECTION_UP;
    if (ZephKeyInput->IsDownHold())
        return DIRECTION_DOWN;
    return -1;
}

bool CMapCharacter::AtScreenBorder(int direction) const
{
    // Written as !(a > b), so a position exactly on a border counts as at it: screenX 0 refuses a
    // left step. An unknown direction always refuses.
    switch (direction) {
    case DIRECTION_LEFT:
        return !(screenX > 0.0f);
    case DIRECTION_RIGHT:
        return !(screenX < kRightBorder);
    case DIRECTION_UP:
        return !(screenY > 0.0f);
    case DIRECTION_DOWN:
        return !(screenY < kBottomBorder);
    default:
        return true;
    }
}

bool CMapCharacter::ReadRunning() const
{
    // The run button inverts autoRun: with autoRun on, holding run makes the player walk.
    return ButtonHeld(kButtonRun) != (TheGameData->autoRun != 0);
}

void CMapCharacter::StartWalking()
{
    movementMode = kStepping;
    stepCounter = 0;
    running = ReadRunning() ? 1 : 0;
    // The first movement happens in the same frame the walk starts.
    MoveOneStep();
}

// ----------------------------------------------------------------------------
// Steps

void CMapCharacter::MoveOneStep()
{
    const bool pushing = TheEvent->IsPushingBlock();
    // Pushing a block forces walking speed even while running.
    const bool fast = running && !pushing;
    const float speed = static_cast<float>(fast ? kRunSpeed : kWalkSpeed);
    MovePlayerScreenPos(facing, speed);
    switch (facing) {
    case DIRECTION_UP:
        mapY -= speed;
        break;
    case DIRECTION_LEFT:
        mapX -= speed;
        break;
    case DIRECTION_DOWN:
        mapY += speed;
        break;
    case DIRECTION_RIGHT:
        mapX += speed;
        break;
    default:
        break;
    }
    // The map position wraps once into [0, extent): with a 640 extent, -2 becomes 638.
    if (mapX < 0.0f)
        mapX += TheMap->mapExtentX;
    else if (mapX >= TheMap->mapExtentX)
        mapX -= TheMap->mapExtentX;
    if (mapY < 0.0f)
        mapY += TheMap->mapExtentY;
    else if (mapY >= TheMap->mapExtentY)
        mapY -= TheMap->mapExtentY;
    TheMap->ScrollView();
    if (pushing)
        TheObject->CheckSymbolContact();
    stepCounter += fast ? 2 : 1;
    // When pushing, BeginPushMove takes over at count 4, and this frame's pose is not updated.
    if (stepCounter == kPushTakeOff && pushing) {
        TheEvent->BeginPushMove();
        return;
    }
    if (stepCounter >= kStepLength) {
        UpdatePlayerCell();
        if (pushing)
            TheEvent->FinishPushBlock();
        // A true result returns before both ContinueWalking and Stop, leaving the movement state
        // as it is.
        if (MapSceneState == MAP_SCENE_WALK && RunStepChecks())
            return;
        if (SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_WALK)
            ContinueWalking();
        else
            Stop();
        return;
    }
    // On a normal floor, counts 1 to 7 give frame 1 and 8 to 15 give frame 2 (facing 2, count 9
    // gives pose 10); other floors show frame 0.
    const int frame = floorMode == kFloorNormal ? 1 + (stepCounter % 16) / 8 : 0;
    pose = static_cast<std::int8_t>(facing * 4 + frame);
}

// What happens on arriving at a cell; true ends the walk there.
bool CMapCharacter::RunStepChecks()
{
    if (TheEvent->CheckTrapOnArrival())
        return true;
    TheEvent->OperateSwitchAt(cellX, cellY);
    // A switch may change the scene; false then lets the caller Stop, because the scene is no
    // longer walking.
    if (SceneState != SCENE_FIELD || MapSceneState != MAP_SCENE_WALK)
        return false;
    TheEvent->StartTouchEvents(cellX, cellY);
    if (SceneState == SCENE_GAME_OVER)
        return true;
    // Stock regeneration is rolled only when the step ends with the player still walking on the
    // field.
    if (SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_WALK)
        TheCharacter->RollPartyStockRegen();
    return false;
}

void CMapCharacter::ContinueWalking()
{
    // A normal floor follows the held keys; sliding and arrow floors keep moving in
    // forcedDirection.
    StepInDirection(floorMode == kFloorNormal ? HeldDirection() : forcedDirection);
}

void CMapCharacter::StepInDirection(int direction)
{
    // No direction, such as no key held, ends the walk.
    if (direction < 0) {
        Stop();
        return;
    }
    const std::int8_t previousFacing = facing;
    pose = static_cast<std::int8_t>(direction * 4);
    facing = static_cast<std::int8_t>(direction);
    const float point[2] = {screenX, screenY};
    // Arrow floors test the cell without a bump. A normal floor rereads the run button, an arrow
    // floor always runs, and a sliding floor keeps the earlier running value.
    if (!AtScreenBorder(direction) && TheMap->CanEnterCell(direction, point, floorMode != kFloorArrow)) {
        if (floorMode == kFloorNormal)
            running = ReadRunning() ? 1 : 0;
        else if (floorMode == kFloorArrow)
            running = 1;
        stepCounter = 0;
        // Only the counter and pose are reset here; the first movement of the new step happens on
        // the next frame.
        pose = static_cast<std::int8_t>(direction * 4 + (floorMode == kFloorNormal ? 2 : 0));
        return;
    }
    // A blocked arrow move keeps the facing the player had before it.
    if (floorMode == kFloorArrow)
        facing = previousFacing;
    Stop();
}

void CMapCharacter::Stop()
{
    stepCounter = 0;
    pose = static_cast<std::int8_t>(facing * 4);
    movementMode = kStanding;
    running = 0;
}

void CMapCharacter::UpdatePlayerCell()
{
    const int width = TheMap->Width();
    const int height = TheMap->Height();
    // Screen and scroll cells are truncated separately and summed, then wrapped once. For example,
    // screenX 96 and scrollX 640 on a 22-wide map give 3 + 20 = 23, which wraps to 1.
    cellX = static_cast<int>(screenX) / kCellSize + static_cast<int>(TheMap->scrollX) / kCellSize;
    cellY = static_cast<int>(screenY) / kCellSize + static_cast<int>(TheMap->scrollY) / kCellSize;
    if (cellX >= width)
        cellX -= width;
    if (cellY >= height)
        cellY -= height;
    // A cell still out of range counts as normal floor and skips the panel puzzle.
    if (cellX < 0 || cellX >= width || cellY < 0 || cellY >= height) {
        floorMode = kFloorNormal;
        return;
    }
    int arrow = -1;
    // A panel cell wins over an arrow floor; sliding carries on in the facing the player arrived
    // with.
    if (TheMap->IsTilePanel(cellX, cellY)) {
        floorMode = kFloorSliding;
        forcedDirection = facing;
    } else if ((arrow = TheEvent->GetArrowFloorDirection(cellX, cellY)) >= 0) {
        floorMode = kFloorArrow;
        forcedDirection = static_cast<std::int8_t>(arrow);
    } else {
        floorMode = kFloorNormal;
    }
    // While the puzzle is active, every cell the player arrives on counts as a panel step.
    if (TheMap->puzzleActive)
        TheMap->StepOnTilePanel(cellX, cellY);
}

// ----------------------------------------------------------------------------
// Placing and moving

void CMapCharacter::PlacePlayer(int x, int y, int direction, int)
{
    // The screen position is the cell's pixel position minus the scroll, moved up by one map
    // extent when negative.
    screenX = static_cast<float>(x * kCellSize) - TheMap->scrollX;
    if (screenX < 0.0f)
        screenX += TheMap->mapExtentX;
    screenY = static_cast<float>(y * kCellSize) - TheMap->scrollY;
    if (screenY < 0.0f)
        screenY += TheMap->mapExtentY;
    if (direction != -1)
        facing = static_cast<std::int8_t>(direction);
    // Stop runs first so that the cell is resolved, and drawnPose copied, with a standing pose.
    Stop();
    UpdatePlayerCell();
    drawnPose = pose;
    // The map position is snapped to the resolved cell, not to the raw argument.
    mapX = static_cast<float>(cellX * kCellSize);
    mapY = static_cast<float>(cellY * kCellSize);
    balloonState = kBalloonNone;
}

void CMapCharacter::MovePlayerScreenPos(int direction, float amount)
{
    switch (direction) {
    case DIRECTION_UP:
        screenY -= amount;
        break;
    case DIRECTION_LEFT:
        screenX -= amount;
        break;
    case DIRECTION_DOWN:
        screenY += amount;
        break;
    case DIRECTION_RIGHT:
        screenX += amount;
        break;
    default:
        break;
    }
}

void CMapCharacter::ForcePlayerMove(int direction)
{
    // Setting arrow floor makes StepInDirection run without a bump, and restores the facing if the
    // cell is refused.
    floorMode = kFloorArrow;
    forcedDirection = static_cast<std::int8_t>(direction);
    movementMode = kStepping;
    StepInDirection(direction);
}

void CMapCharacter::SavePlayerPosition()
{
    TheGameData->playerMap = TheMap->GetMapNumber();
    TheGameData->playerX = cellX;
    TheGameData->playerY = cellY;
    TheGameData->playerFacing = static_cast<std::uint8_t>(pose / 4);
}

void CMapCharacter::SetPlayerStandPose()
{
    // Keeps the direction and picks frame 3: pose 9 becomes 11.
    pose = static_cast<std::int8_t>(pose / 4 * 4 + 3);
    drawnPose = pose;
}

void CMapCharacter::GameOverFromMap()
{
    TheGameOverEffect->StartGameOver(false, false);
}

void CMapCharacter::SetPlayerStateA(int member)
{
    balloonState = kBalloonLeader;
    // Kept to 0–3; the drawing takes it modulo 3, so member 3 shows icon 0.
    balloonMember = static_cast<std::uint8_t>(member & 3);
    balloonCounter = 0;
}

void CMapCharacter::SetPlayerStateB()
{
    balloonState = kBalloonPartyFlag;
    balloonCounter = 0;
}

// ----------------------------------------------------------------------------
// Drawing

void CMapCharacter::DrawMapCharacter()
{
    if (balloonState == kBalloonNone)
        return;
    // Icons 0–2 are the leader's members; icons 3 and 4 show the party flag off or on.
    const int icon = balloonState == kBalloonLeader ? balloonMember % 3 : 3 + (TheCharacter->PartyFlag30() ? 1 : 0);
    // Truncated to a whole pixel, then moved by the Direct3D 9 half-pixel offset.
    const float left = static_cast<float>(static_cast<int>(screenX + TheCharacter->BalloonOffsetX())) - 0.5f;
    const float top = static_cast<float>(static_cast<int>(screenY - TheCharacter->BalloonOffsetY())) - 0.5f;
    const std::uint32_t colour = FadeInAlphaColor(32, balloonCounter, 16);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the vertex index picks the right edge and bit 1 the bottom edge, giving the
        // strip order top-left, top-right, bottom-left, bottom-right.
        balloonQuad[i].x = left + (i & 1 ? kBalloonSize : 0.0f);
        balloonQuad[i].y = top + (i & 2 ? kBalloonSize : 0.0f);
        balloonQuad[i].z = kBalloonDepth;
        balloonQuad[i].rhw = 1.0f;
        balloonQuad[i].colour = colour;
        balloonQuad[i].u = TheCharacter->BalloonU(icon)[i];
        balloonQuad[i].v = TheCharacter->BalloonV()[i];
    }
    CTexture* texture = TheCharacter->BalloonTexture();
    // A missing balloon texture binds no texture rather than skipping the draw.
    SetCachedTexture(texture != nullptr ? GetTextureHandle(*texture) : nullptr);
    SetCachedFvf(FVF_TEXTURED);
    DrawQuadStrip(balloonQuad, sizeof(TexturedVertex));
}

void CMapCharacter::DrawScreenRect(std::uint32_t colour, float z)
{
    ColouredVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].x = (i & 1 ? SCREEN_WIDTH : 0.0f) - 0.5f;
        quad[i].y = (i & 2 ? SCREEN_HEIGHT : 0.0f) - 0.5f;
        quad[i].z = z;
        quad[i].rhw = 1.0f;
        quad[i].colour = colour;
    }
    D3DDevice->SetTexture(0, nullptr);
    // The device is changed directly, so the cached texture is cleared too, to keep
    // SetCachedTexture from assuming an old binding.
    CurrentTexture = nullptr;
    SetCachedFvf(FVF_COLOURED);
    DrawQuadStrip(quad, sizeof(ColouredVertex));
}
