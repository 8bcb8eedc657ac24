// WAV data of sound-effect entries, read the way the game reads them: the
// sound-effect player loads its 36 effects from the pack into the engine's
// static-sound object (the input is the entry of effect 0 and of the looping
// effect 27, the others are tiny sounds), plays effect 0, fades the loop in
// and out, and the offline mixer mixes every step. The pack is built once
// with the two entries empty; each input only puts its bytes after the rest
// and points the two entries' index words at them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Encoders.h"
#include "FuzzSupport.h"
#include "PackScramble.h"
#include "PackWriter.h"
#include "WavEntry.h"
#include "Zeph.h"
#include "core/PackCatalogue.h"
#include "core/ZephGlobals.h"
#include "media/PlaySE.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "record/Config.h"

namespace {

constexpr int kLoopEffect = 27; // the first of the two looping effects

// The engine objects the player uses, made once: the error object, the pack
// reader and the static-sound object of 36 sounds with a 150 ms fade.
struct Engine {
    Engine()
    {
        plat::UseVirtualClock(0);
        plat::AudioMixer::Shared().SetOffline(true);
        plat::SetBaseFolder(fuzzsupport::ScratchFolder());
        ZephError = CreateError();
        ZephFilePack = CreateFilePack();
        ZephSoundStatic = CreateSoundStatic();
        if (!ZephFilePack->Init(1) || ZephSoundStatic->Init(SOUND_EFFECT_COUNT, 0, 150, true) != Zeph::kResultOk)
            __builtin_trap();
        GameConfig.ResetGameConfig();
    }
};

// The pack of every sound effect with the entries of effect 0 and of the
// loop empty, as a file image to which each input is added.
class EffectPack {
public:
    EffectPack()
    {
        const packwriter::Bytes tiny = sampledata::EncodeWav({0, 1200, -1200, 0});
        std::vector<packwriter::Bytes> entries(PACK_ENTRY_COUNT);
        for (int id = 0; id < SOUND_EFFECT_COUNT; ++id)
            entries[static_cast<std::size_t>(SoundEffectPackEntry[id])] = tiny;
        entries[static_cast<std::size_t>(SoundEffectPackEntry[0])].clear();
        entries[static_cast<std::size_t>(SoundEffectPackEntry[kLoopEffect])].clear();
        image_ = packwriter::BuildPack(entries);
    }

    // Writes the pack with `input` as the entry of effect 0 and of the loop
    // (both entries name the same stored words).
    bool Write(const std::filesystem::path& path, const std::uint8_t* input, std::size_t size)
    {
        const auto words = static_cast<std::uint32_t>((size + 3) / 4);
        packwriter::Bytes file = image_;
        const auto at = static_cast<std::uint32_t>(file.size());
        file.resize(file.size() + std::size_t{words} * 4, 0);
        std::copy(input, input + size, file.begin() + at);
        packformat::ScrambleBytes(packformat::Block::EntryData, file.data() + at, words, 0, words);
        for (int id : {0, kLoopEffect}) {
            const auto entry = static_cast<std::uint32_t>(SoundEffectPackEntry[id]);
            SetIndexWord(file, packformat::Block::Offsets, entry, at);
            SetIndexWord(file, packformat::Block::ByteLengths, entry, static_cast<std::uint32_t>(size));
            SetIndexWord(file, packformat::Block::WordLengths, entry, words);
        }
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr)
            return false;
        const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
        return std::fclose(out) == 0 && written;
    }

private:
    // The index: the count, then a block each of offsets, byte lengths and word lengths.
    static void SetIndexWord(packwriter::Bytes& file, packformat::Block block, std::uint32_t entry, std::uint32_t value)
    {
        constexpr std::uint32_t count = PACK_ENTRY_COUNT;
        const std::uint32_t blockAt = block == packformat::Block::Offsets       ? 4
                                      : block == packformat::Block::ByteLengths ? 4 + count * 4
                                                                                : 4 + count * 8;
        std::uint32_t word = value;
        packformat::ScrambleWords(block, &word, 1, entry, count);
        plat::StoreLe32(file.data() + blockAt + entry * 4, word);
    }

    packwriter::Bytes image_;
};

void MixSteps(int steps)
{
    std::vector<std::int16_t> block(2 * 256);
    for (int i = 0; i < steps; ++i) {
        plat::AdvanceVirtualClock(16);
        ZephSoundStatic->UpdateFades();
        plat::AudioMixer::Shared().Mix(block.data(), 256);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader itself: the data chunk must lie whole inside the entry.
    const auto sound = engine::ReadWavEntry(data, size);
    if (sound && (sound->dataOffset > size || sound->dataBytes > size - sound->dataOffset))
        __builtin_trap();

    static Engine engine;
    static EffectPack pack;
    if (size > 0x7FFFFFFFu || !pack.Write(fuzzsupport::ScratchFolder() / "Pack.dat", data, size) ||
        !ZephFilePack->OpenPack("Pack.dat", 0))
        return 0;

    CPlaySE player;
    if (player.InitPlaySE()) {
        player.CountPlaySEFrame();
        player.PlaySoundEffect(0);
        player.SetLoopSE(0, true, true);
        MixSteps(8);
        player.SetLoopSE(0, false, true);
        MixSteps(12);
    }
    ZephSoundStatic->Stop(0);
    ZephSoundStatic->Stop(kLoopEffect);
    return 0;
}
