#!/usr/bin/env python3
"""Writes the demo fare sources 12.csv and 305.csv beside this script, and
the same routes as triangular charts (without the sound column, which a
chart cannot hold) into ../charts/.

Run it by hand after changing a route; the build uses the CSV files it
wrote, never this script. Places and routes are invented.

A fare table works like the printed board beside a real fare display: the
row of a stop holds, for every ticket number, what a passenger holding that
ticket pays when leaving the bus there. Tickets of stops still ahead have
not been handed out yet, and a ticket whose holder pays nothing there (a
ride within the town section below) has no fare either: both are 0, a dark
cell. A fare file may also hold -1, which the display lights as "-1" and the
late-night fare leaves alone; the demo has no use for it.
"""
import math
import os

FARE_COLUMNS = 150
# Column of the stepping sound chosen by data: 1 chime, 2 transfer, 3 terminus.
SOUND_COLUMN = 150


def fare_by_distance(km, base=180, base_km=3.0, step=20):
    """Base fare up to base_km, then `step` yen for every started kilometre."""
    if km <= base_km:
        return base
    return base + step * math.ceil(km - base_km - 1e-9)


def route_12():
    # (name, kilometre post, ticket number, sound)
    stops = [
        ("駅前（北口）", 0.0, 1, 0),
        ("本町一丁目", 0.5, 2, 0),
        ("市役所前", 1.1, 3, 2),
        ("中央公園", 1.8, 4, 0),
        ("JR中央駅", 2.6, 5, 2),
        ("若葉橋", 3.5, 6, 0),
        ("文化センター前", 4.3, 7, 1),
        ("青葉台小学校", 5.0, 8, 0),
        ("緑ヶ丘団地", 6.2, 9, 0),
        ("桜台", 7.1, 10, 0),
        ("A地区集会所", 7.9, 11, 0),
        ("ふれあいの森。", 8.8, 12, 1),
        ("東雲三丁目", 9.6, 13, 0),
        ("さくら通り", 10.3, 14, 0),
        ("日向台", 11.4, 15, 0),
        ("スポーツセンター", 12.5, 16, 1),
        ("県立工業高校前", 13.3, 17, 0),
        ("水辺の公園", 14.6, 18, 0),
        ("大橋西詰", 15.4, 19, 0),
        ("上ノ原", 16.7, 20, 0),
        ("下ノ原", 17.5, 21, 0),
        ("北浜口", 18.8, 22, 0),
        ("市民病院前", 19.9, 23, 1),
        # Alighting only: no ticket is handed out at the terminus.
        ("市民病院東口バスターミナル", 20.4, 0, 3),
    ]
    # The town section in the middle of the route (東雲三丁目 to スポーツセンター):
    # the route's operator may not carry passengers between two of these
    # stops, so such tickets show no fare there. It lies past the first
    # stops, so the demo lights fares from its first step on.
    town = range(12, 16)

    def fare(board, alight):
        if board in town and alight in town:
            return 0
        return fare_by_distance(stops[alight][1] - stops[board][1])

    return stops, fare


def route_305():
    stops = [
        ("市役所前", 0.0, 1, 2),
        ("図書館入口", 0.7, 2, 0),
        ("港町", 1.9, 3, 0),
        ("灯台下", 3.2, 4, 1),
        ("ひばりヶ丘", 4.6, 5, 0),
        ("ニュータウン中央", 6.1, 6, 1),
        ("みなと工業団地", 7.7, 7, 0),
        ("旧道分岐", 9.0, 8, 0),
        ("岬の湯", 10.8, 9, 0),
        ("岬口", 11.5, 0, 3),
    ]

    def fare(board, alight):
        return fare_by_distance(stops[alight][1] - stops[board][1], base=200, base_km=2.0, step=30)

    return stops, fare


def rows(stops, fare):
    for r, (name, _km, ticket, sound) in enumerate(stops):
        fares = [0] * FARE_COLUMNS
        # Tickets handed out at the stops already passed.
        for b in range(r):
            number = stops[b][2]
            if number:
                fares[number - 1] = fare(b, r)
        fares[SOUND_COLUMN - 1] = sound
        yield [name, str(ticket)] + [str(f) for f in fares]


def chart_rows(stops, fare):
    """The chart form: name, ticket number, then the fare from each earlier
    stop; stops without a ticket and fares of 0 leave their field empty."""
    for r, (name, _km, ticket, _sound) in enumerate(stops):
        fields = [name, str(ticket)]
        for b in range(r):
            f = fare(b, r) if stops[b][2] else 0
            fields.append(str(f) if f else "")
        while len(fields) > 2 and fields[-1] == "":
            fields.pop()
        yield fields


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for route, build in (("12", route_12), ("305", route_305)):
        with open(os.path.join(here, route + ".csv"), "w", encoding="utf-8", newline="\n") as out:
            for row in rows(*build()):
                out.write(",".join(row) + "\n")
        charts = os.path.join(here, "..", "charts")
        os.makedirs(charts, exist_ok=True)
        with open(os.path.join(charts, route + ".csv"), "w", encoding="utf-8", newline="\n") as out:
            for row in chart_rows(*build()):
                out.write(",".join(row) + "\n")


if __name__ == "__main__":
    main()
