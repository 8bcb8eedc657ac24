/*
 * Holds the game's parts as members of one object, publishes them through global pointers and
 * drives them each frame. CreateGameMain builds it on zeroed storage, and InitGameMain sets the
 * parts up, lays out their windows and starts the title opening. Each frame, UpdateGameMain runs
 * UpdateScene, which dispatches on SceneState and its sub-states and may run again within the
 * frame, then DrawScene, which dispatches on the same states to draw and present. Around a device
 * reset, ReleaseDeviceResources records which effects held captures so that RestoreDeviceResources
 * rebuilds only those.
 */
#include "main/GameMain.h"

#include <cstring>
#include <new>

#include "record/Pipkorn.h"
#include "media/PlayBGM.h"
#include "media/PlaySE.h"
#include "core/ReportLines.h"
#include "core/ZephGlobals.h"

namespace {

constexpr const char* kSource = "GameMain.cpp";
// Opaque black, used for the clear before drawing and again after a lost present.
constexpr std::uint32_t kClearColour = 0xFF000000u;
// A scene update that keeps asking to run again is cut off here; no part
// needs more than a few reruns in one frame.
constexpr int kMaxUpdatesPerFrame = 16;

} // namespace

CGameMain* CreateGameMain()
{
    // Running out of memory gives null rather than a throw; the caller reports it.
    void* storage = ::operator new(sizeof(CGameMain), std::nothrow);
    if (storage == nullptr)
        return nullptr;
    // The storage is zeroed before the constructor runs, so members the constructor does not set
    // start at zero; InitGameMain relies on the restore flags being clear.
    std::memset(storage, 0, sizeof(CGameMain));
    auto* game = new (storage) CGameMain();
    // Published before InitGameMain so that parts can reach the game through TheGameMain while
    // they are set up. An error reported during set-up still returns the object, and only
    // ErrorFlag tells of it.
    TheGameMain = game;
    game->InitGameMain();
    return game;
}

void DeleteGameMain(CGameMain* game)
{
    if (game == nullptr)
        return;
    // The parts are released before the destructor runs, and the memory goes back through the
    // plain operator delete that matches the operator new which made it.
    game->ReleaseGameMain();
    game->~CGameMain();
    ::operator delete(game);
}

void CGameMain::InitGameMain()
{
    // The parts, in member order.
    Character.InitCharacter();
    BattleBackground.InitBattleBackground();
    CharaShot.InitCharaShot();
    DrawBattleSortObject.InitDrawBattleSortObject();
    MagicCircle.InitMagicCircle();
    EnemyGroup.InitEnemy();
    BattleTouch.InitBattleTouch();
    EnemyShotList.InitEnemyShot();
    BattleEffect.InitBattleEffect();
    Map.InitMap();
    DrawSortObject.InitDrawSortObject();
    MapCharacter.InitMapCharacter();
    Object.InitObject();
    Event.InitEvent();
    MapMenu.InitMapMenu();
    ScreenEffect.InitScreenEffect();
    Shader.InitShader();
    MapNameEffect.InitMapNameEffect();
    SaveFile.InitSaveFile();
    GameOverEffect.InitGameOverEffect();
    BattleMenu.InitBattleMenu();
    BattleEnd.InitBattleEnd();
    EncountEffect.InitEncountEffect();
    Title.InitTitle();

    // The shared pointers, in the same order.
    TheCharacter = &Character;
    TheBattleBackground = &BattleBackground;
    TheCharaShot = &CharaShot;
    TheDrawBattleSortObject = &DrawBattleSortObject;
    TheMagicCircle = &MagicCircle;
    TheEnemyGroup = &EnemyGroup;
    TheBattleTouch = &BattleTouch;
    TheEnemyShotList = &EnemyShotList;
    TheBattleEffect = &BattleEffect;
    TheMap = &Map;
    TheDrawSortObject = &DrawSortObject;
    TheMapCharacter = &MapCharacter;
    TheObject = &Object;
    TheEvent = &Event;
    TheFixedWindowSet = &FixedWindowSet;
    TheMapMenu = &MapMenu;
    TheScreenEffect = &ScreenEffect;
    TheShader = &Shader;
    TheMapNameEffect = &MapNameEffect;
    TheSaveFile = &SaveFile;
    TheGameOverEffect = &GameOverEffect;
    TheBattleMenu = &BattleMenu;
    TheBattleEnd = &BattleEnd;
    TheEncountEffect = &EncountEffect;
    TheTitle = &Title;

    // Only the back buffer is taken here: the restore flags are still clear.
    if (!RestoreDeviceResources())
        REPORT_ERROR(kSource, LINE_GAMEMAIN_RESTORE_RESOURCES, ERROR_RESOURCE_CREATE);
    Shader.CreateShaders();
    // Window layouts.
    MapMenu.LayoutMapMenuWindows();
    Title.LayoutTitleWindows();
    Event.LayoutEventWindows();
    BattleMenu.LayoutBattleMenu();
    TheGameData->LayoutGameDataWindows();
    FixedWindowSet.InitFixedWindow();
    MapNameEffect.InitMapNameText();
    BattleBackground.SyncHudFromParty();
    // The game data is set to a new game and the session state is reset before the title starts.
    TheGameData->NewGameData();
    TheGameData->ResetSessionState();
    ThePlayBGM->InitTunes();
    // Without its sound effects the game does not enter the title.
    if (!ThePlaySE->InitPlaySE()) {
        REPORT_ERROR(kSource, LINE_GAMEMAIN_SOUND_EFFECTS, ERROR_WAVE_LOAD);
        // Returning here skips setting the scene numbers and starting the fade, so SceneState and
        // TitleState keep whatever values they had; the reported error is left to end the game.
        return;
    }
    // The title opening.
    SceneState = SCENE_TITLE;
    // The title opening is set and its fade started, and UpdateTitleScene and DrawTitleScene then
    // step through it.
    TitleState = TITLE_OPENING;
    Title.StartScreenFade();
}

