#!/usr/bin/env bash
# End to end for the built-in beats and the cells a view does not show: the real program under a
# virtual X display opens a 4/4 song without drums on its Drums tab.
#   - Editing run: New Pattern, the low wood block on steps 1, 13 and 16; the feel box to Jazzy and
#     back to Regular; slot 3 gets the cowbell in the percussion picker (a double-click). "Rock 3/4"
#     in the built-in beat box asks whether to put the sounds back: No, then again and Yes (3/4 now),
#     then "Rock 3/4" once more (no question). The first pattern is clicked in the list and its step
#     2 set in the 3/4 bar. F2 plays the song, Alt+F M exports it beside the song, Ctrl+S saves it.
#   - Reopened: F2 again, which must sound as before saving.
#   - Reopened: the time signature dialog sets 4/4 (4, Return) and F2 plays steps 13 and 16 of the
#     first pattern again.
#   - A damaged song (a listed pattern without its block): F2, Ctrl+F2 and the export each say so
#     and go on (its first bar's quarters are heard); the pattern shows an empty grid.
# The WAVs must hold the hits where the bars put them (120 bpm: a step of 0.125 s); the exports,
# read with midicsv, 3/4 and the drum track ending on the bar line.
#   tools/beat_e2e.sh [folder for the screenshots]
# The controls are clicked where the window's layout puts them at its start size on a 1600 x 900
# screen (the screenshots show it). TW_BUILD_DIR: the build folder (default build);
# TW_E2E_NO_BUILD=1: use what is built.
set -euo pipefail
e2e_name=beat_e2e
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

e2e_need xvfb-run python3 import midicsv
e2e_build tw_song_lines tw_play_e2e_song
e2e_work
e2e_shots "${1:-}"
song="$work/Beat Test.twd"
damaged="$work/Damaged.twd"
"$build/bench/tw_song_lines" write "$song" 10
"$build/bench/tw_play_e2e_song" "$damaged" damaged

e2e_xvfb 1600x900 '
  prog=$0 song=$1 work=$2 shots=$3 x="python3 $4" damaged=$5
  start() {  # start the program on song $1, rendering into WAV $2
    TARROWIND_SYNTH_WAV="$2" "$prog" "$1" >> "$work/program.log" 2>&1 &
    pid=$!
    sleep 3
  }
  beat() {   # the built-in beat box: $1 Down presses from its choice, then Return
    $x click 747 434
    sleep 0.5
    for _ in $(seq "$1"); do $x press Down; done
    $x press Return
    sleep 0.5
  }
  start "$song" "$work/edit.wav"
  $x click 747 382                       # New Pattern
  for step in 1 13 16; do                # the low wood block (row 7)
    $x click $((119 + 32 * step)) 462
  done
  $x click 747 408; sleep 0.5; $x press Down Return    # Jazzy
  $x click 747 408; sleep 0.5; $x press Up Return      # Regular
  import -window root "$shots/beat_feel.png"
  $x click 60 395                        # slot 3: the percussion picker
  sleep 1.5
  $x click 516 163 double                # 56 Cowbell
  sleep 0.5
  beat 3                                 # Rock 3/4: the question
  import -window root "$shots/beat_question.png"
  $x press Tab space                     # No
  sleep 0.5
  import -window root "$shots/beat_no.png"
  beat 3                                 # Rock 3/4 again
  $x press Return                        # Yes
  sleep 0.5
  beat 0                                 # and once more: no question
  $x click 330 72                        # the first pattern
  $x click $((119 + 32 * 2)) 462         # its step 2, in the 3/4 bar
  import -window root "$shots/beat_34.png"
  sleep 3
  $x keys F2                             # three bars of 3/4: 4.5 s
  sleep 6.5
  $x keys alt+f m                        # File > Save Midi File
  sleep 1.5
  $x press Return                        # the proposed name, beside the song
  sleep 1
  $x keys ctrl+s
  sleep 1
  $x close
  e2e_closed "$pid" 150

  start "$song" "$work/reopened.wav"
  import -window root "$shots/beat_reopened.png"
  $x keys F2
  sleep 6.5
  $x close
  e2e_closed "$pid" 150

  start "$song" "$work/in44.wav"
  $x click 50 209                        # the time signature label: its dialog
  sleep 1
  $x press 4 Return                      # 4/4
  sleep 0.5
  $x click 330 72                        # the first pattern
  import -window root "$shots/beat_44.png"
  $x keys F2                             # three bars of 4/4: 6 s
  sleep 8
  $x close
  sleep 1
  $x press Tab space                     # Save changes? No
  e2e_closed "$pid" 150

  start "$damaged" "$work/damaged.wav"
  $x keys F2
  sleep 1
  import -window root "$shots/beat_damaged_f2.png"
  $x press Return
  sleep 4
  $x keys ctrl+F2
  sleep 1
  import -window root "$shots/beat_damaged_ctrlf2.png"
  $x press Return
  sleep 4
  $x keys alt+f m
  sleep 1
  import -window root "$shots/beat_damaged_export.png"
  $x press Return                        # the message
  sleep 1.5
  $x press Return                        # the proposed name
  sleep 1
  $x click 492 319                       # the DRUMS tab
  sleep 0.5
  $x click 330 86                        # the pattern without its block
  import -window root "$shots/beat_damaged_grid.png"
  $x close
  sleep 1
  $x press Tab space                     # Save changes? No
  e2e_closed "$pid" 150
