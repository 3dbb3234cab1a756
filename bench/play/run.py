#!/usr/bin/env python3
"""Plays one battle windowed under Xvfb with real X key events timed from the chart.

    bench/play/run.py DISPLAY SONG DIFFICULTY [--jitter MS] [--out DIR] [--build DIR]

Starts Xvfb on DISPLAY (e.g. :300), opens the battle of SONG with --play and --report, and
presses the player's lanes with xdotool (arrow keys down at each arrow's time, up at its end)
offset by normally distributed errors of --jitter ms (0: on the dot). Prints the report's
player figures. The game runs without a sound device, so its song clock is the system clock
and the presses, scheduled on this script's clock, stay in step for the whole song; the one
sync is the first note's appearance (a note shows 4 s before its time), which a one-line
automation script writes out as a dump the moment it sees it.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import time
import zlib

SPAWN_AHEAD_MS = 4000.0
KEYS = ['Left', 'Down', 'Up', 'Right']


def player_events(chart, jitter, rng):
    """(time ms, 'keydown'|'keyup', key) for every player arrow, sorted."""
    events = []
    for section in chart['notes']:
        for time_ms, lane, length in (note[:3] for note in section['sectionNotes']):
            # Lanes 0-3 belong to the section's singer, 4-7 to the other side.
            if (lane < 4) != section['mustHitSection']:
                continue
            key = KEYS[int(lane) % 4]
            down = time_ms + rng.gauss(0, jitter)
            if length > 0:
                up = max(down + 50.0, time_ms + length + rng.gauss(0, jitter))
            else:
                up = down + rng.uniform(60, 110)  # a tap is held a little, as fingers do
            events += [(down, 'keydown', key), (up, 'keyup', key)]
    return sorted(events)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser()
    parser.add_argument('display')
    parser.add_argument('song')
    parser.add_argument('difficulty', choices=['easy', 'normal', 'hard'])
    parser.add_argument('--jitter', type=float, default=0.0)
    parser.add_argument('--out', default=None)
    parser.add_argument('--build', default=os.path.join(root, 'build'))
    args = parser.parse_args()
    out = args.out or f'/tmp/beatclash-play/{args.song}-{args.difficulty}-{args.jitter:g}'
    os.makedirs(out, exist_ok=True)

    suffix = {'easy': '-easy', 'normal': '', 'hard': '-hard'}[args.difficulty]
    with open(f'{root}/assets/Song/{args.song}/{args.song}{suffix}.json') as file:
        chart = json.load(file)['song']
    rng = random.Random(zlib.crc32(f'{args.song}-{args.difficulty}'.encode()))
    events = player_events(chart, args.jitter, rng)
    first_time, first_lane = min((note[0], int(note[1]) % 4) for s in chart['notes'] for note in s['sectionNotes'])
    pool = ['left', 'down', 'up', 'right'][first_lane] + 'NotesPool'

    env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER='none')
    xvfb = subprocess.Popen(['Xvfb', args.display, '-screen', '0', '720x1280x24', '-nolisten', 'tcp'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        seen = f'{out}/first-note.json'
        if os.path.exists(seen):
            os.remove(seen)
        with open(f'{out}/script.json', 'w') as file:
            json.dump({'steps': [{'waitVisible': f'SceneGameplay/Song/Notes/{pool}/downArrow', 'timeout': 120},
                                 {'dump': seen}, {'wait': 900}]}, file)
        with open(f'{out}/game.log', 'w') as log:
            game = subprocess.Popen([f'{args.build}/src/app/beatclash', '--assets', f'{root}/assets', '--data-dir',
                                     f'{out}/data', '--play', args.song, '--difficulty', args.difficulty, '--script',
                                     f'{out}/script.json', '--report', f'{out}/report.json'],
                                    env=env, stdout=log, stderr=subprocess.STDOUT)
            while not os.path.exists(seen):
                if game.poll() is not None:
                    sys.exit(f'the game ended before its first note: see {out}/game.log')
                time.sleep(0.002)
            # The song clock stood at the first note's spawn time when the dump appeared.
            start = time.monotonic() - max(0.0, first_time - SPAWN_AHEAD_MS) / 1000.0
            for at, kind, key in events:
                wait = start + at / 1000.0 - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                subprocess.Popen(['xdotool', kind, key], env=env)
            game.wait(timeout=600)
    finally:
        xvfb.terminate()
    with open(f'{out}/report.json') as file:
        report = json.load(file)
    print(json.dumps({'song': args.song, 'difficulty': args.difficulty, 'jitterMs': args.jitter,
                      'arrows': sum(1 for e in events if e[1] == 'keydown'), 'result': report.get('result'),
                      'player': report['player']}))


if __name__ == '__main__':
    main()
