# Tests and benchmarks that still use POSIX-only calls and so do not build
# for Windows yet. The Windows build leaves their targets out of the default
# build and registers their tests as disabled, so ctest lists them as not
# run. Take a name off this list once its sources build for Windows.
set(windows_unported_targets
  hung_volume hung_volume_test save_dialog_stall_bench  # a FUSE volume
  save_dialog_listing_bench                             # fnmatch, dirent
  party_file_test                                       # getrlimit, mkfifo, sockets
  party_reader_test                                     # mkfifo
  file_listing_test listing_cache_test save_dialog_state_test
  save_dialog_window_test                               # tests/ui/save_dialog/disk.h: mkfifo, O_CLOEXEC
  save_and_exit_test                                    # mkdir with a mode
)

# Takes the targets of the list out of the default build.
function(leave_out_windows_unported_targets)
  foreach(target IN LISTS windows_unported_targets)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()
