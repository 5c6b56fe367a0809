#!/bin/sh
# Rebuilds every shipped level file from fixed seeds, then validates them all. The output depends
# only on the seeds and the generator, so running it again gives the same files byte for byte.
#
#   tools/levelgen/make-packs.sh [PATH-TO-hueshape-levels]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tool=${1:-"$root/build/tools/levelgen/hueshape-levels"}
out="$root/content/Levels"
mkdir -p "$out"

# stage FILE SEED ROWS COLS COUNT MIN-DIFFICULTY MAX-DIFFICULTY COLOURS SHAPES
# appends COUNT puzzles of ROWSxCOLS, in rising difficulty, drawn from COLOURS colour letters and
# SHAPES shape letters each (fewer letters: more allowed steps, a gentler puzzle).
stage() {
    "$tool" generate --seed "$2" --rows "$3" --cols "$4" --count "$5" \
        --min-difficulty "$6" --max-difficulty "$7" --colors "$8" --shapes "$9" >> "$out/$1.txt"
}

# Casual packs: each climbs in size and difficulty, and each starts above where the one before began.
: > "$out/dlp01.txt"
stage dlp01 101 2 3 4   0 10 3 3
stage dlp01 102 3 3 4  10 18 3 3
stage dlp01 103 3 4 4  15 22 4 4
stage dlp01 104 4 3 4  20 28 4 4
stage dlp01 105 4 4 4  25 32 4 4

: > "$out/blp_01.txt"
stage blp_01 111 3 3 6  20 30 5 5
stage blp_01 112 3 4 8  25 35 5 5
stage blp_01 113 4 3 8  30 40 6 6
stage blp_01 114 4 4 8  35 45 6 6

: > "$out/blp_02.txt"
stage blp_02 121 4 4 10 40 48 7 7
stage blp_02 122 4 5 10 44 52 7 7
stage blp_02 123 5 4 10 48 56 7 7

: > "$out/blp_03.txt"
stage blp_03 131 5 4 10 48 55 7 7
stage blp_03 132 5 5 10 52 59 7 7
stage blp_03 133 5 6 10 56 63 7 7

: > "$out/blp_04.txt"
stage blp_04 141 5 5 10 55 62 7 7
stage blp_04 142 5 6 11 59 66 7 7
stage blp_04 143 6 5 11 63 70 7 7

: > "$out/blp_05.txt"
stage blp_05 151 6 5 10 60 66 7 7
stage blp_05 152 6 6 11 64 70 7 7
stage blp_05 153 6 7 11 68 74 7 7

: > "$out/blp_06.txt"
stage blp_06 161 6 6 11 66 71 7 7
stage blp_06 162 6 7 11 70 75 7 7
stage blp_06 163 7 6 12 73 78 7 7

: > "$out/blp_07.txt"
stage blp_07 171 7 6 11 72 77 7 7
stage blp_07 172 7 7 11 75 80 7 7
stage blp_07 173 7 8 12 78 83 7 7

: > "$out/blp_08.txt"
stage blp_08 181 7 7 12 77 81 7 7
stage blp_08 182 7 8 12 80 84 7 7
stage blp_08 183 8 7 12 83 87 7 7

: > "$out/blp_09.txt"
stage blp_09 191 8 7 13 82 86 7 7
stage blp_09 192 8 8 13 85 89 7 7
stage blp_09 193 8 8 14 89 93 7 7

# Arcade: one file per size the Arcade progression reaches, 240 puzzles each, picked at random in
# play; quick to read under the clock, so moderate, and a little harder as the grids grow.
seed=201
for size in "3 3 15 45" "3 4 20 45" "4 3 20 50" "4 4 25 50" "4 5 25 55" "5 4 30 55" "5 5 30 60" \
            "5 6 35 60" "6 5 35 60" "6 6 40 65" "6 7 40 65" "7 6 40 65" "7 7 45 70" "7 8 45 70" \
            "8 7 45 70" "8 8 50 75"; do
    set -- $size
    : > "$out/${1}x${2}.txt"
    stage "${1}x${2}" "$seed" "$1" "$2" 240 "$3" "$4" 7 7
    seed=$((seed + 1))
done

"$tool" validate "$out"/*.txt
