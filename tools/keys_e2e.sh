#!/usr/bin/env bash
# End to end from the keyboard alone, no mouse: the real program under a virtual X display opens an
# empty song on its piano tab. Alt+T, C opens the piano chord tool, its focus on the key: Return opens
# the key picker, Right walks to "D" and Return takes it; Tab and Return open the chord-type picker,
# Down walks to "Major 6" and Return takes it; Tab to the duration and Return open the duration
# picker, Down goes from the whole note to the dotted whole below it, Right to the dotted half, Return
# takes it. Tab to "Use This Chord" and Space writes the chord; Tab to "Exit and use this chord" and
# Return writes it again and closes the tool. The tool is opened and closed with Escape twice in a
# row; then Tab to Cancel and Return in the replace dialog replaces nothing. Song Information
# (Alt+V) opens with the focus on its list: Return takes the row. Ctrl+Tab leaves the editor, Tab
# walks past its labels to the tab strip and Right shows Piano 2, its lines taking the keys: a line
# is typed there; Ctrl+Tab and Tab reach the scale key, Space opens its picker, Down and Right walk
# to E, Return takes it; Tab and Space open the scale types, Down walks to Dorian, Return takes it;
# Tab and Space on the instrument open the sound picker, Down and Right walk to Tubular Bells,
# Return takes it. Ctrl+S saves. A second run, reopened on Piano 2, goes back to the first tab by
# the tab strip and Left, then (the tool starts again from C Major, the tab keeps the dotted half)
# writes the chord below the others with Tab and Return, and saves again. The song file, read with
# the program's own song reader, must hold the three chord lines on the first tab and, on the
# second, the typed line, the E Dorian scale last shown and the Tubular Bells sound. (The scale is
# kept in the file only: a reopened song shows C Major again, as keys-reopened.png shows.) Last, a
# song shown on its guitar tab: the chord calculator (Alt+T, C) is closed with Escape, opened again, Return calculates, Down and
# Return put the second voicing into the song, which is saved and must hold that one line.
#   tools/keys_e2e.sh [screenshot folder]
# TW_BUILD_DIR: the build folder (default build); TW_E2E_NO_BUILD=1: use what is built.
set -euo pipefail
e2e_name=keys_e2e
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

e2e_need xvfb-run xdotool python3 import
e2e_build tw_song_lines

e2e_work
e2e_shots "${1:-}"
song="$work/Keys Test.twd"
"$build/bench/tw_song_lines" write "$song" 1
export TARROWIND_SYNTH_WAV="$work/out.wav"

# $0 program, $1 song, $2 xdrive, $3 work, $4 shots, $5 round (1: write and save; 2: reopen, add one)
round='
  set -e
  x="python3 $2"
  "$0" "$1" > "$3/program.log" 2>&1 &
  pid=$!
  sleep 3
  k() { xdotool key --delay 150 "$@"; sleep 0.6; }
  shown() { xdotool search --onlyvisible --name "$1" | head -n 1; }
  need() {
    [ -n "$(shown "$1")" ] || { echo "$e2e_name: \"$1\" is not open ($2)" >&2; kill "$pid"; exit 1; }
  }
  gone() {
    [ -z "$(shown "$1")" ] || { echo "$e2e_name: \"$1\" is still open ($2)" >&2; kill "$pid"; exit 1; }
  }
  if [ "$5" = 2 ]; then                             # reopened on Piano 2: back to the first tab
    import -window root "$4/keys-reopened.png"
    $x keys ctrl+Tab
    k Tab Tab Tab Tab Tab Tab Left                  # past the editor'"'"'s labels to the tabs; Piano
  fi
  $x keys ctrl+End alt+t
  sleep 0.5
  k c
  need "Chord Calculator" "Alt+T, C"
  if [ "$5" = 1 ]; then
    k Return                                        # the key label: the key picker
    need "Key For Piano Chord" "Return on the key"
    k Right Right Right Right Right                 # A A# B C C# D
    import -window root "$4/keys-key-picker.png"
    k Return
    k Tab Return                                    # the chord type: its picker
    need "Select Chord Type" "Return on the chord type"
    k Down Return                                   # Major 6, below Major
    k Tab Tab Tab Tab Return                        # the duration: its picker
    need "Select Current Note Duration" "Return on the duration"
    k Down Right                                    # the dotted whole, then the dotted half
    import -window root "$4/keys-duration-picker.png"
    k Return
    gone "Select Current Note Duration" "Return on the dotted half"
    k Tab space                                     # Use This Chord
    k Tab Tab Tab                                   # to Exit and use this chord
    import -window root "$4/keys-piano-chord.png"
    k Return
    gone "Piano Mode" "Return on Exit and use this chord"
    for twice in 1 2; do                            # opened and cancelled, twice in a row
      $x keys alt+t
      sleep 0.5
      k c
      need "Piano Mode" "Alt+T, C again"
      k Escape
      gone "Piano Mode" "Escape"
    done
    $x keys ctrl+r
    sleep 0.6
    need "^Replace Text$" "Ctrl+R"
    xdotool type --delay 80 "Major"
    k Tab
    xdotool type --delay 80 "Minor"
    k Tab Tab Tab Tab                               # past the two options and OK, to Cancel
    import -window root "$4/keys-replace-cancel.png"
    k Return
    gone "^Replace Text$" "Return on Cancel"
    $x keys alt+v
    sleep 0.5
    k Down Return                                   # Song Information
    need "^Song Information$" "Alt+V"
    k Down Return
    gone "^Song Information$" "Return in its list"
    $x keys ctrl+Tab                                # out of the editor, to Duplicate
    k Tab Tab Tab Tab Tab Tab Right                 # past the other labels to the tabs; Piano 2
    xdotool type --delay 60 "E Minor, 64, 67, 71, x, x, x, x, x, x, x, .Q"
    k ctrl+Tab Tab Tab Tab Tab Tab Tab Tab Tab      # the tabs, "Scale:", then the scale key
    k space
    need "Key For Scale" "Space on the scale key"
    k Down Right                                    # A, down to D#/Eb, right to E
    import -window root "$4/keys-scale-key.png"
    k Return
    gone "Key For Scale" "Return on E"
    k Tab space                                     # the scale type
    need "Select Scale Type" "Space on the scale type"
    k Down Down Down Down                           # Blues Scale, the two pentatonics, Major, Dorian
    import -window root "$4/keys-scale-type.png"
    k Return
    gone "Select Scale Type" "Return on Dorian"
    k Tab space                                     # the instrument: the sound picker
    k Down Down Down Down Down Down Right           # Acoustic Grand Piano down to Harpsichord, Tubular Bells
    import -window root "$4/keys-sound.png"
    k Return
    import -window root "$4/keys-second-tab.png"
  elif [ "$5" = 2 ]; then
    k Tab Tab Tab Tab Tab Tab Tab Tab Tab           # to Exit and use this chord
    k Return
    gone "Piano Mode" "Return on Exit and use this chord"
  else                                              # the guitar song: the chord calculator
    need "Guitar mode" "Alt+T, C"
    k Escape
    gone "Guitar mode" "Escape"
    $x keys alt+t
    sleep 0.5
    k c
    need "Guitar mode" "Alt+T, C again"
    k Return                                        # calculates; the list takes the focus
    sleep 2
    k Down
    import -window root "$4/keys-chord-calculator.png"
    k Return                                        # the second voicing into the song
    gone "Guitar mode" "Return in the list of chords"
  fi
  $x keys ctrl+s
  sleep 1
  $x close
  e2e_closed "$pid" 150
