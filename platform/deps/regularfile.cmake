# The file rules the game and the settings program share: opening only
# regular files, the settings file's reader, the safe write with its clean-up
# and the program's own folder. The settings program links nothing else of
# the platform layer: a small static library of its own.
add_library(velmora_regularfile STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/regularfile/RegularFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/regularfile/SettingsFileReader.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/regularfile/SafeFileWrite.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/regularfile/ExecutableFolder.cpp)
set_target_properties(velmora_regularfile PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(velmora_regularfile PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
# Whole, so that the engine and the game find every one of its calls in the
# platform library, whichever of them the platform itself uses.
target_link_libraries(velmora_platform PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,velmora_regularfile>")
