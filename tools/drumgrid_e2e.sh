#!/usr/bin/env bash
# End to end for the drum grid's edits: the real program under a virtual X display opens a song
# without drums on its Drums tab. "New Pattern" makes pattern 1 with the bass drum on steps 1 and 2
# and pattern 2 with the bass drum on steps 5 and 6 and a 9 (three clicks) on the hi-hat's step 3.
#   - A drag from that 9 to another cell, and one from an empty cell, only select: no cell changes.
#   - In pattern 1 a drag selects steps 1-2, Ctrl+C copies them, the arrow keys go to step 5 and
#     Ctrl+V pastes them there. Pattern 2 is then clicked in the list and Ctrl+Z pressed twice: the
#     paste was not made in pattern 2, so nothing changes (its steps 5 and 6 keep their hits).
#   - Back in pattern 1, Shift+Right selects the pasted block; a right click inside it opens the
#     grid's menu (Escape closes it, nothing emptied), a second right click opens it again and its
#     Undo takes the paste back.
# Ctrl+S saves; the saved song, read as the program reads it, must hold exactly those cells. A second
# run opens the saved song (drumgrid_reopened.png).
#   tools/drumgrid_e2e.sh [folder for the screenshots]
# The controls are clicked where the window's layout puts them at its start size on a 1600 x 900
# screen (the screenshots show it): grid column c at x 151 + 32c, row r at y 361 + 17r.
# TW_BUILD_DIR: the build folder (default build); TW_E2E_NO_BUILD=1: use what is built.
set -euo pipefail
e2e_name=drumgrid_e2e
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

e2e_need xvfb-run python3 import
e2e_build tw_song_lines
e2e_work
e2e_shots "${1:-}"
song="$work/Drum Grid Test.twd"
"$build/bench/tw_song_lines" write "$song" 10
export TARROWIND_SYNTH_WAV="$work/out.wav"

e2e_xvfb 1600x900 '
  prog=$0 song=$1 work=$2 shots=$3 x="python3 $4"
  cell() { echo $((151 + 32 * $1)) $((361 + 17 * $2)); }   # grid column, row -> x y
  "$prog" "$song" > "$work/program.log" 2>&1 &
  pid=$!
  sleep 3
  $x click 747 382                       # New Pattern: pattern 1
  $x click $(cell 0 0); $x click $(cell 1 0)
  $x click 747 382                       # New Pattern: pattern 2
  $x click $(cell 4 0); $x click $(cell 5 0)
  $x click $(cell 2 2); $x click $(cell 2 2); $x click $(cell 2 2)   # 7, 8, 9
  $x drag $(cell 2 2) $(cell 4 3)        # from the 9: selects only
  $x drag $(cell 10 5) $(cell 12 6)      # from an empty cell: selects only
  import -window root "$shots/drumgrid_drag.png"

  $x click 300 72                        # pattern 1 in the list
  $x drag $(cell 0 0) $(cell 1 0)        # steps 1-2 selected
  $x press ctrl+c Right Right Right ctrl+v
  $x click 300 86                        # pattern 2 in the list
  $x click 663 361                       # beside the cells: the grid takes the keys
  $x press ctrl+z ctrl+z                 # not the pasted pattern: nothing changes
  import -window root "$shots/drumgrid_undo_elsewhere.png"

  $x click 300 72                        # pattern 1 again
  $x click 663 361
  $x press shift+Right                   # the pasted block, from where the paste began
  $x click $(cell 5 0) right             # the grid menu; Escape closes it
  import -window root "$shots/drumgrid_menu.png"
  $x press Escape
  $x click $(cell 5 0) right             # again, and its Undo
  $x press Down Down Down Down Return
  import -window root "$shots/drumgrid_undone.png"

  # The question before a built-in beat puts changed sounds back is checked by beat_e2e.sh.

  $x keys ctrl+s
  sleep 1
  $x close
  e2e_closed "$pid" 150
  "$prog" "$song" >> "$work/program.log" 2>&1 &
  pid=$!
  sleep 3
  import -window root "$shots/drumgrid_reopened.png"
  $x close
  e2e_closed "$pid" 150
' "$build/app/tarrowind" "$song" "$work" "$shots" "$xdrive"
echo "screenshots: $shots/drumgrid_drag.png $shots/drumgrid_undo_elsewhere.png $shots/drumgrid_menu.png" \
  "$shots/drumgrid_undone.png $shots/drumgrid_reopened.png"

saved=$("$build/bench/tw_song_lines" patterns "$song")
echo "$saved"
want="Drum Pattern 1: 0,0,7 1,0,7
Drum Pattern 2: 2,2,9 4,0,7 5,0,7"
if [ "$saved" != "$want" ]; then
  echo "drumgrid_e2e: the saved patterns are not the ones written; wanted:" >&2
  echo "$want" >&2
  exit 1
fi
echo "drumgrid_e2e: drags changed no cell, Undo in another pattern changed nothing, the grid menu's Undo took the paste back, and the saved song holds it"
