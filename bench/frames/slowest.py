#!/usr/bin/env python3
"""Sums up a frame log (beatclash --frame-log): the first frame's distance from the window's
opening, and the slowest frames of each scene, with the frame that built or activated a scene."""
import sys
from collections import defaultdict

def main(path, count=8):
    frames, notes = [], []
    with open(path) as log:
        for line in log:
            if line.startswith('#'):
                notes.append(line.strip('# \n'))
                continue
            parts = line.split()
            if not parts or parts[0] == 'frame':
                continue
            number, scene = int(parts[0]), parts[1]
            start, total, inp, upd, tim, draw, end = map(float, parts[2:9])
            frames.append(dict(n=number, scene=scene, start=start, total=total, input=inp, update=upd,
                               timers=tim, draw=draw, end=end, loaded=parts[9] == '1',
                               shown=len(parts) < 11 or parts[10] == '1'))
    for note in notes:
        print(note)
    if not frames:
        print('no frames')
        return
    first = next((f for f in frames if f['shown'] and f['draw'] > 0), None)
    if first:
        print('first shown frame: #%d, work %.1f ms, shown %.1f ms after the window opened' %
              (first['n'], first['total'], first['start'] + first['input'] + first['update'] + first['timers'] + first['draw']))
    by_scene = defaultdict(list)
    for f in frames:
        by_scene[f['scene']].append(f)
    for scene, rows in by_scene.items():
        held = sum(1 for f in rows if not f['shown'] and f['draw'] > 0)
        works = sorted(f['total'] for f in rows)
        print('%s: %d frames (%d drawn and held back), frame work p50 %.2f ms p90 %.2f ms, slowest:' %
              (scene, len(rows), held, works[len(works) // 2], works[min(len(works) - 1, len(works) * 9 // 10)]))
        for f in sorted(rows, key=lambda f: -f['total'])[:count]:
            print('  #%-6d %7.1f ms  (input %.1f update %.1f timers %.1f draw %.1f end %.1f)%s' %
                  (f['n'], f['total'], f['input'], f['update'], f['timers'], f['draw'], f['end'],
                   '  built/activated a scene' if f['loaded'] else ''))
    # The battle as the player sees it: the frame that built it, then every battle frame.
    battle = [i for i, f in enumerate(frames) if f['scene'] == 'SceneGameplay']
    if battle:
        rows = frames[max(0, battle[0] - 1):battle[-1] + 1]
        worst = max(rows, key=lambda f: f['total'])
        print('battle start to end (with the frame that built it): worst #%d %.1f ms; frames over 50 ms: %d' %
              (worst['n'], worst['total'], sum(1 for f in rows if f['total'] > 50)))

if __name__ == '__main__':
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8)
