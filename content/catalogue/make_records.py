#!/usr/bin/env python3
"""Writes the catalogue records of Beatclash (assets/SourceData/...) from the tables below.

Usage: content/catalogue/make_records.py [ASSETS_DIR]

The note-thinning settings of each song are derived from its committed charts: every close-note
window stays below the closest two arrows of that chart (and never above 120 ms), and the
crowded-note cleanup of the modded songs reaches less far than the closest two player arrows,
so the game's thinning never removes an arrow that the music sings.
"""

import json
import math
import os
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# name, kind, price in coins (0: open from the start), free-mode opponent
SONGS = [
    ("tutorial", "Normal", 0, "Boss00"),
    ("sunrise", "Normal", 0, "Boss01"),
    ("lanterns", "Normal", 0, "Boss01"),
    ("marigold", "Normal", 0, "Boss01"),
    ("midnight", "Normal", 0, "Boss04"),
    ("firefly", "Normal", 0, "Boss02"),
    ("tidewater", "Normal", 0, "Boss02"),
    ("carousel", "Normal", 0, "Boss02"),
    ("parade", "Normal", 0, "Boss03"),
    ("copperline", "Normal", 0, "Boss03"),
    ("quickstep", "Normal", 0, "Boss03"),
    ("clockwork", "Normal", 600, "Boss05"),
    ("thunderhead", "Normal", 900, "Boss39"),
    ("static", "Mod", 1200, "Boss30"),
    ("hailstorm", "Mod", 1500, "Boss31"),
    ("overdrive", "Mod", 1800, "Boss32"),
]

# Free-mode tabs in display order; "hot" is shuffled by the song list.
TABS = [
    ("hot", ["midnight", "sunrise", "firefly", "clockwork", "hailstorm"]),
    ("chill", ["tutorial", "lanterns", "marigold", "tidewater", "carousel", "copperline", "parade"]),
    ("party", ["sunrise", "midnight", "firefly", "quickstep", "clockwork", "thunderhead"]),
    ("rush", ["static", "hailstorm", "overdrive"]),
]
BADGES = {"midnight": "Hot", "clockwork": "Hot", "hailstorm": "Hit", "sunrise": "Hit"}

# Story weeks: kind, songs in playing order, the opponent of each.
WEEKS = [
    ("Normal", ["sunrise", "lanterns", "marigold"], ["Boss01"] * 3),
    ("Normal", ["firefly", "tidewater", "carousel"], ["Boss02"] * 3),
    ("Normal", ["parade", "copperline", "quickstep"], ["Boss03"] * 3),
    ("Normal", ["midnight", "clockwork", "thunderhead"], ["Boss04"] * 3),
    ("Mod", ["static", "hailstorm", "overdrive"], ["Boss30", "Boss31", "Boss32"]),
]

# Opponents: roster id, display name, size in the menus.
OPPONENTS = [
    ("Boss00", "Coach Remy", 1.0),
    ("Boss01", "Bramble", 1.05),
    ("Boss02", "Madame Lilac", 0.95),
    ("Boss03", "Baron Velvet", 1.1),
    ("Boss04", "Queen Saffron", 1.0),
    ("Boss05", "Clank", 1.1),
    ("Boss30", "Blaze", 1.0),
    ("Boss31", "Rift", 1.0),
    ("Boss32", "Jade", 1.0),
    ("Boss39", "Echo", 1.0),
]

# The player's outfits: skin name in the player's skeleton, price, how it is obtained.
SKINS = [
    ("Skin_Classic", 0, "Coin"),
    ("Skin_Neon", 400, "Coin"),
    ("Skin_Pirate", 700, "Coin"),
    ("Skin_Space", 1000, "Coin"),
    ("Skin_Knight", 1500, "Coin"),
]

# Daily quests: (title term, how many times); ids 0-5 are log in, spin the wheel, win a song,
# win on Normal, win on Hard, play a story song.
QUESTS = [("Log in", 1), ("Spin lucky wheel", 3), ("Win", 1), ("Play", 1), ("Play", 1),
          ("Fight a boss in story mode", 1)]

WHEEL = [("Coin", 100, 26), ("Heart", 1, 14), ("Coin", 200, 16), ("None", 0, 10),
         ("Coin", 50, 20), ("Heart", 2, 6), ("Coin", 500, 3), ("Coin", 300, 5)]
