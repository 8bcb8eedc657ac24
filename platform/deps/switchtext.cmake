# How a test switch's text is read and how a program echoes text it was
# given (control characters escaped): the game and the settings program share
# it, and the settings program links nothing else of the platform layer.
add_library(velmora_switchtext STATIC ${CMAKE_CURRENT_SOURCE_DIR}/switchtext/TestSwitchValue.cpp)
set_target_properties(velmora_switchtext PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(velmora_switchtext PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
# The platform library takes it in through velmora_display.
