# The game: one static library per layer, facet_game_<layer>, lowest first. A layer is one or
# more folders of src/ and links the layers right below it, so its code sees its own headers and
# those of every layer under it, and none of a layer above it or beside it. docs/architecture.md
# draws the order and says how a lower layer reaches a higher one; tests/CMakeLists.txt turns
# every edge that must not exist into a compile that must fail.
#
#   facet_game_layer(<layer> FOLDERS <folder>... [ON <layer below>...])
add_library(facet_game INTERFACE)  # every layer: what content, the tests and the benchmarks take

function(facet_game_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;ON")
  set(srcs)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  set(lib facet_game_${layer})
  add_library(${lib} STATIC ${srcs})
  if(arg_ON)
    list(TRANSFORM arg_ON PREPEND facet_game_ OUTPUT_VARIABLE below)
    target_link_libraries(${lib} PUBLIC ${below})
  else()
    target_link_libraries(${lib} PUBLIC facet_platform)
  endif()
  facet_include_root(${lib} ${arg_FOLDERS})
  facet_warnings(${lib})
  target_link_libraries(facet_game INTERFACE ${lib})
  # For the layering checks.
  set_property(GLOBAL APPEND PROPERTY FACET_GAME_LAYERS ${layer})
  set_property(GLOBAL PROPERTY FACET_GAME_LAYER_FOLDERS_${layer} ${arg_FOLDERS})
  set_property(GLOBAL PROPERTY FACET_GAME_LAYER_ON_${layer} ${arg_ON})
endfunction()

# core: the bus, timers, singletons and saved data, and what every layer above names: the main
# component, the scene object base, the hit, score and buff records.
facet_game_layer(core     FOLDERS core)
# The store services: only the title's store panel (ui) calls them.
facet_game_layer(store    FOLDERS store      ON core)
# Side by side, neither seeing the other: sound, vibration and effects; the ads.
facet_game_layer(fx       FOLDERS fx         ON core)
facet_game_layer(ads      FOLDERS ads        ON core)
# One layer: the diamonds and the ball call each other.
facet_game_layer(field    FOLDERS level play ON fx ads)
facet_game_layer(powerups FOLDERS powerups   ON field)
facet_game_layer(scoring  FOLDERS scoring    ON powerups)
facet_game_layer(ui       FOLDERS ui         ON scoring store)
facet_game_layer(flow     FOLDERS flow       ON ui)

# The event center's dispatch loop is the game's hottest: start its loops on a cache line.
# Otherwise where the loop lands is up to the linker, and in this build it straddles two lines.
# bench/bus (release, 24 interleaved pairs of runs): on a quiet host both builds measure bus/raw
# 1.06 (and Signals2 about 6 times the bus); on a busy one, where every call is slower, the
# bus's cost over the bare loop is a quarter lower with the flag: bus/raw median 1.19 against
# 1.26 (up to 1.37), Signals2/bus 8.3 against 7.8.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/core/EC.cpp PROPERTIES COMPILE_OPTIONS "-falign-loops=64")