'
for r in 1 2; do
  e2e_xvfb 1024x720 "$round" "$build/app/tarrowind" "$song" "$xdrive" "$work" "$shots" "$r"
done
guitar="$work/Guitar Keys.twd"
"$build/bench/tw_song_lines" write "$guitar" 6
e2e_xvfb 1024x720 "$round" "$build/app/tarrowind" "$guitar" "$xdrive" "$work" "$shots" 3
[ -n "${1:-}" ] && echo "screenshots: $shots"

got=$("$build/bench/tw_song_lines" read "$song" 1)
echo "saved lines:"
echo "$got"
want=$'D Major 6, 62, 69, 71, 66, x, x, x, x, x, x,  .H\nD Major 6, 62, 69, 71, 66, x, x, x, x, x, x,  .H
C Major, 60, 64, 67, x, x, x, x, x, x, x, .H'
if [ "$got" != "$want" ]; then
  echo "keys_e2e: the saved piano tab does not hold two \"D Major 6\" and then one \"C Major\" dotted half" >&2
  exit 1
fi
second=$("$build/bench/tw_song_lines" read "$song" 2)
settings=$("$build/bench/tw_song_lines" settings "$song" 2)
echo "saved second piano tab: $second"
echo "$settings"
if [ "$second" != "E Minor, 64, 67, 71, x, x, x, x, x, x, x, .Q" ]; then
  echo "keys_e2e: the saved second piano tab does not hold the typed E Minor line" >&2
  exit 1
fi
if ! grep -q '^scale: E Dorian ' <<<"$settings" || ! grep -qx 'program: 14 Tubular Bells (14)' <<<"$settings"; then
  echo "keys_e2e: the second piano tab did not keep the E Dorian scale and the Tubular Bells sound" >&2
  exit 1
fi
chord=$("$build/bench/tw_song_lines" read "$guitar" 6)
echo "saved guitar line: $chord"
if ! grep -Eq '^C Major,( x| [0-9]|[1-9][0-9])(, ( x| [0-9]|[1-9][0-9])){5},  [WHQESTF]$' <<<"$chord"; then
  echo "keys_e2e: the guitar tab does not hold one C Major voicing ending in a comma, two blanks and a duration" >&2
  exit 1
fi
echo "keys_e2e: the keys alone wrote two D Major 6 chords and, after reopening, a C Major; on Piano 2 a line, the"
echo "E Dorian scale and the Tubular Bells sound; Escape and Cancel wrote"
echo "nothing; Return in the chord calculator's list put the chosen voicing into the guitar tab"
