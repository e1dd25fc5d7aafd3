# Third-party libraries, all from Debian's packages (see tools/install-deps.sh).
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(tinyxml2 REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CJSON REQUIRED IMPORTED_TARGET libcjson)

# rapidjson's package config only sets an include variable; give it a target.
if(NOT TARGET rapidjson::rapidjson)
  add_library(rapidjson::rapidjson INTERFACE IMPORTED)
  set_target_properties(rapidjson::rapidjson PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RAPIDJSON_INCLUDE_DIRS}")
endif()

if(SCORVIA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SCORVIA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
