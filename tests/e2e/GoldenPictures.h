// The pictures the golden replays leave to look at, under the e2e pictures
// folder: golden/<name>/ holds every dumped frame of the replay's last run
// that matched its golden (or wrote it); golden-diff/<name>/ holds, for each
// frame that differs, the new picture (frameNNNNN-new.png) and, when a
// matching run left it here, the old one (frameNNNNN-old.png).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

std::filesystem::path GoldenPicturesFolder(const std::string& name);
std::filesystem::path GoldenDiffFolder(const std::string& name);

// Keeps the run's dumps of `frames` as the pictures of `goldenText`.
void KeepGoldenPictures(const std::filesystem::path& dumps, const std::vector<int>& frames, const std::string& name,
                        const std::string& goldenText);

// Keeps the new pictures of the differing frames, and the old ones where a
// run that matched `goldenText` left them; returns the frames without an old
// picture ("120,340").
std::string KeepDifferencePictures(const std::filesystem::path& dumps, const std::vector<int>& frames,
                                   const std::string& name, const std::string& goldenText);

} // namespace e2e
