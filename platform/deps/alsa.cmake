# ALSA, which SDL plays through, is linked only to send its error lines
# nowhere: the game says itself when sound is silent (src/SoundLibraryErrors.cpp).
pkg_check_modules(PLATFORM_ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(velmora_platform PRIVATE PkgConfig::PLATFORM_ALSA)
