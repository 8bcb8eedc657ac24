/*
 * Runs the title screen as per-frame state machines that share brightness levels, counters and
 * pictureColour. UpdateTitleOpening fades the screen, loads the picture, fades it in and then
 * opens the main menu. UpdateTitle dispatches on menuState between the main menu, the save-slot
 * list and the load confirmation, and SetTitleMenuState moves the cursor window each time the
 * state changes. StartNewGame sets up the field map and hands over to UpdateTitleFade, which dims
 * the picture, loads the field tune, brightens the screen and switches SceneState to the field.
 * DrawTitle draws the picture and whichever windows menuState calls for.
 */
#include "core/ReportSources.h"
#include "media/WindowLayout.h"
#include "title/Title.h"

#include <new>

#include "core/DrawColours.h"
#include "core/GameConstants.h"
#include "core/WindowButtons.h"
#include "record/Config.h"
#include "field/FieldServices.h"
#include "record/Pipkorn.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/SceneState.h"
#include "core/TextArguments.h"
#include "menu/MenuServices.h"
#include "media/BgmTuneTable.h"
#include "media/FixedWindowRect.h"
#include "media/PlayBGM.h"
#include "media/PlaySE.h"
#include "core/ZephGlobals.h"
#include "core/PackCatalogue.h"

namespace {

// The picture's texel rectangle, turned into the quad's u and v by RectToUV.
constexpr float kPictureTexels[4] = {0.0f, 0.0f, 160.0f, 120.0f};

constexpr std::uint32_t kGreyText = 0xFF808080u;
// The brightness change per frame in every fade; StartScreenFade also copies it into fadeStep.
constexpr std::int32_t kLevelStep = 8;

// Three lines, one for each menuCursor row 0 to 2, in the order UpdateMainMenu handles them.
constexpr const char16_t kMenuText[] = u"最初から\nロード\nゲーム終了";

constexpr unsigned kMusicFadeOutMs = 500;

// Adds `level` to each of the three low bytes of OPAQUE_BLACK. `level` must stay under 256, or the
// bytes carry into one another.
std::uint32_t Grey(std::int32_t level)
{
    return OPAQUE_BLACK + static_cast<std::uint32_t>(level) * 0x010101u;
}

bool ConfirmPushed()
{
    return ZephKeyInput->IsButtonPush(CONFIRM_BUTTON);
}

bool CancelPushed()
{
    return ZephKeyInput->IsButtonPush(CANCEL_BUTTON);
}

} // namespace

void CTitle::InitTitle()
{
    picture = nullptr;
    const float left = -0.5f;
    const float top = -0.5f;
    const float right = 639.5f;
    const float bottom = 479.5f;
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    for (int corner = 0; corner < 4; ++corner)
        pictureQuad[corner] = {xs[corner], ys[corner], 1.0f, 1.0f, OPAQUE_WHITE, 0.0f, 0.0f};
    textPosition[0] = textPosition[1] = textPosition[2] = 0.0f;
    menuState = leaveStep = openingStep = 0;
    pictureColour = 0;
    leaveLevel = leaveCounter = openingCounter = fadeStep = 0;
    openingLevel = FULL_BRIGHTNESS;
    menuCursor = slotCursor = confirmCursor = 0;
    pictureReady = false;
    RerunUpdate = 0;
}

void CTitle::ReleaseTitle()
{
    DeletePicture();
}

void CTitle::DeletePicture()
{
    // Clearing pictureReady makes DrawTitlePicture skip drawing until a picture is loaded again.
    delete picture;
    picture = nullptr;
    pictureReady = false;
}

void CTitle::LayoutTitleWindows()
{
    const auto& topMenu = FixedWindowRect(MENU_TOP_WINDOW);
    const auto& slotList = FixedWindowRect(MENU_SLOT_WINDOW);
    const auto& slotConfirm = FixedWindowRect(MENU_SLOT_CONFIRM_WINDOW);
    // Half the width of the top menu, truncated to whole pixels. For example, a width of 201 gives
    // 100.
    const float shift = static_cast<float>(static_cast<int>((topMenu.right - topMenu.left) / 2.0f));

    auto& menu = FixedWindowRect(TITLE_MENU_WINDOW);
    // Works out to a window from (30, 20) to (160, 116).
    menu = {30.0f, 20.0f, 2.0f * 2.0f + 30.0f + 16.0f + 110.0f, 2.0f * 2.0f + 20.0f + 16.0f + 72.0f + 4.0f};
    textPosition[0] = menu.left + 10.0f;
    textPosition[1] = menu.top + 10.0f;
    // The depth that DrawTitle passes to DrawTitleText for the menu text.
    textPosition[2] = 0.299f;

    auto& load = FixedWindowRect(TITLE_LOAD_WINDOW);
    // The load window is moved right by `shift` and given the size of the slot list.
    load.left = 30.0f + shift;
    load.top = 20.0f;
    load.right = load.left + (slotList.right - slotList.left);
    load.bottom = load.top + (slotList.bottom - slotList.top);

    auto& confirm = FixedWindowRect(TITLE_CONFIRM_WINDOW);
    // Moved right by another `shift`. OpenTitleMenu recomputes its top and bottom to line up with
    // the chosen slot.
    confirm.left = load.left + shift;
    confirm.top = 20.0f;
    confirm.right = confirm.left + (slotConfirm.right - slotConfirm.left);
    confirm.bottom = confirm.top + (slotConfirm.bottom - slotConfirm.top);
}