DAILY_GIFT = [("Coin", 100), ("Coin", 150), ("Heart", 2), ("Coin", 250), ("Coin", 300), ("Heart", 3), ("Coin", 500)]

# Seconds before the song clock and the music start; equal, so chart time is audio time.
DELAYS = {"Eazy": 1.2, "Normal": 1.0, "Hard": 0.8}

MAX_WINDOW_MS = 120
GRADES = [f"art/grades/{letter}.svg" for letter in "SABCDF"]
CHART_SUFFIX = {"Easy": "-easy", "Normal": "", "Hard": "-hard"}


def chart_notes(name, difficulty):
    """The chart's arrows as (time, length, player) in the order the game spawns them: by time,
    and in chart order at one time (a chord writes its tap before its hold)."""
    with open(os.path.join(ASSETS, "Song", name, name + CHART_SUFFIX[difficulty] + ".json"), encoding="utf-8") as f:
        chart = json.load(f)["song"]
    notes = []
    for section in chart["notes"]:
        for time, lane, length in (entry[:3] for entry in section["sectionNotes"]):
            player = (lane < 4) == section["mustHitSection"]
            notes.append((time, length, player))
    notes.sort(key=lambda note: note[0])  # stable: chart order within one time
    return notes, chart["speed"]


def close_note_window(notes):
    """The largest window (ms, a multiple of 10, at most 120) that cuts no arrow. The game cuts
    a new tap when an arrow spawned before it (or a piece of such a hold) is no more than the
    window earlier, or later than it; a hold is never cut. So every tap must come more than
    the window after the ends of all arrows spawned before it, while the tap of a chord,
    written before its hold, has nothing at its own time before it."""
    closest = MAX_WINDOW_MS + 10
    latest_end = None
    for time, length, _ in notes:
        if length == 0 and latest_end is not None:
            closest = min(closest, time - latest_end)
        latest_end = time + length if latest_end is None else max(latest_end, time + length)
    return min(MAX_WINDOW_MS, int(math.floor((closest - 10) / 10) * 10))


def cleanup_distance(notes, speed):
    """A crowded-note cleanup distance (world units) shorter than the closest player taps,
    counting up to three taps apart as the cleanup does (it passes over holds); arrows move
    0.005 units per ms per speed."""
    player = [n[0] for n in notes if n[2] and n[1] == 0]
    closest = min(player[i + k] - player[i] for k in (1, 2, 3) for i in range(len(player) - k))
    reach = closest * speed * 0.005
    return min(1.0, math.floor((reach - 0.1) * 10) / 10)


def song_record(index, name, kind):
    record = {"isShow": True, "idSong": index, "nameSong": name, "typeSong": kind, "typeOpen": "Open",
              "isCutNote": True}
    for difficulty in ("Easy", "Normal", "Hard"):
        notes, _ = chart_notes(name, difficulty)
        record["offsetCutNote" + difficulty] = close_note_window(notes)
    record["isCutNoteHorizon"] = kind == "Mod"
    for difficulty in ("Easy", "Normal", "Hard"):
        notes, speed = chart_notes(name, difficulty)
        record["offset" + difficulty] = cleanup_distance(notes, speed) if kind == "Mod" else 1.0
    return record


def data_songs():
    songs = []
    for index, (name, kind, _, _) in enumerate(SONGS):
        record = song_record(index, name, kind)
        for label, seconds in DELAYS.items():
            record["timeDelayNote" + label] = seconds
        for label, seconds in DELAYS.items():
            record["timeDelayMusic" + label] = seconds
        record["jsonEasy"] = f"Song/{name}/{name}-easy.json"
        record["jsonNormal"] = f"Song/{name}/{name}.json"
        record["jsonHard"] = f"Song/{name}/{name}-hard.json"
        record["song"] = f"Song/{name}/Inst.ogg"
        record["voices"] = f"Song/{name}/Voices.ogg"
        songs.append(record)
    return {"listSongConfig": songs, "listRatingSong": GRADES}


