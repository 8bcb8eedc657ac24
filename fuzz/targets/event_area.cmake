# A map's event area run through the interpreter: the records, their scripts
# and the button presses of the input, on the field tests' world of fakes.
# The runner and the world are the test tree's own libraries, compiled once.
add_library(velmora_fuzz_event_world INTERFACE)
target_link_libraries(velmora_fuzz_event_world INTERFACE velmora_event_runner velmora_platform)
velmora_add_fuzzer(event_area FuzzEventArea.cpp LIBS velmora_fuzz_event_world)