// Starts opening step 3, which raises pictureColour from black by fadeStep each frame.
void CTitle::StartScreenFade()
{
    LoadTitlePicture();
    openingStep = 3;
    fadeStep = kLevelStep;
    openingLevel = 0;
    pictureColour = OPAQUE_BLACK;
}

void CTitle::LoadTitlePicture()
{
    // An existing picture is kept, so the calls from the opening, StartScreenFade and
    // OpenTitleMenu load it only once.
    if (picture != nullptr)
        return;
    pictureReady = false;
    // If allocation fails, the error is reported and pictureReady stays false, so no picture is
    // drawn.
    picture = new (std::nothrow) CTexture();
    if (picture == nullptr) {
        REPORT_ERROR(SOURCE_TITLE, LINE_TITLE_PICTURE_RECORD, ERROR_NO_MEMORY);
        return;
    }
    // If the texture fails to load, pictureReady stays false and DrawTitlePicture draws nothing.
    if (!picture->LoadTexture(0, PACK_TITLE_PICTURE))
        return;
    float u[4];
    float v[4];
    picture->RectToUV(kPictureTexels[0], kPictureTexels[1], kPictureTexels[2], kPictureTexels[3], u, v);
    for (int corner = 0; corner < 4; ++corner) {
        pictureQuad[corner].u = u[corner];
        pictureQuad[corner].v = v[corner];
    }
    pictureReady = true;
}

// ----------------------------------------------------------------------------
// The title menu

void CTitle::UpdateTitle()
{
    // The key repeat is updated before the dispatch, so each state's cursor movement sees this
    // frame's repeat.
    TheMapMenu->UpdateKeyRepeat();
    switch (menuState) {
    case TITLE_MENU_MAIN:
        UpdateMainMenu();
        break;
    case TITLE_MENU_LOAD:
        UpdateLoadWindow();
        break;
    case TITLE_MENU_CONFIRM:
        UpdateLoadConfirm();
        break;
    default:
        break;
    }
}

void CTitle::UpdateMainMenu()
{
    if (!ConfirmPushed()) {
        TheMapMenu->MoveMenuCursorByKeys(menuCursor, 3);
        TheMapMenu->AnimateMenuCursor();
        return;
    }
    switch (menuCursor) {
    case 0:
        PlaySoundEffect(SE_CONFIRM);
        // Starts a new game, which resets the game data before entering the map.
        StartNewGame(true);
        break;
    case 1:
        PlaySoundEffect(SE_CONFIRM);
        OpenTitleMenu(TITLE_MENU_LOAD);
        break;
    default:
        // Quitting plays no sound: the game is closing.
        TheMapMenu->ResetKeyRepeat();
        TheMapMenu->ResetMenuCursorAnimation();
        TheMapMenu->QuitGame();
        break;
    }
}

void CTitle::UpdateLoadWindow()
{
    if (ConfirmPushed()) {
        // An empty slot plays the refusal sound and stays in the slot list.
        if (!TheMapMenu->saveSlots[slotCursor].filled) {
            PlaySoundEffect(SE_REFUSE);
            return;
        }
        PlaySoundEffect(SE_CONFIRM);
        OpenTitleMenu(TITLE_MENU_CONFIRM);
    } else if (CancelPushed()) {
        PlaySoundEffect(SE_CANCEL);
        SetTitleMenuState(TITLE_MENU_MAIN);
    } else {
        TheMapMenu->MoveMenuCursorByKeys(slotCursor, SAVE_SLOT_COUNT);
        TheMapMenu->AnimateMenuCursor();
    }
}

