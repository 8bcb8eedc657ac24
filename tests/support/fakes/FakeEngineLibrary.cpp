/*
 * Stands in for the engine library: each exported factory makes a small fake that answers each
 * engine interface well enough for the game frame to run. Many calls go through `Call`, which
 * notes the call in the shared control's log and then throws or fails if the test listed its name.
 * The control is one static object that the test reaches through `FakeZephControl`, so the test
 * and the library read and write the same lists. The device and the pack texture are single
 * file-scope objects that are never freed, while objects made by a factory delete themselves in
 * `Release`.
 */
#include "fakes/FakeEngineLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <cstdarg>
#include <cstdio>

#include "SampleData.h"
#include "fakes/QuietTextTexture.h"
#include "fakes/FakeKeyInput.h"
#include "Zeph.h"
#include "platform/Device.h"

// Exported with C linkage so a test can look it up by name as a `FakeEngineControlProc`. The
// function-local static is built on the first call and handed back by every later one, so the test
// and all the fakes share one control.
extern "C" __attribute__((visibility("default"))) FakeEngineControl* FakeZephControl()
{
    static FakeEngineControl control;
    return &control;
}

namespace {

FakeEngineControl& Control()
{
    return *FakeZephControl();
}

// Notes the name before checking either list, so a failing or throwing call still shows in
// `calls`. Throwing is checked first, so a name in both lists throws. Answers false only when the
// name is in `failing`.
bool Call(const char* name)
{
    Control().calls.emplace_back(name);
    if (Control().Throws(name))
        throw std::runtime_error(std::string(name) + " threw");
    return !Control().Fails(name);
}

HRESULT Result(const char* name)
{
    return Call(name) ? D3D_OK : E_FAIL;
}

// Takes the front queued result, or `D3D_OK` when the queue is empty. Example: with {E_FAIL}
// queued, the first `Present` gives E_FAIL and the second gives D3D_OK.
int TakeResult(std::vector<int>& results)
{
    if (results.empty())
        return D3D_OK;
    int result = results.front();
    results.erase(results.begin());
    return result;
}

// The back buffer's surface refuses every description and lock. AddRef and Release answer 1 and
// free nothing, since the surface lives inside the device.
class FakeSurface final : public Direct3DSurface9 {
public:
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HRESULT GetDesc(D3DSURFACE_DESC*) override { return E_FAIL; }
    HRESULT LockRect(D3DLOCKED_RECT*, const RECT*, std::uint32_t) override { return E_FAIL; }
    HRESULT UnlockRect() override { return E_FAIL; }
};

// A single device shared by every graphic object, so reference counting is a constant 1 and
// nothing is ever freed.
class FakeDevice final : public Direct3DDevice9 {
public:
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    // `Call`'s answer is ignored here: the `failing` list has no effect and only the queued
    // results decide the outcome, but a name in `throwing` still throws.
    HRESULT TestCooperativeLevel() override
    {
        Call("Device::TestCooperativeLevel");
        return TakeResult(Control().cooperativeResults);
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return Result("Device::Reset"); }
    HRESULT Present() override
    {
        Call("Device::Present");
        return TakeResult(Control().presentResults);
    }
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override
    {
        *caps = {D3DPS_VERSION(2, 0), 0, 2048, 2048, 2};
        return D3D_OK;
    }
    // A fixed 640 × 480 mode at 60 Hz in X8R8G8B8, whatever the game asked for.
    HRESULT GetDisplayMode(D3DDISPLAYMODE* mode) override
    {
        *mode = {640, 480, 60, D3DFMT_X8R8G8B8};
        return D3D_OK;
    }
    HRESULT Clear(std::uint32_t, const RECT*, std::uint32_t, std::uint32_t, float, std::uint32_t) override
    {
        return Result("Device::Clear");
    }
    HRESULT BeginScene() override { return Result("Device::BeginScene"); }
    HRESULT EndScene() override { return Result("Device::EndScene"); }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, std::uint32_t) override { return D3D_OK; }
    HRESULT GetRenderState(D3DRENDERSTATETYPE, std::uint32_t* value) override
    {
        *value = 0;
        return D3D_OK;
    }
    HRESULT SetTextureStageState(std::uint32_t, D3DTEXTURESTAGESTATETYPE, std::uint32_t) override { return D3D_OK; }
    HRESULT SetSamplerState(std::uint32_t, D3DSAMPLERSTATETYPE, std::uint32_t) override { return D3D_OK; }
    HRESULT SetFVF(std::uint32_t) override { return D3D_OK; }
    HRESULT SetTexture(std::uint32_t, Direct3DTexture9*) override { return D3D_OK; }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE, std::uint32_t, const void*, std::uint32_t) override
    {
        // Counts calls, not primitives: one call that draws many triangles adds one.
        ++Control().drawnPrimitives;
        return D3D_OK;
    }
    // Each creation of a texture, surface, shader or effect fails with a null out pointer, so the
    // game takes its failure branch for each of them.
    HRESULT CreateTexture(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                          Direct3DTexture9** texture) override
    {
        *texture = nullptr;
        return E_FAIL;
    }
    HRESULT CreateOffscreenPlainSurface(std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                                        Direct3DSurface9** surface) override
    {
        *surface = nullptr;
        return E_FAIL;
    }
    HRESULT CreateDepthStencilSurface(std::uint32_t, std::uint32_t, D3DFORMAT, Direct3DSurface9** surface) override
    {
        *surface = nullptr;
        return E_FAIL;
    }
    HRESULT SetDepthStencilSurface(Direct3DSurface9*) override { return D3D_OK; }
    // The back buffer, which the game keeps for its screen captures; a test
    // may have it refused (not logged, as it is taken from many places).
    HRESULT GetRenderTarget(std::uint32_t, Direct3DSurface9** surface) override
    {
        // Checks only the `failing` list without noting the call, so this call never throws and
        // never appears in `calls`.
        if (Control().Fails("Device::GetRenderTarget")) {
            *surface = nullptr;
            return E_FAIL;
        }
        *surface = &backBuffer_;
        return D3D_OK;
    }
    HRESULT SetRenderTarget(std::uint32_t, Direct3DSurface9*) override { return D3D_OK; }
    HRESULT GetFrontBufferData(std::uint32_t, Direct3DSurface9*) override { return E_FAIL; }
    HRESULT CreatePixelShader(const void*, std::size_t, Direct3DPixelShader9** shader) override
    {
        *shader = nullptr;
        return E_FAIL;
    }
    HRESULT SetPixelShader(Direct3DPixelShader9*) override { return D3D_OK; }
    HRESULT SetPixelShaderConstantF(std::uint32_t, const float*, std::uint32_t) override { return D3D_OK; }
    HRESULT CreateEffect(const void*, std::size_t, std::uint32_t, D3DXEffect** effect) override
    {
        *effect = nullptr;
        return E_FAIL;
    }