void CGameMain::ReleaseGameMain()
{
    // The map blob is freed first, then the parts in the reverse of the order InitGameMain set
    // them up.
    ReleaseMapData();
    Title.ReleaseTitle();
    EncountEffect.ReleaseEncountEffect();
    BattleMenu.ReleaseBattleMenu();
    GameOverEffect.ReleaseGameOverEffect();
    SaveFile.CloseSaveFile();
    MapNameEffect.ReleaseMapNameEffect();
    Shader.ReleaseShader();
    ScreenEffect.ReleaseScreenEffect();
    MapMenu.ReleaseMapMenu();
    Event.ReleaseEvent();
    Object.ReleaseObject();
    DrawSortObject.ReleaseDrawSortObject();
    Map.ReleaseMap();
    BattleEffect.ReleaseBattleEffect();
    EnemyShotList.ReleaseEnemyShot();
    EnemyGroup.ReleaseEnemy();
    MagicCircle.ReleaseMagicCircle();
    CharaShot.ReleaseCharaShot();
    BattleBackground.ReleaseBattleBackground();
    Character.ReleaseCharacter();
}

void CGameMain::ReleaseMapData()
{
    // The pointer is nulled after freeing, so a second call frees nothing twice.
    if (MapBlobBuffer != nullptr) {
        ZephFilePack->FreeData(MapBlobBuffer);
        MapBlobBuffer = nullptr;
    }
}

void CGameMain::CountPlaySEFrame()
{
    // Called once per update pass, so a frame whose update reruns counts one sound-effect frame
    // for each pass.
    ThePlaySE->CountPlaySEFrame();
}

void CGameMain::UpdateGameMain()
{
    // While the window is inactive the scene is frozen, but it is still drawn and presented every
    // frame.
    if (WindowActive)
        UpdateScene();
    DrawScene();
}

// ----------------------------------------------------------------------------
// Scene update

void CGameMain::UpdateField()
{
    switch (MapSceneState) {
    case MAP_SCENE_WALK:
        // Characters move before the sort list is rebuilt, so drawing sees this frame's positions.
        MapCharacter.UpdateMapCharacter();
        DrawSortObject.MakeMapSortList();
        MapNameEffect.UpdateMapNameEffect();
        break;
    case MAP_SCENE_EVENT:
        Event.UpdateEvent();
        break;
    case MAP_SCENE_MENU:
        MapMenu.UpdateMapMenu();
        break;
    case MAP_SCENE_MENU_TRANSFER:
        MapCharacter.UpdateMenuTransfer();
        break;
    default:
        break;
    }
}

