/*
 * Implements the recording device's methods. State and draw calls append to the public vectors,
 * and each draw is stamped with the format in fvf_ and the stage-0 texture. SetTexture takes a
 * reference on each texture it holds in stageTexture, and releases it when the stage is replaced
 * or the device is destroyed. CreateTexture hands out MemoryTexture objects that are given
 * liveTextures. Shader and effect creation go to a software device that is made on first use, and
 * their results are wrapped in logging objects that write to objectLog.
 */
#include "fakes/RecordingDevice.h"

#include <cstring>

#include "platform/SoftwareDevice.h"

namespace fakes {

// The order matters. The stage references taken in SetTexture go first, then whatever is left in
// liveTextures, then the software device.
RecordingDevice::~RecordingDevice()
{
    // Each non-null stage holds one reference, taken in SetTexture, which is given back here.
    for (Direct3DTexture9*& texture : stageTexture)
        if (texture != nullptr)
            texture->Release();
    // Whatever is still alive leaked from the code under test; the tests
    // check liveTextures before the device goes.
    while (!liveTextures.empty())
        delete liveTextures.back(), liveTextures.pop_back();
    // The software device exists only if a shader or effect was ever created.
    if (programDevice_ != nullptr)
        programDevice_->Release();
}

// Leaves stageTexture, fvf_, pixelConstants, pixelConstantCalls, objectLog, renderTargets and the
// texture records alone, so the state in force carries into the next phase of a test.
void RecordingDevice::ForgetCalls()
{
    draws.clear();
    clears.clear();
    fvfCalls.clear();
    textureCalls.clear();
    pixelShaderCalls.clear();
    alphaBlendCalls.clear();
}

// Compares the format each draw was stamped with, not the format set now. After ForgetCalls it
// answers 0.
int RecordingDevice::CountDrawsWithFvf(std::uint32_t format) const
{
    int count = 0;
    for (const DrawnPrimitive& draw : draws)
        count += draw.fvf == format ? 1 : 0;
    return count;
}

// The pixel-shader version is the public field, so a test sets it before the code under test asks.
// The other values are fixed.
HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    *caps = {pixelShaderVersion, 0, 4096, 4096, 2};
    return D3D_OK;
}

HRESULT RecordingDevice::GetDisplayMode(D3DDISPLAYMODE* mode)
{
    *mode = {640, 480, 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
}

// fvf_ is the format stamped onto every later DrawPrimitiveUP.
HRESULT RecordingDevice::SetFVF(std::uint32_t fvf)
{
    fvfCalls.push_back(fvf);
    fvf_ = fvf;
    return D3D_OK;
}

// Only stages 0 and 1 are held. A refused stage is not recorded in textureCalls.
HRESULT RecordingDevice::SetTexture(std::uint32_t stage, Direct3DTexture9* texture)
{
    if (stage >= 2)
        return D3DERR_INVALIDCALL;
    textureCalls.push_back(texture);
    // The new texture is taken before the old one is released, so setting the same texture again
    // never drops its count to zero in between.
    if (texture != nullptr)
        texture->AddRef();
    if (stageTexture[stage] != nullptr)
        stageTexture[stage]->Release();
    stageTexture[stage] = texture;
    return D3D_OK;
}

// Vertex count: a triangle list takes 3 per primitive, any other type takes primitiveCount + 2. A
// strip of 2 copies 4 vertices and a list of 2 copies 6, each of stride bytes. The texture is
// recorded as a bare pointer, with no reference taken.
HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                         std::uint32_t stride)
{
    const std::size_t vertexCount = type == D3DPT_TRIANGLELIST ? primitiveCount * 3 : primitiveCount + 2;
    const auto* first = static_cast<const unsigned char*>(vertices);
    DrawnPrimitive& draw =
        draws.emplace_back(DrawnPrimitive{type,
                                          primitiveCount,
                                          stride,
                                          fvf_,
                                          stageTexture[0],
                                          std::vector<unsigned char>(first, first + vertexCount * stride),
                                          {}});
    // Only a two-triangle strip of TexturedVertex records fills the four corners. Every other draw
    // leaves them as {} made them.
    if (type == D3DPT_TRIANGLESTRIP && primitiveCount == 2 && stride == sizeof(TexturedVertex))
        std::memcpy(draw.vertex, vertices, sizeof(draw.vertex));
    return D3D_OK;
}

HRESULT RecordingDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                       std::uint32_t usage, D3DFORMAT format, D3DPOOL pool, Direct3DTexture9** texture)
{
    // Checked before the arguments, so even a request that would be refused uses up one planned
    // failure.
    if (failTextureCreations > 0) {
        --failTextureCreations;
        return E_OUTOFMEMORY;
    }
    // Managed pictures, or render targets in the default pool.
    const bool picture = usage == 0 && pool == D3DPOOL_MANAGED;
    const bool target = usage == D3DUSAGE_RENDERTARGET && pool == D3DPOOL_DEFAULT;
    // For example, a 0-wide texture, or a render target asked for in the managed pool, is refused.
    if (width == 0 || height == 0 || levels != 1 || format != D3DFMT_A8R8G8B8 || !(picture || target))
        return D3DERR_INVALIDCALL;
    *texture = new MemoryTexture(width, height, &liveTextures);
    // Counts successful creations only.
    ++texturesCreated;
    return D3D_OK;
}

HRESULT RecordingDevice::CreatePixelShader(const void* data, std::size_t length, Direct3DPixelShader9** shader)
{
    *shader = nullptr;
    Direct3DPixelShader9* real = nullptr;
    // On failure *shader stays null and the software device's result is passed on unchanged.
    const HRESULT result = ProgramDevice()->CreatePixelShader(data, length, &real);
    if (SUCCEEDED(result))
        *shader = new LoggingPixelShader(real, &objectLog);
    return result;
}

HRESULT RecordingDevice::SetPixelShaderConstantF(std::uint32_t startRegister, const float* values,
                                                 std::uint32_t vector4Count)
{
    // Counted before the failure check, so failed calls are counted too.
    ++pixelConstantCalls;
    if (failPixelConstants)
        return D3DERR_INVALIDCALL;
    // Each register takes four floats. Start 2 with count 2 fills register 2 from values[0..3] and
    // register 3 from values[4..7], replacing what was there.
    for (std::uint32_t i = 0; i < vector4Count; ++i)
        pixelConstants[startRegister + i].assign(values + i * 4, values + i * 4 + 4);
    return D3D_OK;
}

HRESULT RecordingDevice::CreateEffect(const void* data, std::size_t length, std::uint32_t flags, D3DXEffect** effect)
{
    *effect = nullptr;
    D3DXEffect* real = nullptr;
    // Same pattern as CreatePixelShader: null unless the software device succeeds, and its result
    // is returned as is.
    const HRESULT result = ProgramDevice()->CreateEffect(data, length, flags, &real);
    if (SUCCEEDED(result))
        *effect = new LoggingEffect(real, &objectLog);
    return result;
}

Direct3DDevice9* RecordingDevice::ProgramDevice()
{
    // Made once, as a 640 x 480 windowed device, and kept until the destructor releases it.
    if (programDevice_ == nullptr) {
        D3DPRESENT_PARAMETERS parameters{640, 480, D3DFMT_X8R8G8B8};
        parameters.Windowed = true;
        plat::CreateSoftwareDevice(parameters, &programDevice_);
    }
    return programDevice_;
}

} // namespace fakes