private:
    FakeSurface backBuffer_;
};

// The device every `GetDevice` hands out; a file-scope object that is never deleted.
FakeDevice device;

// Keeps the flag pointer given by `SetFlags`, and `Error` raises that flag. `Error` writes its log
// entry directly rather than through `Call`, so it can neither fail nor throw. Before `SetFlags`
// it only logs, and `IsError` answers 0.
class FakeError final : public Zeph::CError {
public:
    void SetFlags(std::uint8_t* flag, std::uint8_t*) override
    {
        Call("CError::SetFlags");
        errorFlag_ = flag;
    }
    void Error(const char* file, int line, int code, const char*, ...) override
    {
        Control().calls.push_back("CError::Error " + std::string(file) + " " + std::to_string(line) + " " +
                                  std::to_string(code));
        if (errorFlag_ != nullptr)
            *errorFlag_ = 1;
    }
    std::uint8_t IsError() override { return errorFlag_ != nullptr ? *errorFlag_ : 0; }
    void ShowError() override { Call("CError::ShowError"); }
    void Warning(int, const char*, ...) override { Call("CError::Warning"); }
    // `Call` comes before `delete this`, so a throwing Release leaves the object alive. Factories
    // make these objects with `new`, which is why `delete this` matches.
    void Release() override
    {
        Call("CError::Release");
        delete this;
    }

private:
    std::uint8_t* errorFlag_ = nullptr;
};

class FakeGraphic final : public Zeph::CGraphic {
public:
    Zeph::HResult Init(int, int, int, bool, int, bool) override { return Result("CGraphic::Init"); }
    // Hands out the shared device and a null sprite; the sprite out pointer may itself be null.
    void GetDevice(Direct3DDevice9** out, Direct3DSprite9** sprite) override
    {
        Call("CGraphic::GetDevice");
        *out = &device;
        if (sprite != nullptr)
            *sprite = nullptr;
    }
    void SaveScreenShot(bool, bool toFile, int, int) override
    {
        Call(toFile ? "CGraphic::SaveScreenShot file" : "CGraphic::SaveScreenShot clipboard");
    }
    // A nonzero `set` is logged as "window" and zero as "full", so a test can make just one
    // direction fail.
    Zeph::HResult ChangeScreenMode(int set) override
    {
        return Result(set != 0 ? "CGraphic::ChangeScreenMode window" : "CGraphic::ChangeScreenMode full");
    }
    void Release() override
    {
        Call("CGraphic::Release");
        delete this;
    }
};