void CGameMain::UpdateTitleScene()
{
    switch (TitleState) {
    case TITLE_MENU:
        Title.UpdateTitle();
        break;
    case TITLE_LEAVING:
        Title.UpdateTitleFade();
        break;
    case TITLE_OPENING:
        Title.UpdateTitleOpening();
        break;
    default:
        break;
    }
}

void CGameMain::UpdateBattle()
{
    // The battle phase is held by the character part, and DrawLayers reads the same phase to draw
    // the battle.
    switch (Character.GetBattlePhase()) {
    case BATTLE_PHASE_OPENING:
        BattleEffect.UpdateBattleOpening();
        break;
    case BATTLE_PHASE_ACTION:
        BattleEffect.UpdateBattleAction();
        break;
    case BATTLE_PHASE_MENU:
        BattleMenu.UpdateBattleMenu();
        break;
    case BATTLE_PHASE_DEFEAT:
        BattleEffect.UpdateBattleDefeat();
        break;
    case BATTLE_PHASE_VICTORY:
        BattleEffect.UpdateBattleVictory();
        break;
    default:
        break;
    }
}

void CGameMain::UpdateScene()
{
    // A part that sets its rerun byte has the whole update run again in the
    // same frame, on the scene numbers as they then stand.
    for (int pass = 0; pass < kMaxUpdatesPerFrame; ++pass) {
        CountPlaySEFrame();
        std::uint8_t* rerun = nullptr;
        switch (SceneState) {
        case SCENE_FIELD: {
            // The state is read before the update because the update may change it, and the rerun
            // byte is honoured only when the pass began in the transfer state.
            const bool transferring = MapSceneState == MAP_SCENE_MENU_TRANSFER;
            UpdateField();
            if (transferring)
                rerun = &MapCharacter.RerunUpdate;
            break;
        }
        case SCENE_MAP_CHANGE:
            ScreenEffect.UpdateMapChange();
            rerun = &ScreenEffect.RerunUpdate;
            break;
        case SCENE_TITLE: {
            // As on the field, only a pass that began while leaving the title can ask for a rerun.
            const bool leaving = TitleState == TITLE_LEAVING;
            UpdateTitleScene();
            if (leaving)
                rerun = &Title.RerunUpdate;
            break;
        }
        // Encounter, battle and battle end supply no rerun byte, so their pass is always the
        // frame's last.
        case SCENE_ENCOUNT:
            EncountEffect.UpdateEncountEffect();
            break;
        case SCENE_BATTLE:
            UpdateBattle();
            break;
        case SCENE_BATTLE_END:
            BattleEnd.UpdateBattleEnd();
            break;
        case SCENE_GAME_OVER:
            GameOverEffect.UpdateGameOverEffect();
            rerun = &GameOverEffect.RerunUpdate;
            break;
        case SCENE_EVENT_EFFECT:
            ScreenEffect.UpdateEventScreenEffect();
            rerun = &ScreenEffect.RerunUpdate;
            break;
        default:
            break;
        }
        // Example: the title's leaving step sets Title.RerunUpdate to 1, the byte is cleared, and
        // the next pass runs on whatever SceneState the title left. On the sixteenth pass the byte
        // is cleared and the loop ends regardless.
        if (rerun == nullptr || *rerun == 0)
            return;
        *rerun = 0;
    }
}

// ----------------------------------------------------------------------------
// Drawing

void CGameMain::DrawField()
{
    // The map layers go under every field state; the menu transfer state draws only them.
    ScreenEffect.DrawMapLayers();
    switch (MapSceneState) {
    case MAP_SCENE_WALK:
        MapCharacter.DrawMapCharacter();
        MapNameEffect.DrawMapNameEffect();
        Map.DrawMapHud();
        break;
    case MAP_SCENE_EVENT:
        Event.DrawEvent();
        break;
    case MAP_SCENE_MENU:
        MapCharacter.DrawMapCharacter();
        MapMenu.DrawMapMenu();
        break;
    default:
        break;
    }
}

void CGameMain::DrawTitleScene()
{
    switch (TitleState) {
    case TITLE_MENU:
        Title.DrawTitle();
        break;
    case TITLE_LEAVING: {
        // Leaving steps 0 and 1 show the title picture and step 3 the map layers; any other step
        // leaves only the black clear.
        const int step = Title.GetLeaveStep();
        if (step == 0 || step == 1)
            Title.DrawTitlePicture();
        else if (step == 3)
            ScreenEffect.DrawMapLayers();
        break;
    }
    case TITLE_OPENING: {
        // The opening runs the other way: map layers at steps 0 and 1, the title picture at 3 and
        // 4, and only black at any other step.
        const int step = Title.GetOpeningStep();
        if (step == 0 || step == 1)
            ScreenEffect.DrawMapLayers();
        else if (step == 3 || step == 4)
            Title.DrawTitlePicture();
        break;
    }
    default:
        break;
    }
}

