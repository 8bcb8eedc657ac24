// The event screen effect: a map change behind a white-out, shown as a white
// overlay or, where the device and the player's options allow, as a circle
// closing on the event and opening on the target through the shader.
#include <algorithm>
#include <cmath>

#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/SceneState.h"
#include "field/FieldServices.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/ScreenEffect.h"
#include "field/event/Event.h"
#include "media/PlayBGM.h"
#include "media/PlaySE.h"
#include "media/Shader.h"
#include "media/Texture.h"
#include "record/Pipkorn.h"

using namespace mapchange;

namespace {

// Width of the square texture space. Both circle coordinates divide by it, so screen distances
// keep their aspect.
constexpr float kWidth = 640.0f;
// The 480-pixel screen sits in a square space 640 units on a side.
constexpr float kScreenTopV = 0.125f;
// 0.125 is 80/640, the band above a 480-pixel screen centred in 640 units.
constexpr float kScreenBottomV = 0.875f;
// Where the view puts the target cell once the map has been entered.
constexpr int kTargetColumnLimit = 9;
// Without a given cell, the centre comes from the record's column (at most 9) and its row, which
// is counted from 1 and held to 1..7.
constexpr int kTargetRowLimit = 7;

// The circle needs the request, a loaded and usable screen effect shader, and effect option 0.
// Otherwise the white overlay is drawn instead.
bool CircleAllowed(bool asked)
{
    return asked && TheShader != nullptr && TheShader->screenEffect != nullptr && TheShader->screenEffectUsable &&
           TheGameData->effectOption == 0;
}

} // namespace

void CScreenEffect::StartEventScreenEffect(const std::int32_t* record, bool circleOut, bool circleIn, bool keepMusic,
                                           std::optional<MapCell> centre)
{
    SceneState = SCENE_EVENT_EFFECT;
    PlaySoundEffect(SE_WHITE_OUT);
    TheMapCharacter->ResetPlayerMove();
    TheMapCharacter->SetArrivalCheck();
    // The record is copied, so the caller's block does not need to outlive this call.
    std::copy(record, record + kBlockWords, eventRecord);
    RerunUpdate = 0;
    // Music restarts afterwards only when the target map differs and the caller did not ask to
    // keep it.
    restartMusicAfterwards = TheMap->GetMapNumber() != eventRecord[Map] && !keepMusic;
    circleOnFadeOut = CircleAllowed(circleOut);
    circleOnFadeIn = CircleAllowed(circleIn);
    // Only the fade-out centre is known now; the fade-in centre is set once the target map has
    // been entered.
    if (circleOnFadeOut)
        PrepareEventScreenEffectCentre(centre);
    // Running one update here starts the change on this same frame.
    UpdateEventScreenEffect();
}

void CScreenEffect::FinishEventScreenEffect()
{
    if (restartMusicAfterwards)
        ThePlayBGM->Play(BGM_FIELD_TRACK);
    SceneState = SCENE_FIELD;
    MapSceneState = MAP_SCENE_WALK;
    RerunUpdate = 1;
    // The command that started the effect is over: no record or words of it stay current.
    TheEvent->ClearEventState();
    // A refused change starts no pending event.
    if (eventRecord[Loaded] != kRefused)
        TheEvent->StartPendingEvent();
}

void CScreenEffect::UpdateEventScreenEffect()
{
    // Handed over and done both end the effect: its road never leaves this scene.
    if (ChangeMap(eventRecord, false, true) != kRunning) {
        FinishEventScreenEffect();
        return;
    }
    // ChangeMap advances the steps, and this switch only follows them: step 2 fades out, step 3
    // holds white and step 4 fades in.
    switch (eventRecord[Step]) {
    case 2:
        if (circleOnFadeOut)
            UpdateEventScreenEffectRadius();
        return;
    case 3:
        // On the first white frame the target map is already in, so the fade-in centre comes from
        // the record's column and row.
        if (eventRecord[Frame] == 0 && circleOnFadeIn)
            PrepareEventScreenEffectCentre(std::nullopt);
        return;
    case 4:
        if (circleOnFadeIn)
            UpdateEventScreenEffectRadius();
        return;
    default:
        return;
    }
}

void CScreenEffect::DrawWhiteOverlay(int alpha)
{
    // Puts the alpha in the top byte and white in the three colour bytes.
    CMapCharacter::DrawScreenRect(static_cast<std::uint32_t>(alpha) << 24 | 0x00FFFFFFu, 0.0f);
}

