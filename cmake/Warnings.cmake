add_library(veyra_warnings INTERFACE)
target_compile_options(veyra_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local)
if(VEYRA_WERROR)
    target_compile_options(veyra_warnings INTERFACE -Werror)
endif()

add_library(veyra_sanitizers INTERFACE)
if(VEYRA_SANITIZE)
    target_compile_options(veyra_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(veyra_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
