add_library(veyra_warnings INTERFACE)
if(MSVC)
    # MSVC reads -Wall as /Wall, which warns about Qt's own headers by the hundred.
    target_compile_options(veyra_warnings INTERFACE /W4)
    if(VEYRA_WERROR)
        target_compile_options(veyra_warnings INTERFACE /WX)
    endif()
else()
    target_compile_options(veyra_warnings INTERFACE -Wall -Wextra -Wpedantic)
    # A local that hides another local. GCC can be asked for exactly that; Clang has no such option
    # (it stops at -Wshadow=local) and its -Wshadow takes in the locals that hide a member or a
    # variable of the namespace as well, which the members' m_ names keep rare.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(veyra_warnings INTERFACE -Wshadow=local)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(veyra_warnings INTERFACE -Wshadow)
    endif()
    if(VEYRA_WERROR)
        target_compile_options(veyra_warnings INTERFACE -Werror)
    endif()
endif()

add_library(veyra_sanitizers INTERFACE)
if(VEYRA_SANITIZE)
    # -fsanitize=undefined leaves out float-cast-overflow, so a double read from the file (formXPos=1e10)
    # could be cast to int unnoticed.
    target_compile_options(veyra_sanitizers INTERFACE -fsanitize=address,undefined,float-cast-overflow
        -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(veyra_sanitizers INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
