# cmake -DBUILD_DIR=<dir> -DSOURCE_DIR=<dir> -DOUTPUT=<file> -P WindowsCheckCommands.cmake
# Writes, one a line, "<folder><tab><compile command>" for every file of the source tree that the
# build in BUILD_DIR compiles, from its compile_commands.json. Files the build generates (Qt's moc
# output) are left out: they are Qt's code, not ours.
file(READ ${BUILD_DIR}/compile_commands.json database)
string(JSON count LENGTH "${database}")
set(lines "")
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON file GET "${database}" ${index} file)
        cmake_path(IS_PREFIX BUILD_DIR "${file}" NORMALIZE generated)
        cmake_path(IS_PREFIX SOURCE_DIR "${file}" NORMALIZE ours)
        if(generated OR NOT ours)
            continue()
        endif()
        string(JSON directory GET "${database}" ${index} directory)
        string(JSON command GET "${database}" ${index} command)
        string(APPEND lines "${directory}\t${command}\n")
    endforeach()
endif()
file(WRITE ${OUTPUT} "${lines}")
