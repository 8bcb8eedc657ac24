# Whether a display answers, asked by the game's window system and by the
# settings program before its toolkit starts; the settings program links
# nothing else of the platform layer: a small static library of its own.
pkg_check_modules(DISPLAY_X11 REQUIRED IMPORTED_TARGET GLOBAL x11)
add_library(velmora_display STATIC ${CMAKE_CURRENT_SOURCE_DIR}/display/DisplayReach.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/display/DisplayAnswer.cpp)
set_target_properties(velmora_display PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(velmora_display PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(velmora_display PRIVATE PkgConfig::DISPLAY_X11)
target_link_libraries(velmora_platform PRIVATE velmora_display)
