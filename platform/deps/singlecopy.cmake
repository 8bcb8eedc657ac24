# The single-copy lock and the signals' routes are also the settings
# program's, which links nothing else of the platform layer: a small static
# library of their own.
add_library(velmora_singlecopy STATIC ${CMAKE_CURRENT_SOURCE_DIR}/singlecopy/SingleCopyLock.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/singlecopy/ProcessSignals.cpp)
set_target_properties(velmora_singlecopy PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(velmora_singlecopy PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
# Its warnings name paths escaped.
target_link_libraries(velmora_singlecopy PUBLIC velmora_switchtext)
target_link_libraries(velmora_platform PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,velmora_singlecopy>")
