#include "SoundLibraryErrors.h"

#include <alsa/asoundlib.h>

namespace plat {
namespace {

void DropAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/,
                   ...)
{
}

} // namespace

void QuietSoundLibraryErrors()
{
    // SDL opens ALSA by name at run time and so shares the library, and its
    // error handler, with this link.
    static const bool quiet = snd_lib_error_set_handler(DropAlsaError) == 0;
    (void)quiet;
}

} // namespace plat
