# Configures the project as a Windows build with MinGW-w64, so that scripts/windows-check.sh can
# compile what a Windows build compiles: every per-OS choice in the CMake files (WIN32, the per-OS
# source folder, the definitions) is made as on Windows. Nothing is linked: no Qt for Windows is
# installed here, so the build finds Debian's Qt 6 for Linux, whose headers serve a syntax check.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Runs right after project(): what the Linux Qt lacks for a Windows build.
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/WindowsCheckQt.cmake)
