#!/bin/sh
# Prints how many compile jobs to run at once: one a core, but no more than the memory that is
# free holds at about 1 GiB a job, so that a parallel build never exhausts a small machine.
cores=$(nproc 2>/dev/null || echo 1)
free_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null)
jobs=$cores
if [ -n "$free_kib" ]; then
  by_memory=$((free_kib / 1048576))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
echo "$jobs"