void CGameMain::DrawLayers()
{
    switch (SceneState) {
    case SCENE_FIELD:
        DrawField();
        break;
    case SCENE_MAP_CHANGE:
        ScreenEffect.DrawMapChange();
        break;
    case SCENE_TITLE:
        DrawTitleScene();
        break;
    case SCENE_ENCOUNT:
        EncountEffect.DrawEncountEffect();
        break;
    case SCENE_BATTLE:
        // The battle is drawn for the same phase that UpdateBattle dispatched on.
        BattleEffect.DrawBattle(Character.GetBattlePhase());
        break;
    case SCENE_BATTLE_END:
        BattleEnd.DrawBattleEnd();
        break;
    case SCENE_GAME_OVER:
        GameOverEffect.DrawGameOverEffect();
        break;
    case SCENE_EVENT_EFFECT:
        ScreenEffect.DrawEventScreenEffect();
        break;
    default:
        break;
    }
}

void CGameMain::DrawScene()
{
    // The clear comes before BeginScene, so if BeginScene fails nothing is drawn, but the cleared
    // frame is still presented.
    D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
    if (SUCCEEDED(D3DDevice->BeginScene())) {
        // Each scene starts with no pixel shader and with source-alpha blending, whatever the
        // previous frame's drawing left set.
        D3DDevice->SetPixelShader(nullptr);
        D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        D3DDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        D3DDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        // The cached vertex format and texture are reset along with unbinding stage 0, so the
        // cache agrees with the device when the layers begin drawing.
        CurrentFvf = 0xFFFFFFFFu;
        CurrentTexture = nullptr;
        D3DDevice->SetTexture(0, nullptr);
        DrawLayers();
        D3DDevice->EndScene();
    }
    const HRESULT presented = D3DDevice->Present();
    // A lost device is only flagged through DeviceLost and the target cleared again; nothing is
    // redrawn this frame.
    if (presented == D3DERR_DEVICELOST) {
        DeviceLost = 1;
        D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
    } else if (presented == D3DERR_DRIVERINTERNALERROR) {
        // A driver internal error is reported as an error rather than handled as a lost device.
        REPORT_ERROR(kSource, LINE_GAMEMAIN_DRIVER_INTERNAL, ERROR_DRIVER_INTERNAL);
    }
}

// ----------------------------------------------------------------------------
// Device reset

void CGameMain::ReleaseDeviceResources()
{
    // Each effect's state is read before its textures are released, because the flag decides
    // whether restore rebuilds it; an effect that was idle stays idle.
    MapNameRestore = MapNameEffect.IsMapNameEffectActive() ? 1 : 0;
    MapNameEffect.ReleaseMapNameCapture();
    GameOverRestore = GameOverEffect.IsGameOverEffectReady() ? 1 : 0;
    GameOverEffect.ReleaseGameOverTextures();
    EncountRestore = EncountEffect.IsEncountEffectReady() ? 1 : 0;
    EncountEffect.ReleaseEncountTextures();
    // The back buffer is released last, after the captures that return to it.
    TheGameData->ReleaseBackBuffer();
}

bool CGameMain::RestoreDeviceResources()
{
    // A back buffer that cannot be taken is a failure: every capture needs it
    // to return to the screen.
    const bool acquired = TheGameData->AcquireBackBuffer();
    // The effect captures are attempted even when the back buffer could not be taken; only that
    // acquisition decides the result.
    if (MapNameRestore)
        MapNameEffect.RestoreMapNameEffect();
    if (GameOverRestore)
        GameOverEffect.BeginSceneCapture();
    if (EncountRestore)
        EncountEffect.CaptureEncountScreen();
    return acquired;
}

void CGameMain::OnLostDevice()
{
    // Only the shader part reacts to lost and reset here; the effect captures go through
    // ReleaseDeviceResources and RestoreDeviceResources.
    Shader.OnLostDeviceShader();
}

void CGameMain::OnResetDevice()
{
    Shader.OnResetDeviceShader();
}
