# A map entry checked, loaded, walked and drawn on the field tests' world of
# fakes, through the field tests' own runner.
velmora_add_fuzzer(map_entry FuzzMapEntry.cpp LIBS velmora_map_entry_runner)
