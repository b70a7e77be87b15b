# Third-party libraries. tools/packages.txt names the packages that bring them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(PlatformLibraries REQUIRED IMPORTED_TARGET
    epoxy glm stb physfs nettle tinygltf bullet-float64 libenet)
# The platform loads the device libraries when it opens a device (platform/os/DeviceLibraries.h), so it is built only
# against their headers.
pkg_check_modules(DeviceLibraries REQUIRED IMPORTED_TARGET sdl2 openal sndfile freetype2)
pkg_check_modules(BackendLibraries REQUIRED IMPORTED_TARGET tinyxml)
# libcurl is loaded at the first web request, so only its header is built against.
pkg_check_modules(Curl REQUIRED libcurl)
pkg_check_modules(TestLibraries REQUIRED IMPORTED_TARGET libssl libcrypto)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

find_library(DSFMT_LIBRARY NAMES dSFMT-19937 dSFMT REQUIRED)
add_library(dsfmt INTERFACE)
target_compile_definitions(dsfmt INTERFACE DSFMT_MEXP=19937)
target_link_libraries(dsfmt INTERFACE ${DSFMT_LIBRARY})

# Squirrel is compiled from source, without its own allocator: the module supplies the allocation hooks.
if(DEFINED ENV{SQUIRREL_SOURCE_DIR})
    set(squirrel_dir $ENV{SQUIRREL_SOURCE_DIR})
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(squirrel_dir $ENV{XDG_CACHE_HOME}/torvane/squirrel-3.1)
else()
    set(squirrel_dir $ENV{HOME}/.cache/torvane/squirrel-3.1)
endif()
set(SQUIRREL_SOURCE_DIR ${squirrel_dir} CACHE PATH "The sources of Squirrel 3.1")
if(NOT EXISTS ${SQUIRREL_SOURCE_DIR}/include/squirrel.h)
    message(FATAL_ERROR "No Squirrel sources in ${SQUIRREL_SOURCE_DIR}: run `make setup`, or set SQUIRREL_SOURCE_DIR.")
endif()

file(GLOB squirrel_sources ${SQUIRREL_SOURCE_DIR}/squirrel/*.cpp ${SQUIRREL_SOURCE_DIR}/sqstdlib/*.cpp)

# The collector marks the used part of each stack only, not every slot that the module reserves. Squirrel clears a
# slot whenever it pops it or leaves the frame that held it, so the rest of the stack holds nothing but nulls.
set(squirrel_marking ${SQUIRREL_SOURCE_DIR}/squirrel/sqobject.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${squirrel_marking})
file(READ ${squirrel_marking} marking)
string(REPLACE "MarkObject(temp_reg, chain);\n        for(SQUnsignedInteger i = 0; i < _stack.size();"
               "MarkObject(temp_reg, chain);\n        for(SQUnsignedInteger i = 0; i < (SQUnsignedInteger)_top;"
               used_stack_marking "${marking}")
if(used_stack_marking STREQUAL marking)
    message(FATAL_ERROR "${squirrel_marking} marks its stacks in a way that the build does not know.")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/squirrel/sqobject.cpp.new "${used_stack_marking}")
configure_file(${CMAKE_BINARY_DIR}/squirrel/sqobject.cpp.new ${CMAKE_BINARY_DIR}/squirrel/sqobject.cpp COPYONLY)
list(REMOVE_ITEM squirrel_sources ${squirrel_marking})

add_library(squirrel STATIC ${squirrel_sources} ${CMAKE_BINARY_DIR}/squirrel/sqobject.cpp)
target_include_directories(squirrel SYSTEM PUBLIC ${SQUIRREL_SOURCE_DIR}/include)
target_include_directories(squirrel PRIVATE ${SQUIRREL_SOURCE_DIR}/squirrel)
target_compile_definitions(squirrel PRIVATE SQ_EXCLUDE_DEFAULT_MEMFUNCTIONS)
target_compile_options(squirrel PRIVATE -O2 -fno-strict-aliasing -fwrapv -w)
set_target_properties(squirrel PROPERTIES CXX_STANDARD 11 CXX_VISIBILITY_PRESET hidden)