class FakeText final : public fakes::QuietTextTexture {
public:
    // Records all twenty settings before `Call`, so they are kept even when Init is made to fail
    // or throw. A line longer than 255 characters is cut short by `snprintf`.
    bool Init(int height, int weight, const char* face, int tableBits, std::uint32_t colour, int precision, int italic,
              int format, float intensity, std::uint8_t threshold, int edgeWidth, std::uint32_t edgeColour,
              int shadowOffset, std::uint32_t shadowColour, bool proportional, int fullAdvance, int halfAdvance,
              int revealSpeed, float fade, bool indent) override
    {
        char settings[256];
        std::snprintf(settings, sizeof settings, "%d %d %s %d %08X %d %d %d %g %d %d %08X %d %08X %d %d %d %d %g %d",
                      height, weight, face, tableBits, colour, precision, italic, format, intensity, threshold,
                      edgeWidth, edgeColour, shadowOffset, shadowColour, proportional ? 1 : 0, fullAdvance, halfAdvance,
                      revealSpeed, fade, indent ? 1 : 0);
        Control().textSettings.emplace_back(settings);
        return Call("CTextTexture::Init");
    }
    bool PrepareCharSets(int) override { return Call("CTextTexture::PrepareCharSets"); }
    bool PrepareString(const char16_t*) override { return Call("CTextTexture::PrepareString"); }
    void Release() override
    {
        Call("CTextTexture::Release");
        delete this;
    }
};

// Every picture the fake pack hands out: one 256 × 256 texture without pixels.
class FakeTexture final : public Direct3DTexture9 {
public:
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    std::uint32_t GetLevelCount() override { return 1; }
    // Reports 256 × 256 A8R8G8B8 in the managed pool for any level, while locks and surface
    // requests all fail.
    HRESULT GetLevelDesc(std::uint32_t, D3DSURFACE_DESC* desc) override
    {
        *desc = {D3DFMT_A8R8G8B8, D3DRTYPE_TEXTURE, 0, D3DPOOL_MANAGED, 256, 256};
        return D3D_OK;
    }
    HRESULT LockRect(std::uint32_t, D3DLOCKED_RECT*, const RECT*, std::uint32_t) override { return E_FAIL; }
    HRESULT UnlockRect(std::uint32_t) override { return E_FAIL; }
    HRESULT GetSurfaceLevel(std::uint32_t, Direct3DSurface9** surface) override
    {
        *surface = nullptr;
        return E_FAIL;
    }
};

// The one texture every successful `LoadTexture` hands out; `ReleaseTexture` leaves it alone.
FakeTexture packTexture;

class FakeFilePack final : public Zeph::CFilePack {
public:
    bool Init(unsigned) override { return Call("CFilePack::Init"); }
    bool OpenPack(const char*, int) override { return Call("CFilePack::OpenPack"); }
    bool LoadTexture(Direct3DTexture9** texture, int, int) override
    {
        // Not noted through `Call`, so texture loads never throw and never appear in `calls`; only
        // the `failing` list can refuse them.
        const bool loaded = !Control().Fails("CFilePack::LoadTexture");
        *texture = loaded ? &packTexture : nullptr;
        return loaded;
    }
    void ReleaseTexture(Direct3DTexture9*) override {}
    // Entries come from the sample data, so the data tables load as in the game.
    unsigned char* LoadData(int, int entry, int* length, unsigned char* old) override
    {
        // The caller may pass its previous buffer back, and that buffer is freed first; deleting
        // null does nothing.
        delete[] old;
        // The sample entries are built once, on the first load, and kept for the life of the
        // library.
        static const std::vector<sampledata::Bytes> entries = sampledata::BuildPackEntries();
        // An entry out of range gives null and leaves `*length` unchanged.
        if (entry < 0 || static_cast<std::size_t>(entry) >= entries.size())
            return nullptr;
        const sampledata::Bytes& bytes = entries[static_cast<std::size_t>(entry)];
        // The buffer is one byte longer than the entry, but `*length` reports only the entry's own
        // bytes.
        auto* buffer = new unsigned char[bytes.size() + 1];
        std::copy(bytes.begin(), bytes.end(), buffer);
        if (length != nullptr)
            *length = static_cast<int>(bytes.size());
        return buffer;
    }
    void FreeData(unsigned char* buffer) override { delete[] buffer; }
    void Release() override
    {
        Call("CFilePack::Release");
        delete this;
    }
};

// The shared fake key input with nothing pressed, its calls in the log.
class FakeKeyInput final : public fakes::FakeKeyInput {
public:
    FakeKeyInput()
    {
        // Routes the shared fake's call notes through `Call`, so key-input calls show in the log
        // and obey the `failing` and `throwing` lists.
        noteCall = [](const std::string& call) { return Call(call.c_str()); };
    }
    void Release() override
    {
        fakes::FakeKeyInput::Release();
        delete this;
    }
};

