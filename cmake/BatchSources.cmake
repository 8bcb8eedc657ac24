# The libraries of many sources (the game's, the engine's and the platform
# layer's) compile their sources in batches of a few, one translation unit a
# batch: most of a source's compile time is parsing the headers it includes,
# which a batch parses once. So names a source keeps to itself (its anonymous
# namespace, its static functions, its macros) must be unique within its
# library. -DVELMORA_BATCH_LIBRARY_SOURCES=OFF compiles each source alone, as
# a check that every source includes what it uses.
option(VELMORA_BATCH_LIBRARY_SOURCES "Compile the libraries' sources in batches" ON)
set(VELMORA_LIBRARY_BATCH_SIZE 12 CACHE STRING "Library sources per batch")

# velmora_batch_sources(TARGET): TARGET's sources in batches, each of one
# folder's sources: a program that links a static library takes the objects it
# uses, so an object must not join an area to the code of another that needs
# more libraries (the game-data record calls the party's services).
function(velmora_batch_sources target)
  if(NOT VELMORA_BATCH_LIBRARY_SOURCES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  set(folders)
  foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_CURRENT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${VELMORA_LIBRARY_BATCH_SIZE}")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${key}_${batch})
    math(EXPR count_${key} "${count_${key}} + 1")
  endforeach()
endfunction()
