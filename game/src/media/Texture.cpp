/*
 * Loads images from the engine's pack reader into CTexture records, keeps their level-0 size as
 * floats and maps pixel rectangles to texture coordinates for strip-ordered quads. The free
 * functions keep CurrentFvf and CurrentTexture in step with the device so repeated draws skip
 * redundant calls; ResetRenderStateCaches must run whenever the device state is unknown, or the
 * caches would skip a setting the device has lost.
 */
#include "media/Texture.h"

#include "core/ReportLines.h"
#include "core/ZephGlobals.h"

namespace {
const char* const kSourceName = "Texture";
} // namespace

void CTexture::InitTexture()
{
    texture = nullptr;
    width = 0.0f;
    height = 0.0f;
}

bool CTexture::LoadTexture(int pack, int entry)
{
    // Fails with no pack reader, a failed read, or a null texture; width and height keep their
    // earlier values then.
    if (ZephFilePack == nullptr || !ZephFilePack->LoadTexture(&texture, pack, entry) || texture == nullptr) {
        REPORT_ERROR(kSourceName, LINE_TEXTURE_ENTRY, ERROR_TEXTURE_LOAD);
        return false;
    }
    D3DSURFACE_DESC desc{};
    if (FAILED(texture->GetLevelDesc(0, &desc))) {
        REPORT_ERROR(kSourceName, LINE_TEXTURE_LEVEL, ERROR_TEXTURE_LOAD);
        return false;
    }
    width = static_cast<float>(desc.Width);
    height = static_cast<float>(desc.Height);
    // The negated tests also refuse NaN; a zero size is refused because PixelToU and PixelToV
    // divide by it.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        REPORT_ERROR(kSourceName, LINE_TEXTURE_SIZE, ERROR_TEXTURE_LOAD);
        return false;
    }
    return true;
}

void CTexture::ReleaseTexture()
{
    if (texture == nullptr)
        return;
    // The pack reader made it and takes it back; without one (late shutdown)
    // the reference is dropped directly so nothing leaks.
    if (ZephFilePack != nullptr)
        ZephFilePack->ReleaseTexture(texture);
    else
        texture->Release();
    texture = nullptr;
}

void CTexture::RectToUV(float left, float top, float right, float bottom, float u[4], float v[4]) const
{
    PixelToU(left, right, u);
    PixelToV(top, bottom, v);
}

void CTexture::PixelToU(float left, float right, float u[4]) const
{
    // Width 256, left 64, right 128 gives u 0.25 for corners 0 and 2 and 0.5 for corners 1 and 3.
    u[0] = u[2] = left / width;
    u[1] = u[3] = right / width;
}

void CTexture::PixelToV(float top, float bottom, float v[4]) const
{
    // Top goes to the first two strip corners, bottom to the last two.
    v[0] = v[1] = top / height;
    v[2] = v[3] = bottom / height;
}

// ---------------------------------------------------------------------------

void SetCachedFvf(std::uint32_t fvf)
{
    if (CurrentFvf == fvf)
        return;
    D3DDevice->SetFVF(fvf);
    CurrentFvf = fvf;
}

void SetCachedTexture(Direct3DTexture9* texture)
{
    if (CurrentTexture == texture)
        return;
    D3DDevice->SetTexture(0, texture);
    CurrentTexture = texture;
}

void ResetRenderStateCaches()
{
    // The next SetCachedFvf with any other format reaches the device.
    CurrentFvf = 0xFFFFFFFFu;
    CurrentTexture = nullptr;
    // Stage 0 is emptied on the device too, so the null in the cache matches it.
    D3DDevice->SetTexture(0, nullptr);
}

HRESULT DrawQuadStrip(const void* vertices, std::uint32_t stride)
{
    // Four strip vertices make exactly two triangles.
    return D3DDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, stride);
}

void DrawTexturedQuad(const CTexture* texture, const TexturedVertex quad[4])
{
    // Without a record or its texture nothing is drawn and both caches stay as they were.
    if (texture == nullptr || GetTextureHandle(*texture) == nullptr)
        return;
    SetCachedTexture(GetTextureHandle(*texture));
    SetCachedFvf(FVF_TEXTURED);
    DrawQuadStrip(quad, sizeof(TexturedVertex));
}