class FakeMidi final : public Zeph::CMidi {
public:
    bool Init(int, bool) override { return Call("CMidi::Init"); }
    // Each update takes one step off the count, and `IsFading` is true while any steps remain.
    // Example: with midiFadeSteps 2, IsFading answers true, stays true after one update, and
    // answers false after two.
    void UpdateFade() override
    {
        if (Control().midiFadeSteps > 0)
            --Control().midiFadeSteps;
    }
    bool Load(int, const Zeph::BgmTuneDef*) override { return Call("CMidi::Load"); }
    void Play(int) override { Call("CMidi::Play"); }
    void Stop(int) override { Call("CMidi::Stop"); }
    void Resume(int) override { Call("CMidi::Resume"); }
    void SetVolume(int) override { Call("CMidi::SetVolume"); }
    void Fade(int, int, int, unsigned, bool) override { Call("CMidi::Fade"); }
    void ResumeWithFade(int, int, unsigned, bool) override { Call("CMidi::ResumeWithFade"); }
    void Pause(bool resume) override { Call(resume ? "CMidi::Pause resume" : "CMidi::Pause pause"); }
    bool IsFading() override { return Control().midiFadeSteps > 0; }
    void FadeOut(unsigned) override { Call("CMidi::FadeOut"); }
    // Always false, whatever songs were played.
    bool IsPlaying(int) override { return false; }
    void Release() override
    {
        Call("CMidi::Release");
        delete this;
    }
};

class FakeSoundStatic final : public Zeph::CSoundStatic {
public:
    Zeph::HResult Init(int, int, unsigned, bool) override { return Result("CSoundStatic::Init"); }
    bool Load(int, int, bool, bool) override { return Call("CSoundStatic::Load"); }
    // Counts down like the MIDI fade, against its own count `soundFadeSteps`.
    void UpdateFades() override
    {
        if (Control().soundFadeSteps > 0)
            --Control().soundFadeSteps;
    }
    // Play, stop and fade calls are neither logged nor able to fail.
    void Play(int) override {}
    void PlayOnCurrentBuffer(int) override {}
    void FadeIn(int) override {}
    void Stop(int) override {}
    void FadeOut(int) override {}
    void FadeOutAll() override { Call("CSoundStatic::FadeOutAll"); }
    bool SetVolume(int) override { return true; }
    // Reports a volume of 0 and success.
    bool GetVolume(int, long* volume) override
    {
        *volume = 0;
        return true;
    }
    bool IsAnyFading() override { return Control().soundFadeSteps > 0; }
    void RestoreBuffers() override { Call("CSoundStatic::RestoreBuffers"); }
    void PauseAll(bool resume) override
    {
        Call(resume ? "CSoundStatic::PauseAll resume" : "CSoundStatic::PauseAll pause");
    }
    void Release() override
    {
        Call("CSoundStatic::Release");
        delete this;
    }
};

// The factory's name goes through `Call`. A failing factory answers null, a throwing one throws,
// and otherwise a new `T` is returned that the caller ends with `Release`.
template <typename T, typename Interface> Interface* Make(const char* factory)
{
    if (!Call(factory))
        return nullptr;
    return new T();
}

} // namespace

// C linkage with default visibility keeps each factory's name unmangled, so it can be found by
// name in the shared library.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT Zeph::CError* CreateError()
{
    return Make<FakeError, Zeph::CError>("CreateError");
}
FAKE_EXPORT Zeph::CFilePack* CreateFilePack()
{
    return Make<FakeFilePack, Zeph::CFilePack>("CreateFilePack");
}
FAKE_EXPORT Zeph::CGraphic* CreateGraphic()
{
    return Make<FakeGraphic, Zeph::CGraphic>("CreateGraphic");
}
FAKE_EXPORT Zeph::CKeyInput* CreateKeyInput()
{
    return Make<FakeKeyInput, Zeph::CKeyInput>("CreateKeyInput");
}
FAKE_EXPORT Zeph::CMidi* CreateMidi()
{
    return Make<FakeMidi, Zeph::CMidi>("CreateMidi");
}
// Answers null without logging, whatever the control's lists hold.
FAKE_EXPORT Zeph::COggVorbis* CreateOggVorbis()
{
    return nullptr;
}
FAKE_EXPORT Zeph::CSound* CreateSound()
{
    return nullptr;
}
FAKE_EXPORT Zeph::CSoundStatic* CreateSoundStatic()
{
    return Make<FakeSoundStatic, Zeph::CSoundStatic>("CreateSoundStatic");
}
FAKE_EXPORT Zeph::CTextTexture* CreateTextTexture()
{
    return Make<FakeText, Zeph::CTextTexture>("CreateTextTexture");
}
// Only logs the call; every argument is ignored.
FAKE_EXPORT void SetZephAppData(Zeph::WindowHandle, std::uint32_t*, std::uint32_t*, Direct3DTexture9**)
{
    Call("SetZephAppData");
}
