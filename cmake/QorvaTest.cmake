# The settings every test runs with: headless, a fixed locale and time zone.
set(QORVA_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=Asia/Shanghai;QT_LOGGING_RULES=qt.qpa.*=false")
# Under the sanitizers (QORVA_SANITIZE), a fault or a leak fails its test with the stack that made
# it, and the programs a test starts inherit these settings. A test runs several times slower there,
# and slower still on a busy machine.
set(QORVA_SANITIZER_ENVIRONMENT "")
set(QORVA_TEST_TIMEOUT_FACTOR 1)
if(QORVA_SANITIZE)
  set(QORVA_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=check_initialization_order=1:strict_init_order=1"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  list(APPEND QORVA_TEST_ENVIRONMENT ${QORVA_SANITIZER_ENVIRONMENT})
  set(QORVA_TEST_TIMEOUT_FACTOR 3)
endif()

# qorva_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable per area; run headless with a fixed locale.
function(qorva_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test qorva_testfixture ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${QORVA_TEST_TIMEOUT_FACTOR}")
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${QORVA_TEST_ENVIRONMENT}")
endfunction()