void CTitle::UpdateLoadConfirm()
{
    if (ConfirmPushed()) {
        PlaySoundEffect(SE_CONFIRM);
        // A save that fails to load shows its own message; back to the slots.
        if (confirmCursor == 0 && TheSaveFile->LoadGame(slotCursor))
            StartNewGame(false);
        else
            SetTitleMenuState(TITLE_MENU_LOAD);
    } else if (CancelPushed()) {
        PlaySoundEffect(SE_CANCEL);
        SetTitleMenuState(TITLE_MENU_LOAD);
    } else {
        TheMapMenu->MoveMenuCursorByKeys(confirmCursor, 2);
        TheMapMenu->AnimateMenuCursor();
    }
}

void CTitle::OpenTitleMenu(int which)
{
    switch (which) {
    case TITLE_MENU_MAIN: {
        TitleState = TITLE_MENU;
        bool anySave = false;
        for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot)
            anySave = anySave || TheSaveFile->SaveFileExists(slot);
        // The cursor starts on row 1 when any slot has a save file, and on row 0 otherwise.
        menuCursor = anySave ? 1 : 0;
        TheMapMenu->cursorWindow = TITLE_MENU_WINDOW;
        SetTitleMenuState(TITLE_MENU_MAIN);
        // Full brightness and white are set here because the opening's fade may not have finished.
        openingLevel = FULL_BRIGHTNESS;
        pictureColour = OPAQUE_WHITE;
        LoadTitlePicture();
        break;
    }
    case TITLE_MENU_LOAD:
        // Starts on the latest save. SetTitleMenuState then places the cursor row there.
        slotCursor = static_cast<std::int8_t>(TheSaveFile->FindLatestSaveSlot());
        TheMapMenu->cursorWindow = TITLE_LOAD_WINDOW;
        SetTitleMenuState(TITLE_MENU_LOAD);
        TheMapMenu->RefreshMenuList(MenuLoadSlot, true);
        // Reads saveSlots after RefreshMenuList. If the latest slot shows as empty, the cursor
        // falls back to row 0 and is placed again.
        if (slotCursor != 0 && !TheMapMenu->saveSlots[slotCursor].filled) {
            slotCursor = 0;
            TheMapMenu->PlaceMenuCursorRow(FixedWindowRect(TITLE_LOAD_WINDOW).top, 0);
        }
        break;
    case TITLE_MENU_CONFIRM: {
        confirmCursor = 0;
        TheMapMenu->cursorWindow = TITLE_CONFIRM_WINDOW;
        auto& confirm = FixedWindowRect(TITLE_CONFIRM_WINDOW);
        // Lines the confirm window up with the chosen slot's row; for example, slot 2 puts its top
        // two row pitches below the load window's top.
        confirm.top = FixedWindowRect(TITLE_LOAD_WINDOW).top + WINDOW_ROW_PITCH * static_cast<float>(slotCursor);
        confirm.bottom = confirm.top + 2.0f * 2.0f + 16.0f + 48.0f + 2.0f;
        // Pushes the new rectangle to the window set before SetTitleMenuState places the cursor
        // inside it.
        TheFixedWindowSet->SetFixedWindowRect(TITLE_CONFIRM_WINDOW);
        SetTitleMenuState(TITLE_MENU_CONFIRM);
        break;
    }
    default:
        break;
    }
}

void CTitle::SetTitleMenuState(int state)
{
    // Out-of-range states are ignored, leaving the menu and cursor untouched.
    if (state < TITLE_MENU_MAIN || state > TITLE_MENU_CONFIRM)
        return;
    menuState = state;
    TheMapMenu->ResetMenuCursorAnimation();
    TheMapMenu->ResetKeyRepeat();
    // Both the window and the cursor are chosen by state. The states must therefore be 0, 1 and 2,
    // and their windows must follow one another from TITLE_MENU_WINDOW.
    const int window = TITLE_MENU_WINDOW + state;
    const std::int8_t cursors[3] = {menuCursor, slotCursor, confirmCursor};
    TheMapMenu->cursorWindow = window;
    TheMapMenu->PlaceMenuCursorX(FixedWindowRect(window).left);
    TheMapMenu->PlaceMenuCursorRow(FixedWindowRect(window).top, cursors[state]);
}

// ----------------------------------------------------------------------------
// Into the field

void CTitle::StartNewGame(bool newGame)
{
    // The title music fades out while the leave fade runs.
    ThePlayBGM->FadeOut(BGM_FIELD_TRACK, kMusicFadeOutMs);
    TitleState = TITLE_LEAVING;
    RerunUpdate = 0;
    if (newGame)
        TheGameData->NewGameData();
    TheGameData->ResetSessionState();
    EnterFieldMap(newGame);
    // Starts UpdateTitleFade from step 0 with the picture at full brightness.
    leaveStep = 0;
    leaveCounter = 0;
    leaveLevel = FULL_BRIGHTNESS;
    pictureColour = OPAQUE_WHITE;
}

