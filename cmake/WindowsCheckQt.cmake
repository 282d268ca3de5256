# Makes Debian's Qt 6 for Linux usable in the Windows configure of cmake/WindowsCheckToolchain.cmake.

# Qt's Windows packages define these for every program that uses Qt, so Windows calls take their
# wide-character forms.
add_compile_definitions(UNICODE _UNICODE)

# Qt's Vulkan headers are found in /usr/include; passed to the compiler, that folder would put glibc's
# headers in front of MinGW's own. It is a system folder of the host, so CMake leaves it out.
list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)

# A Windows build links a DLL through its import library, which a Linux Qt has not got; the
# generator insists on one. The check never links, so the library itself stands in.
function(veyra_windows_check_import_libraries)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY IMPORTED_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "SHARED_LIBRARY")
            continue()
        endif()
        get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
        foreach(configuration IN LISTS configurations)
            get_target_property(library ${target} IMPORTED_LOCATION_${configuration})
            set_target_properties(${target} PROPERTIES IMPORTED_IMPLIB_${configuration} "${library}")
        endforeach()
        get_target_property(library ${target} IMPORTED_LOCATION)
        if(library)
            set_target_properties(${target} PROPERTIES IMPORTED_IMPLIB "${library}")
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL veyra_windows_check_import_libraries)

# Every target of the project, in the folder given and below it.
function(veyra_windows_check_targets folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        veyra_windows_check_targets(${subfolder} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Qt's headers are most of what each file reads; a check of every file in well under a minute needs
# them precompiled: the layers read the set they share (src/CMakeLists.txt), every other target of
# three files or more gets its own, from the Qt headers its files include. Files in a windows/ folder
# are read without them: no Linux build compiles them, so a missing include there must still fail.
function(veyra_windows_check_precompile)
    veyra_windows_check_targets(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        # What moc writes is Qt's code, and nothing is linked: the check has no use for it.
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        get_target_property(shared ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        set(headers "")
        set(files 0)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
            if(source MATCHES "/windows/")
                set_source_files_properties(${source} DIRECTORY ${folder} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            elseif(shared OR own)
                continue()
            elseif(EXISTS ${source})
                if(source MATCHES "\\.cpp$")
                    math(EXPR files "${files} + 1")
                endif()
                file(STRINGS ${source} includes REGEX "^#include <Q[A-Za-z]*>")
                list(TRANSFORM includes REPLACE "^#include " "")
                list(APPEND headers ${includes})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES headers)
        if(files GREATER_EQUAL 3 AND headers)
            target_precompile_headers(${target} PRIVATE ${headers})
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL veyra_windows_check_precompile)
