# The time limit on the window system's own start, and the display named when
# no window could be shown: the game's window system and the settings
# program both use it; the settings program links nothing else of the
# platform layer: a small static library of its own.
find_package(Threads REQUIRED)
add_library(velmora_display STATIC ${CMAKE_CURRENT_SOURCE_DIR}/display/DisplayReach.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/display/HeldConnections.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/display/SessionBusWait.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/display/SocketPeers.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/display/StartTimeLimit.cpp)
set_target_properties(velmora_display PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(velmora_display PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(velmora_display PUBLIC velmora_switchtext PRIVATE Threads::Threads)
target_link_libraries(velmora_platform PRIVATE velmora_display)