void CScreenEffect::DrawEventScreenEffect()
{
    DrawMapLayers();
    // Whiteness grows as the record's brightness falls.
    const int whiteness = FULL_BRIGHTNESS - eventRecord[Brightness];
    switch (eventRecord[Step]) {
    case 2:
        if (circleOnFadeOut)
            DrawEventScreenEffectCircle();
        else
            DrawWhiteOverlay(whiteness);
        return;
    case 3:
        // Step 3 keeps the screen fully white while the map is swapped.
        DrawWhiteOverlay(FULL_BRIGHTNESS);
        return;
    case 4:
        if (circleOnFadeIn)
            DrawEventScreenEffectCircle();
        else
            DrawWhiteOverlay(whiteness);
        return;
    default:
        return;
    }
}

void CScreenEffect::PrepareEventScreenEffectCentre(std::optional<MapCell> cell)
{
    float px = 0.0f, py = 0.0f;
    if (cell) {
        TheEvent->CellToScreen(cell->x, cell->y, px, py);
    } else {
        px = TILE_SIZE * static_cast<float>(std::min(eventRecord[Column], kTargetColumnLimit));
        py = TILE_SIZE * static_cast<float>(std::clamp(eventRecord[Row], 1, kTargetRowLimit) - 1);
    }
    // Example: a tile centre at pixel (320, 240) gives u 0.5 and v 0.125 + 0.375 = 0.5.
    circleCentre[0] = (px + TILE_SIZE / 2) / kWidth;
    circleCentre[1] = kScreenTopV + (py + TILE_SIZE / 2) / kWidth;
    // The centre is stored either way, but the shader is only set while a circle is in use.
    if (!circleOnFadeOut && !circleOnFadeIn)
        return;
    D3DXEffect* effect = TheShader->screenEffect;
    // A negative result from the effect hands over to DisableEventScreenEffectCircle and leaves
    // circleRadius as it was.
    if (effect->SetFloatArray(TheShader->screenTextureCenterPos, circleCentre, 2) < 0) {
        DisableEventScreenEffectCircle();
        return;
    }
    const float dx = std::max(circleCentre[0], 1.0f - circleCentre[0]);
    const float dy = std::max(circleCentre[1] - kScreenTopV, kScreenBottomV - circleCentre[1]);
    // The radius reaches the screen corner farthest from the centre, or the
    // ScreenCornerDistancePow2 distance if that is larger, plus kCircleEdge so the soft edge
    // clears the screen when fully open.
    circleRadius = std::sqrt(std::max(dx * dx + dy * dy, ScreenCornerDistancePow2())) + kCircleEdge;
}

void CScreenEffect::UpdateEventScreenEffectRadius()
{
    // Full brightness gives a radius of 0, and zero brightness gives the full circleRadius.
    const float whiteness = static_cast<float>(FULL_BRIGHTNESS - eventRecord[Brightness]) / FULL_BRIGHTNESS;
    const float r = whiteness * circleRadius;
    // inner is the square of the radius less the edge width, or 0 while r is smaller than the
    // edge.
    const float inner = r < kCircleEdge ? 0.0f : (r - kCircleEdge) * (r - kCircleEdge);
    D3DXEffect* effect = TheShader->screenEffect;
    if (effect->SetFloat(TheShader->screenMinDistance, r) < 0 ||
        effect->SetFloat(TheShader->screenMinDistancePow2, r * r) < 0 ||
        effect->SetFloat(TheShader->screenMaxDistancePow2, inner) < 0)
        DisableEventScreenEffectCircle();
}

void CScreenEffect::DrawEventScreenEffectCircle()
{
    if (!circleOnFadeOut && !circleOnFadeIn)
        return;
    D3DXEffect* effect = TheShader->screenEffect;
    // No texture is bound; the shader draws the full-screen quad built in InitScreenEffect.
    SetCachedTexture(nullptr);
    std::uint32_t passes = 0;
    if (effect->Begin(&passes, 0) < 0)
        return;
    // End is still called after a successful Begin, even when the pass fails.
    if (effect->BeginPass(0) >= 0) {
        SetCachedFvf(FVF_TEXTURE_ONLY);
        DrawQuadStrip(effectQuad, sizeof(TextureOnlyVertex));
        effect->EndPass();
    }
    effect->End();
}
