// Writes the picture the device presented last to a PNG file (for the
// headless test mode and for tests).
#pragma once

#include <filesystem>
#include <string>

class Direct3DDevice9;

// False when the picture could not be written, with the reason in `why`
// when given (the system's, or what else failed). The picture is written
// under a temporary name and renamed when whole, so a failed write leaves
// nothing under the frame's name; its folder is made when missing.
bool DumpPresentedFrame(Direct3DDevice9* device, const std::filesystem::path& file, std::string* why = nullptr);
