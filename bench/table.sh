#!/usr/bin/env bash
# The performance table: every benchmark's figures, and the machine they were
# taken on. Run by `cmake --build build --target bench`.
# Usage: table.sh BENCHDIR PROGRAM
set -euo pipefail
dir=$1 program=$2
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Taken on $(date -u +%Y-%m-%d): $cpu, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "| what | figure | goal |"
echo "|---|---|---|"
"$dir/startupbench" "$program"
"$dir/shortwaitbench"
"$dir/eprombench"
echo
echo "Timing under load (every core spinning while marked busy; read on the simulated KT63):"
echo
"$dir/loadbench"
