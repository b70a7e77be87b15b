# The kinds of thing that the project builds.

# Sets `result` to every source file below `folder`.
function(find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Sets `result` to the names of the sub-folders of the current source folder.
function(find_folders result)
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *)
    list(FILTER entries EXCLUDE REGEX "\\.")
    set(${result} ${entries} PARENT_SCOPE)
endfunction()

# Makes programs and libraries part of the game and of its installed tree.
function(ship)
    add_dependencies(game ${ARGN})
    install(TARGETS ${ARGN} RUNTIME DESTINATION bin LIBRARY DESTINATION lib)
endfunction()

# Ships a data folder as share/torvane/`name`. The build tree links to it, so that edits show at once.
function(ship_data folder name)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/torvane)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/share/torvane/${name} SYMBOLIC)
    install(DIRECTORY ${folder}/ DESTINATION share/torvane/${name})
endfunction()

# Ships a library for dlopen, made of the object library `objects`, that exports only the function `entry`.
function(add_loadable_library name objects entry)
    set_target_properties(${objects} PROPERTIES CXX_VISIBILITY_PRESET hidden)
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    file(CONFIGURE OUTPUT ${exports} CONTENT "{ global: ${entry}; local: *; };\n")
    add_library(${name} MODULE)
    target_link_libraries(${name} PRIVATE ${objects})
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports})
    ship(${name})
endfunction()
