// A library whose start code puts another file in its own place, as an
// update does that lands while the game starts: it renames the file named by
// START_CODE_SWAP_IN over the one named by START_CODE_SWAP_OVER. Only the
// first load finds the file to rename.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void PutAnotherInItsPlace()
{
    const char* in = std::getenv("START_CODE_SWAP_IN");
    const char* over = std::getenv("START_CODE_SWAP_OVER");
    if (in != nullptr && over != nullptr)
        std::rename(in, over);
}

} // namespace
