# The tests of a cross build for Windows, run under Wine: the folders where Windows differs
# (files and folders, the player's folder, atomic replaces, settings) and those that play the
# real game (match generation, whole matches, the player bot's endless days). A program takes
# the tests directly in these folders, and its own Extra.cmake with any in them.
set(TM_WINDOWS_TEST_FOLDERS engine/platform game/common/procedural_gen game/common/data/models
                            game/common/data/storage game/screens/baby_match)
# And from elsewhere, single files: the usage reports over HTTPS (libcurl on Windows' own TLS) to
# the receiver on 127.0.0.1, with a certificate it must trust and one it must refuse, and to
# receivers that refuse or never answer.
set(TM_WINDOWS_TEST_FILES game/global/AnalyticsEndToEndTest.cpp game/global/UnreachableReceiverTest.cpp
                          game/global/Extra.cmake)
# Test files that drive POSIX-only machinery (an OpenSSL server, XDG folders and permission bits,
# flock across processes) are built on POSIX systems only; galleries render pictures to look at,
# which the Linux build leaves already.
set(TM_WINDOWS_SKIPPED_TESTS "/(HttpsTest|PlayerFolderTest|StaleTempTest)\\.cpp$|GalleryTest\\.cpp$")

# tm_windows_takes(ROOT FILE OUT): whether the Windows build takes FILE (relative to tests/) into
# the program of ROOT.
function(tm_windows_takes root file out)
  get_filename_component(dir ${file} DIRECTORY)
  set(taken FALSE)
  if(NOT file MATCHES "${TM_WINDOWS_SKIPPED_TESTS}" AND
     (dir IN_LIST TM_WINDOWS_TEST_FOLDERS OR file IN_LIST TM_WINDOWS_TEST_FILES OR
      (dir STREQUAL root AND file MATCHES "Extra\\.cmake$")))
    set(taken TRUE)
  endif()
  set(${out} ${taken} PARENT_SCOPE)
endfunction()