void CTitle::EnterFieldMap(bool newGame)
{
    // A bad map number or entry is refused before the buffer is replaced.
    const int map = newGame ? GameData::kNewGameMap : TheGameData->playerMap;
    if (!LoadMapBlob(map)) {
        REPORT_ERROR(SOURCE_TITLE, LINE_TITLE_MAP_DATA, ERROR_NO_MEMORY);
        throw 0;
    }
    const int cellX = newGame ? GameData::kNewGameCellX : TheGameData->playerX;
    const int cellY = newGame ? GameData::kNewGameCellY : TheGameData->playerY;
    const int direction = newGame ? GameData::kNewGameFacing : TheGameData->playerFacing;
    // A failure here is only reported. Unlike a map that fails to load, it does not throw.
    if (!TheMap->SetMap(MapBlobBuffer, cellX, cellY, -1, -1, direction, false, 0, true, false))
        ReportMapNotSet(SOURCE_TITLE, LINE_TITLE_SET_MAP);
}

// Step 0 waits 10 frames. Step 1 dims the picture by kLevelStep each frame. Step 2 holds black for
// 30 frames, loads the field tune and sets the draw brightness to 0. Step 3 brightens the screen,
// then after 11 more frames hands control to the field.
void CTitle::UpdateTitleFade()
{
    switch (leaveStep) {
    case 0:
        if (++leaveCounter >= 10) {
            leaveStep = 1;
            leaveLevel = FULL_BRIGHTNESS;
            pictureColour = OPAQUE_WHITE;
        }
        break;
    case 1:
        // For example, a level of 16 gives grey 8 on one frame, then 0, which moves to step 2.
        leaveLevel -= kLevelStep;
        if (leaveLevel > 0) {
            pictureColour = Grey(leaveLevel);
        } else {
            leaveStep = 2;
            leaveCounter = 0;
            leaveLevel = 0;
            pictureColour = OPAQUE_BLACK;
        }
        break;
    case 2:
        if (++leaveCounter >= 30) {
            ThePlayBGM->LoadTune(BGM_FIELD_TRACK, TheMap->GetFieldTune(), false);
            leaveStep = 3;
            leaveCounter = 0;
            leaveLevel = 0;
            pictureColour = OPAQUE_WHITE;
            SetDrawBrightness(0);
        }
        break;
    case 3:
        if (leaveLevel < FULL_BRIGHTNESS) {
            // Clamps at FULL_BRIGHTNESS, so the last step can be shorter than kLevelStep.
            leaveLevel = leaveLevel + kLevelStep < FULL_BRIGHTNESS ? leaveLevel + kLevelStep : FULL_BRIGHTNESS;
            SetDrawBrightness(leaveLevel);
        } else if (++leaveCounter >= 11) {
            ThePlayBGM->Play(BGM_FIELD_TRACK);
            DeletePicture();
            SceneState = SCENE_FIELD;
            // Setting RerunUpdate and the field scene lets the field take over.
            RerunUpdate = 1;
            TheEvent->StartPendingEvent();
        }
        break;
    default:
        break;
    }
}

// ----------------------------------------------------------------------------
// The opening

void CTitle::UpdateTitleOpening()
{
    // Step 0 waits 10 frames. Step 1 darkens the screen by kLevelStep each frame, then restores
    // full draw brightness. Step 2 loads the picture at frame 20 and the title tune at frame 30.
    // Step 3 fades the picture in. Step 4 waits 11 frames, then opens the menu.
    switch (openingStep) {
    case 0:
        if (++openingCounter >= 10) {
            openingStep = 1;
            openingLevel = FULL_BRIGHTNESS;
            SetDrawBrightness(FULL_BRIGHTNESS);
        }
        break;
    case 1:
        openingLevel -= kLevelStep;
        if (openingLevel > 0) {
            SetDrawBrightness(openingLevel);
        } else {
            SetDrawBrightness(FULL_BRIGHTNESS);
            openingStep = 2;
            openingCounter = 0;
        }
        break;
    case 2:
        ++openingCounter;
        if (openingCounter == 20)
            LoadTitlePicture();
        if (openingCounter >= 30) {
            ThePlayBGM->LoadTune(BGM_FIELD_TRACK, BGM_TITLE_TUNE, false);
            // StartScreenFade calls LoadTitlePicture again, which does nothing once the picture
            // loaded at frame 20.
            StartScreenFade();
        }
        break;
    case 3:
        openingLevel += fadeStep;
        // With fadeStep 8, the picture goes grey 8, 16 and so on until the level reaches full
        // brightness.
        if (openingLevel < FULL_BRIGHTNESS) {
            pictureColour = Grey(openingLevel);
        } else {
            pictureColour = OPAQUE_WHITE;
            openingStep = 4;
            openingCounter = 0;
        }
        break;
    case 4:
        if (++openingCounter >= 11) {
            // Fresh game data is set up before the menu opens.
            TheGameData->NewGameData();
            OpenTitleMenu(TITLE_MENU_MAIN);
            ThePlayBGM->Play(BGM_FIELD_TRACK);
        }
        break;
    default:
        break;
    }
}