' "$build/app/tarrowind" "$song" "$work" "$shots" "$xdrive" "$damaged"
echo "screenshots: $shots/beat_*.png"

grep -h "Internal Error\|error" "$work/program.log" || true
PYTHONPATH="$e2e_wav" python3 - "$work" <<'PY'
import sys, e2e_wav
work = sys.argv[1]

def last_play(path):
    # The hits of the last play in the WAV: those after the last silence of 2.5 s or more, from 0.
    rate, frames = e2e_wav.read(path)
    hits = e2e_wav.hits(e2e_wav.mono(frames), rate)
    start = 0
    for i in range(1, len(hits)):
        if hits[i] - hits[i - 1] >= 2.5:
            start = i
    return [round(t - hits[start], 3) for t in hits[start:]]

def near(hits, t):
    return any(abs(h - t) < 0.02 for h in hits)

edited, reopened, in44 = (last_play("%s/%s.wav" % (work, n)) for n in ("edit", "reopened", "in44"))
for name, hits in (("before saving", edited), ("reopened", reopened), ("reopened in 4/4", in44)):
    print("%s: hits at %s s" % (name, ", ".join("%.3f" % t for t in hits)))
fail = []
# 3/4: the first bar holds steps 1 and 2 (steps 13 and 16 lie beyond it), the beat starts at 1.5 s.
if not (near(edited, 0.125) and near(edited, 1.5) and not any(0.2 < h < 1.45 for h in edited)):
    fail.append("before saving, the song did not play 3/4 bars with steps 1 and 2 first")
if len(edited) != len(reopened) or any(abs(a - b) > 0.02 for a, b in zip(edited, reopened)):
    fail.append("the reopened song did not sound as it did before saving")
# 4/4: steps 1, 2, 13 and 16, then the beats from 2 s on.
if not all(near(in44, t) for t in (0.125, 1.5, 1.875, 2.0)):
    fail.append("in 4/4 the first pattern's steps 13 and 16 were not heard")
# The damaged song went on after its message: the first pattern's four quarters.
damaged = last_play("%s/damaged.wav" % work)
print("damaged, after Ctrl+F2: hits at %s s" % ", ".join("%.3f" % t for t in damaged))
if not all(near(damaged, t) for t in (0.5, 1.0, 1.5)):
    fail.append("the damaged song did not play on after its message")
if fail:
    sys.exit("beat_e2e: " + "; ".join(fail))
PY

for name in "Beat Test" Damaged; do
  midi="$work/$name.mid"
  [ -f "$midi" ] || { echo "beat_e2e: $name.mid was not written" >&2; exit 1; }
  echo "$name.mid: time signature and ends of track"
  midicsv "$midi" | grep -E "Time_signature|End_track"
done
sig=$(midicsv "$work/Beat Test.mid" | grep -m1 Time_signature | cut -d, -f4-5 | tr -d ' ')
drum_end=$(midicsv "$work/Beat Test.mid" | awk -F', ' '$3=="Title_t" && $4=="\"Drums\"" {t=$1} $3=="End_track" && $1==t {print $2}')
damaged_end=$(midicsv "$work/Damaged.mid" | awk -F', ' '$3=="Title_t" && $4=="\"Drums\"" {t=$1} $3=="End_track" && $1==t {print $2}')
echo "Beat Test: time signature $sig, drum track ends at $drum_end; Damaged: drum track ends at $damaged_end"
[ "$sig" = "3,2" ] && [ "$drum_end" = 1728 ] && [ "$damaged_end" = 768 ] ||
  { echo "beat_e2e: the exports are not in 3/4 or do not end on the bar line" >&2; exit 1; }
echo "beat_e2e: the beat's 3/4 was played, exported, saved and reopened alike; no cell was lost; the damaged song said so"
