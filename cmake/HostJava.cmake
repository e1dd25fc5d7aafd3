# The JDK: javac and UseJava for the stand-in host, JNI headers for the core, libjvm for
# programs that start a JVM themselves. Debian has no default-java link, so JAVA_HOME is
# taken from the real path of javac when it is not set.
include_guard(DIRECTORY)

if(NOT DEFINED ENV{JAVA_HOME} AND NOT SCORVIA_JAVA_HOME)
  find_program(SCORVIA_JAVAC javac REQUIRED)
  file(REAL_PATH "${SCORVIA_JAVAC}" _scorvia_javac)
  get_filename_component(_scorvia_jdk_bin "${_scorvia_javac}" DIRECTORY)
  get_filename_component(_scorvia_jdk "${_scorvia_jdk_bin}" DIRECTORY)
  set(SCORVIA_JAVA_HOME "${_scorvia_jdk}" CACHE PATH "The JDK the host is built with")
endif()
if(SCORVIA_JAVA_HOME)
  set(ENV{JAVA_HOME} "${SCORVIA_JAVA_HOME}")
endif()

find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)

# Plain (global) targets, so every folder can link them whatever found the JDK first.
if(NOT TARGET scorvia_jni_headers)
  add_library(scorvia_jni_headers INTERFACE)
  target_include_directories(scorvia_jni_headers SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
  add_library(scorvia_jvm INTERFACE)
  target_link_libraries(scorvia_jvm INTERFACE scorvia_jni_headers ${JAVA_JVM_LIBRARY} ${CMAKE_DL_LIBS})
endif()