// Restarts the opening from step 0 at full brightness.
void CTitle::ReturnToTitle()
{
    ThePlayBGM->FadeOut(BGM_FIELD_TRACK, kMusicFadeOutMs);
    SceneState = SCENE_TITLE;
    MapSceneState = MAP_SCENE_WALK;
    TitleState = TITLE_OPENING;
    openingStep = 0;
    openingLevel = FULL_BRIGHTNESS;
    openingCounter = 0;
    SetDrawBrightness(FULL_BRIGHTNESS);
}

// ----------------------------------------------------------------------------
// Drawing

void CTitle::DrawTitlePicture()
{
    // Nothing is drawn until LoadTitlePicture has finished successfully.
    if (!pictureReady)
        return;
    SetCachedFvf(FVF_TEXTURED);
    SetCachedTexture(GetTextureHandle(*picture));
    // Every draw writes pictureColour into all four corners, so a fade only has to change
    // pictureColour.
    for (auto& corner : pictureQuad)
        corner.colour = pictureColour;
    DrawQuadStrip(pictureQuad, sizeof(TexturedVertex));
}

bool CTitle::DrawTitleText(float x, float y, float z, std::uint32_t colour, const char16_t* text, int line)
{
    const float position[3] = {x, y, z};
    int length = 0;
    // Counts char16_t units up to the terminating zero.
    while (text[length] != 0)
        ++length;
    if (ZephTextTexture->DrawString(position, colour, text, length, WINDOW_ROW_PITCH, TEXT_NO_WRAP, TEXT_WHOLE, 0))
        return true;
    // Reports the caller's line id, so each text has its own error source.
    REPORT_ERROR(SOURCE_TITLE, line, ERROR_TEXTURE_LOAD);
    return false;
}

void CTitle::DrawTitle()
{
    DrawTitlePicture();
    // The menu window and its text change appearance once a sub-window is open.
    TheFixedWindowSet->DrawFixedWindow(TITLE_MENU_WINDOW, menuState == TITLE_MENU_MAIN ? 0 : 1);
    const std::uint32_t menuColour = menuState == TITLE_MENU_MAIN ? OPAQUE_WHITE : kGreyText;
    // If the menu text fails to draw, the rest of the frame is skipped, the cursor included.
    if (!DrawTitleText(textPosition[0], textPosition[1], textPosition[2], menuColour, kMenuText, LINE_TITLE_MENU_TEXT))
        return;
    if (menuState == TITLE_MENU_LOAD) {
        // The slot list leaves its window to us.
        TheFixedWindowSet->DrawFixedWindow(TITLE_LOAD_WINDOW, 0);
        TheMapMenu->DrawSaveSlotWindow(TITLE_LOAD_WINDOW, true, true);
    } else if (menuState == TITLE_MENU_CONFIRM) {
        TheFixedWindowSet->DrawFixedWindow(TITLE_LOAD_WINDOW, 1);
        TheMapMenu->DrawSaveSlotWindow(TITLE_LOAD_WINDOW, false, true);
        TheFixedWindowSet->DrawFixedWindow(TITLE_CONFIRM_WINDOW, 0);
        const auto& confirm = FixedWindowRect(TITLE_CONFIRM_WINDOW);
        if (!DrawTitleText(confirm.left + 10.0f, confirm.top + 10.0f, 0.295f, OPAQUE_WHITE, u"ロード",
                           LINE_TITLE_CONFIRM_LOAD))
            return;
        if (!DrawTitleText(confirm.left + 10.0f, confirm.top + 10.0f + WINDOW_ROW_PITCH, 0.295f, OPAQUE_WHITE,
                           u"やめる", LINE_TITLE_CONFIRM_CANCEL))
            return;
    }
    // The cursor is drawn last, on top of every window.
    TheMapMenu->DrawMenuCursor();
}
