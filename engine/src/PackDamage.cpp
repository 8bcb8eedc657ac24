#include "PackDamage.h"

#include <cstdio>

#include "platform/NeverDestroyed.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace engine {
namespace {

// Lines kept for a run: enough to name what a damaged pack got wrong first,
// few enough that a pack damaged everywhere neither grows memory nor makes
// each note slow. Damage past them is said once.
constexpr std::size_t kMaxNotes = 64;

std::vector<std::string>& Notes()
{
    // Noted into by the engine's readers, which live until they are released at exit.
    static plat::NeverDestroyed<std::vector<std::string>> notes;
    return *notes;
}

} // namespace

std::string DamageLogLine(const std::string& line)
{
    return "Damage : " + line + "\r\n";
}

void NoteDamage(const std::string& line)
{
    // Each damaged entry is named once, however often it is asked for.
    std::vector<std::string>& notes = Notes();
    for (const std::string& noted : notes)
        if (noted == line)
            return;
    if (notes.size() > kMaxNotes)
        return;
    notes.push_back(notes.size() < kMaxNotes ? line : kMoreDamage);
    const std::string& noted = notes.back();
    std::fprintf(stderr, "Zeph: damaged data: %s\n", noted.c_str());
    if (plat::UniqueFile log = plat::OpenRegularFileForWriting(plat::ResolvePath("Error.log"), plat::WriteMode::Append))
        std::fputs(DamageLogLine(noted).c_str(), log.get());
}

const std::vector<std::string>& DamageNotes()
{
    return Notes();
}

} // namespace engine