def free_mode():
    by_name = {name: (kind, cost, boss) for name, kind, cost, boss in SONGS}

    def config(index, name):
        kind, cost, boss = by_name[name]
        record = song_record(index, name, kind)
        record.update({"nameBoss": boss, "typeMod": BADGES.get(name, "Normal"), "typeUnlockSong": "Coin",
                       "costSong": cost})
        return record

    return {
        "listSongConfig": [config(i, name) for i, (name, _, _, _) in enumerate(SONGS)],
        "songConfigGeneral": [{"nameTab": tab, "listModeContain": [config(i, n) for i, n in enumerate(names)]}
                              for tab, names in TABS],
        "listRatingSong": GRADES,
        "listSongOpenBegin": [name for name, _, cost, _ in SONGS if cost == 0],
        "data": {},
        "costSong": 0,
    }


def story_mode():
    by_name = {name: kind for name, kind, _, _ in SONGS}
    weeks = []
    for index, (kind, names, bosses) in enumerate(WEEKS):
        weeks.append({"SpritesprBoss": f"art/boss/{bosses[0]}/body.svg", "idWeek": index, "typeSong": kind,
                      "listNameBoss": bosses,
                      "listSongStoryMode": [{"nameSong": n, "typeSong": by_name[n]} for n in names]})
    return {"listSongConfig": weeks, "isUnlockSong": False}


def data_boss():
    bosses = []
    for index, (boss, display, size) in enumerate(OPPONENTS):
        skeleton = f"skeletons/{boss}/{boss}.json"
        art = f"art/boss/{boss}"
        bosses.append({
            "isShow": True, "sprBodyBoss": f"{art}/body.svg", "idBoss": index, "nameBossShow": display,
            "nameBoss": boss, "objEnemy": skeleton, "sprIcon": f"{art}/icon.svg",
            "sprIconDie": f"{art}/icon_defeated.svg", "skeletonBoss": skeleton, "skeletonBossInGame": skeleton,
            "posLoadInListSongFreeMode": [1.1, -0.6, 0], "scaleInListSongFreeMode": [round(0.45 * size, 3)] * 2 + [1],
            "posLoadInListSongStoryMode": [0, -0.8, 0], "scaleInListSongStoryMode": [round(0.6 * size, 3)] * 2 + [1],
            "rotationSkeleton": [0, 0, 0], "posLoadInGame": [-1.6, -1.0, 0],
            "posLoadInWinStoryMode": [0.9, -0.9, 0], "scaleLoadInWinStoryMode": [round(0.7 * size, 3)] * 2 + [1],
        })
    return {"listBoss": bosses}


def data_skins():
    items = [{"typeElement": "Coin", "sprSkin": "art/icons/coin_pile.svg", "idSkin": 0, "nameSkin": "Coin",
              "typeGetSkin": "ADS", "costSkin": 0, "iconSkin": "art/icons/coin.svg",
              "sprCoin": "art/icons/coin_pile.svg", "nameCoin": "Coin", "valueCoin": 150}]
    for index, (name, cost, how) in enumerate(SKINS, start=1):
        items.append({"typeElement": "Skin", "sprSkin": f"art/skins/{name}.svg", "idSkin": index, "nameSkin": name,
                      "typeGetSkin": how, "costSkin": cost, "iconSkin": f"art/skins/{name}_icon.svg",
                      "sprCoin": "", "nameCoin": "Coin", "valueCoin": 0})
    return {"listSkinConfig": items}


def data_quests():
    return {"listQuestConfig": [{"idQuest": i, "amountQuest": n, "strQuest": title}
                                for i, (title, n) in enumerate(QUESTS)]}


def lucky_wheel():
    return {"timeRotate": 5.0, "numberCircleRotate": 5,
            "curve": [[0, 0], [0.25, 0.55], [0.5, 0.82], [0.75, 0.95], [1, 1]],
            "listElementLucky": [{"typeGift": t, "valueGift": v, "rateGift": r} for t, v, r in WHEEL]}


def daily_gift():
    return {"listElementDailyGifts": [{"typeGift": t, "valueGift": v} for t, v in DAILY_GIFT]}


def write(relative, document):
    path = os.path.join(ASSETS, "SourceData", relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("Song/DataSongs.json", data_songs())
    write("Song/FreeMode.json", free_mode())
    write("Song/StoryMode.json", story_mode())
    write("DataBoss/DataBoss.json", data_boss())
    write("DataGame/DataSkins.json", data_skins())
    write("DataGame/DataQuests.json", data_quests())
    write("DataGame/LuckyWheel.json", lucky_wheel())
    write("DataGame/DailyGift.json", daily_gift())


if __name__ == "__main__":
    main()
