#!/usr/bin/env bash
# The performance table: every benchmark's figures, and the machine they were
# taken on. Run by `cmake --build build --target bench`, which builds
# kt63soft, kt63soft-sim and the start-up benchmarks; the wait and wire
# benchmarks, and the simulator that the command line's wire figures run, are
# configured and built here for each of the three build types, in
# BENCHDIR/<type>, since the build type is what moved a counted wait; the
# pulse, a sleep, is timed in the Release build alone, through its
# kt63soft-sim as root and as uid 1000.
# Usage: table.sh SOURCEDIR BENCHDIR KT63SOFT KT63SOFT-SIM GENERATOR COMPILER
set -euo pipefail
src=$1 dir=$2 real=$3 program=$4 generator=$5 compiler=$6
types=(Release RelWithDebInfo Debug)
pulses=3000
load() { cut -d' ' -f1-3 /proc/loadavg; }
before=$(load)

# Every build before the first figure, so that no compiler runs meanwhile.
for type in "${types[@]}"; do
    build=$dir/${type,,}
    if ! { cmake -S "$src" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE="$type" \
               -DCMAKE_CXX_COMPILER="$compiler" -DKT63_TESTS=OFF &&
           cmake --build "$build" --target shortwaitbench eprombench pulsebench commandwirebench kt63soft-sim; } >"$build.log" 2>&1; then
        cat "$build.log" >&2
        exit 1
    fi
done

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Taken on $(date -u +%Y-%m-%d): $cpu, $(nproc) cores, load average $before before the builds, $(load) after them."
echo
echo "| what | figure | goal |"
echo "|---|---|---|"
"$dir/startupbench" "$program"
"$dir/commandstartbench" "$real" "$program"
echo
echo "The short wait, 20,000 calls, after a calibration on the idle machine and after one made"
echo "while every core was busy, each measured idle and busy (every core spinning). Goal, measured"
echo "idle: median 100 to 103 µs, minimum at least 100.0 µs."
echo
echo "| build | calibrated | measured | waitcount | median (µs) | minimum (µs) | 99th percentile (µs) |"
echo "|---|---|---|---|---|---|---|"
for type in "${types[@]}"; do "$dir/${type,,}/bench/shortwaitbench" "$type"; done
echo
echo "A byte read (32,768-byte chip) and programmed (512 bytes) on the simulated KT63, against"
echo "the floors of 17 x 100 µs and 50 ms + 2 x 100 µs. Goal: read 1.00 to 1.03 of its floor,"
echo "programming 1.00 to 1.01."
echo
echo "| build | read a byte (µs) | read / 1700 µs | programming a byte (µs) | programming / 50,200 µs |"
echo "|---|---|---|---|---|"
declare -A loop=()
for type in "${types[@]}"; do
    row=$("$dir/${type,,}/bench/eprombench" "$type")
    echo "$row"
    # The two ratios, which the command line's figures are held to.
    loop[$type]=$(awk -F'|' '{ print $4, $6 }' <<< "$row")
done
echo
echo "The same through the command line: kt63soft-sim reads a 27c256 and a 27c32, programs 512"
echo "bytes and 32 into a 27c256, each process timed whole; the difference of two runs over the"
echo "difference of their bytes leaves out what a run costs once (start-up, steps, the two seconds"
echo "after power-on, the save). Goal: the same ratios as above, within 1 %."
echo
echo "| build | read a byte (µs) | read / 1700 µs | / the menu's | programming a byte (µs) | programming / 50,200 µs | / the menu's | goal |"
echo "|---|---|---|---|---|---|---|---|"
for type in "${types[@]}"; do
    # shellcheck disable=SC2086
    "$dir/${type,,}/bench/commandwirebench" "$type" "$dir/${type,,}/kt63soft-sim" ${loop[$type]}
done
echo
echo "The programming pulse through the command line: kt63soft-sim program --yes of $pulses bytes (none"
echo "of them 0xff) into a 27c256, the figures its result gives, each pulse timed from the control"
echo "write that starts it to the one that ends it; Release build. As root, which takes SCHED_FIFO"
echo "with the memory locked, and as uid 1000, which has no right to it; idle, then with every core"
echo "busy twice over. Goal: 99 pulses in 100 within 5 % of 50 ms (52.5 ms), the longest within"
echo "55 ms. Load average before the pulses: $(load)."
echo
echo "| who | load | pulses | priority | median (ms) | longest (ms) | past 52.5 ms | goal |"
echo "|---|---|---|---|---|---|---|---|"
"$dir/release/bench/pulsebench" "$dir/release/kt63soft-sim" "$pulses"
echo
echo "Load average after the last figure: $(load)."
