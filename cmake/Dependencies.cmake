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

# Builds the Squirrel file `name` with each `from` of the pairs that follow it replaced by its `to`, in place of the
# original.
function(change_squirrel_source name)
    set(original ${SQUIRREL_SOURCE_DIR}/squirrel/${name})
    set(changed ${CMAKE_BINARY_DIR}/squirrel/${name})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${original})
    file(READ ${original} text)
    math(EXPR last_from "${ARGC} - 2")
    foreach(from RANGE 1 ${last_from} 2) # by index, since the code's semicolons would split a list
        math(EXPR to "${from} + 1")
        string(REPLACE "${ARGV${from}}" "${ARGV${to}}" changed_text "${text}")
        if(changed_text STREQUAL text)
            message(FATAL_ERROR "${original} is not the code that the build knows how to change.")
        endif()
        set(text "${changed_text}")
    endforeach()
    file(WRITE ${changed}.new "${text}")
    configure_file(${changed}.new ${changed} COPYONLY)
    list(REMOVE_ITEM squirrel_sources ${original})
    list(APPEND squirrel_sources ${changed})
    set(squirrel_sources ${squirrel_sources} PARENT_SCOPE)
endfunction()

# The collector marks the used part of each stack only, not every slot that the module reserves: up to the highest
# top of any frame, since a call from a large frame into a small one leaves the caller's slots above the callee's top,
# and those may still hold the caller's dead locals. What lies above that must be null: an object there that the
# collector does not mark is freed by halves, and marking it again once a frame has grown over it crashes. Squirrel
# clears a slot when it pops it or leaves the frame that held it; a tail call, which puts a smaller frame in place of
# the caller's, is made to clear what it leaves above the top too.
change_squirrel_source(
    sqobject.cpp "MarkObject(temp_reg, chain);\n        for(SQUnsignedInteger i = 0; i < _stack.size();"
    "MarkObject(temp_reg, chain);
        SQInteger used = _top;
        for(SQInteger k = _callsstacksize - 1, base = _stackbase; k >= 0; k--) {
            base -= _callsstack[k]._prevstkbase;
            if(base + _callsstack[k]._prevtop > used) used = base + _callsstack[k]._prevtop;
        }
        for(SQUnsignedInteger i = 0; i < (SQUnsignedInteger)used;")

# Inside a metamethod the stack cannot grow, and a frame that does not fit is refused after its top has been set. That
# top may lie past the last slot, where the unwinding would clear slots that are not the stack's: the refused frame is
# brought back to leave the usual room below the end, with what lies above cleared.
change_squirrel_source(
    sqvm.cpp "    else {\n        ci->_ncalls++;\n    }\n"
    "    else {\n        ci->_ncalls++;\n        while(_top > newtop) _stack._vals[--_top].Null();\n    }\n"
    "        if(_nmetamethodscall) {\n"
    "        if(_nmetamethodscall) {
            if(_top > (SQInteger)_stack.size()) _top = _stack.size();
            while(_top > (SQInteger)_stack.size() - MIN_STACK_OVERHEAD) _stack._vals[--_top].Null();\n")

add_library(squirrel STATIC ${squirrel_sources})
target_include_directories(squirrel SYSTEM PUBLIC ${SQUIRREL_SOURCE_DIR}/include)
target_include_directories(squirrel PRIVATE ${SQUIRREL_SOURCE_DIR}/squirrel)
target_compile_definitions(squirrel PRIVATE SQ_EXCLUDE_DEFAULT_MEMFUNCTIONS)
target_compile_options(squirrel PRIVATE -O2 -fno-strict-aliasing -fwrapv -w)
set_target_properties(squirrel PROPERTIES CXX_STANDARD 11 CXX_VISIBILITY_PRESET hidden)
