# Compiler settings for running the firmware's code as a Linux program.

set(SANITIZERS -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
set(HALOX_OPTIMISATION -O0 CACHE STRING "The tests are quickest to build at -O0; fuzzing wants more")
add_compile_options(${SANITIZERS} ${HALOX_OPTIMISATION}
                    -gline-tables-only -gdwarf-4 -fno-omit-frame-pointer -fno-pie)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(${SANITIZERS} -fuse-ld=lld -no-pie -Wl,-z,norelro)
