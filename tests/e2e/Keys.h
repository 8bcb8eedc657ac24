// Key numbers as the settings file stores them, with the buttons the default
// settings give them; and how long a held direction takes to walk a cell.
#pragma once

namespace e2e {

inline constexpr int kKeyConfirm = 44;   // Z: button 0
inline constexpr int kKeyCancel = 45;    // X: button 1
inline constexpr int kKeyMenu = 46;      // C: button 2
inline constexpr int kKeySecond = 47;    // V: button 3
inline constexpr int kKeyShortcut1 = 32; // D: button 6
inline constexpr int kKeyUp = 200;
inline constexpr int kKeyDown = 208;
inline constexpr int kKeyLeft = 203;
inline constexpr int kKeyRight = 205;

// A direction held walks the leader one cell in this many frames.
inline constexpr int kFramesPerCell = 16;

} // namespace e2e
