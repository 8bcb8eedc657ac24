// A stand-in engine library for tests of the game frame: every factory makes
// a small fake that records its calls into one shared log, and any call can
// be made to fail. Built as libZeph.so in its own folder; tests copy it into
// a game folder of their own and the game loads it like the real engine.
#pragma once

#include <string>
#include <vector>

struct FakeEngineControl {
    // "Interface::Operation" names that fail (for example "CGraphic::Init"),
    // and factories that answer null ("CreateMidi").
    std::vector<std::string> failing;
    // Operations that throw std::runtime_error("<name> threw") instead, as a
    // library failing in a way the game does not expect.
    std::vector<std::string> throwing;
    // Every call in order, as "Interface::Operation".
    std::vector<std::string> calls;
    // Results Present and TestCooperativeLevel give, consumed front first;
    // when empty they succeed.
    std::vector<int> presentResults;
    std::vector<int> cooperativeResults;
    // Midi and sound fades: how many more UpdateFade(s) calls each stays fading.
    int midiFadeSteps = 0;
    int soundFadeSteps = 0;
    // How many primitives were drawn (DrawPrimitiveUP calls); not in `calls`.
    int drawnPrimitives = 0;
    // The twenty settings of each text object made, in order, blank-separated
    // (colours as eight hex digits).
    std::vector<std::string> textSettings;

    bool Fails(const std::string& what) const { return Lists(failing, what); }
    bool Throws(const std::string& what) const { return Lists(throwing, what); }
    static bool Lists(const std::vector<std::string>& names, const std::string& what)
    {
        for (const auto& name : names)
            if (name == what)
                return true;
        return false;
    }
};

// Exported by the fake library.
using FakeEngineControlProc = FakeEngineControl* (*)();
