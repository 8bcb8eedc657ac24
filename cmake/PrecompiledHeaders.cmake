# Precompiled headers: the standard library headers most of the sources
# include, and for the test programs GoogleTest and the shared test fixtures.
# Parsing them is most of a small source's compile time. Every source still
# includes what it uses, so -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds the
# same program without them.
set(VELMORA_PCH_STD <algorithm> <cmath> <cstdint> <cstring> <functional> <memory> <string> <vector>)

# velmora_precompile(TARGET): a library of many sources.
function(velmora_precompile target)
  target_precompile_headers(${target} PRIVATE ${VELMORA_PCH_STD})
endfunction()

# velmora_link_closure(OUT LIB...): OUT lists LIB... and what they link
# through the interfaces of the targets defined so far.
function(velmora_link_closure out)
  set(found)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST found)
      continue()
    endif()
    # A target of a folder not read yet is known by its name alone.
    list(APPEND found ${lib})
    if(TARGET ${lib})
      get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(APPEND pending ${next})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# velmora_precompile_test(TARGET SOURCES a.cpp ... LIBS lib ...): a test
# program whose sources compile one by one (batches parse their headers once
# and need none). Its header is built once per program
# with the program's own flags, so one or two sources gain nothing from it.
# Besides GoogleTest it holds the shared fixtures of the libraries the program
# links: the test world, the fake engine and the recording device.
function(velmora_precompile_test target)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  list(LENGTH P_SOURCES source_count)
  if(source_count LESS 3)
    return()
  endif()
  set(support ${PROJECT_SOURCE_DIR}/tests/support)
  set(headers <gtest/gtest.h> ${VELMORA_PCH_STD} <filesystem> ${support}/TempFolder.h)
  velmora_link_closure(linked ${P_LIBS})
  if(velmora_game_world IN_LIST linked)
    list(APPEND headers ${support}/GameWorld.h ${support}/fakes/FakeEngine.h)
  endif()
  if(velmora_test_fakes IN_LIST linked)
    list(APPEND headers ${support}/fakes/RecordingDevice.h)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
