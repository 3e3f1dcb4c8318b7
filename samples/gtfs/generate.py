#!/usr/bin/env python3
"""Writes the two sample GTFS feeds of みちかぜ交通 (an invented company):
classic/ with fare_attributes.txt and fare_rules.txt, child fares in
fare_rider_categories.txt and the older translations.txt of the Japanese
profile; v2/ the same routes with Fares v2 (areas, fare products for cash
and an IC card, rider categories) and the translations.txt of the GTFS
reference. Run it from anywhere; it rewrites both folders."""
import csv
import io
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# stop_id, name, zone, official reading
STOPS = [
    ("S01", "駅前", "Z1", "えきまえ"),
    ("S02", "本町一丁目", "Z1", "ほんまち いっちょうめ"),
    ("S03", "市役所前", "Z2", "しやくしょまえ"),
    ("S04", "第2公園前", "Z2", "だいにこうえんまえ"),
    ("S05", "市立みちかぜ総合病院前", "Z3", "しりつみちかぜそうごうびょういんまえ"),
    ("S06", "\U00020BB7野町", "Z3", "よしのちょう"),
    ("S07", "若葉橋", "Z4", "わかばばし"),
    ("S08", "若葉台", "Z4", "わかばだい"),
    ("S09", "港北口", "Z5", "みなときたぐち"),
    ("S10", "みなと公園", "Z5", "みなとこうえん"),
    ("S11", "大橋西詰", "Z2", "おおはしにしづめ"),
]
ZONE = {s[0]: s[2] for s in STOPS}

# route_id, short name, long name, network (Fares v2)
ROUTES = [
    ("R12", "12", "駅前～若葉台", "N12"),
    ("R305", "305", "市役所循環", "N305"),
    ("R3", "みなと線", "駅前～みなと公園", "N3"),
]

# trip_id, route_id, headsign, [(stop_id, pickup_type)]
LINE12 = [("S01", 0), ("S02", 0), ("S03", 0), ("S04", 0), ("S05", 0), ("S06", 0), ("S07", 1), ("S08", 0)]
LOOP = [("S01", 0), ("S02", 0), ("S11", 0), ("S03", 0), ("S04", 0), ("S02", 0), ("S01", 0)]
PORT = [("S01", 0), ("S03", 0), ("S09", 0), ("S10", 0)]
TRIPS = [
    ("T12-1", "R12", "若葉台", LINE12),
    ("T12-2", "R12", "若葉台", LINE12),
    ("T12-3", "R12", "市立病院", LINE12[:5]),
    ("T12-4", "R12", "若葉台", LINE12),
    ("T305-1", "R305", "市役所循環", LOOP),
    ("T305-2", "R305", "市役所循環", LOOP),
    ("T3-1", "R3", "みなと公園", PORT),
]


def zone_number(zone):
    return int(zone[1:])


def adult(price_zones):
    a, b = price_zones
    return 180 + 40 * abs(a - b)


def child(price):
    return (price + 19) // 20 * 10


# The fares: route-less rules between the zones 1-4 (180 yen, 40 more a
# zone), route 12's own cheaper fare from zone 1 to zone 4, the loop's
# rules (with two for zone 1 to zone 1, which published feeds have on
# loops) and the harbour line's zone 5 without a fare from zone 2.
def fare_rules():
    rules = []  # (fare_id, route_id, origin, destination, contains)
    for a in range(1, 5):
        for b in range(1, 5):
            rules.append((f"F{adult((a, b))}", "", f"Z{a}", f"Z{b}", ""))
    rules.insert(0, ("F290", "R12", "Z1", "Z4", ""))
    rules += [
        ("F180", "R305", "Z1", "Z1", ""),
        ("F260", "R305", "Z1", "Z1", ""),
        ("F200", "R305", "Z1", "Z2", ""),
        ("F200", "R305", "Z2", "Z1", ""),
        ("F180", "R305", "Z2", "Z2", ""),
        ("F340", "R3", "Z1", "Z5", ""),
        ("F180", "R3", "Z5", "Z5", ""),
        ("F500", "", "", "", "Z3"),
    ]
    return rules


PRICES = sorted({180, 200, 220, 260, 290, 300, 340, 500})


def text(header, rows):
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\r\n")
    w.writerow(header)
    w.writerows(rows)
    return out.getvalue()


def common():
    files = {}
    files["agency.txt"] = text(
        ["agency_id", "agency_name", "agency_url", "agency_timezone", "agency_lang"],
        [["A1", "みちかぜ交通", "https://example.invalid/", "Asia/Tokyo", "ja"]])
    files["stops.txt"] = text(
        ["stop_id", "stop_name", "stop_lat", "stop_lon", "zone_id"],
        [[s, n, f"35.{i:04d}", f"139.{i:04d}", z] for i, (s, n, z, _) in enumerate(STOPS)])
    files["calendar.txt"] = text(
        ["service_id", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday",
         "start_date", "end_date"],
        [["平日", 1, 1, 1, 1, 1, 0, 0, "20260401", "20270331"]])
    files["trips.txt"] = text(
        ["route_id", "service_id", "trip_id", "trip_headsign"],
        [[r, "平日", t, h] for t, r, h, _ in TRIPS])
    times = []
    for t, _, _, stops in TRIPS:
        for k, (s, pickup) in enumerate(stops):
            hhmm = f"{7 + k // 6:02d}:{(k * 10) % 60:02d}:00"
            times.append([t, hhmm, hhmm, s, (k + 1) * 10, pickup, 0])
    files["stop_times.txt"] = text(
        ["trip_id", "arrival_time", "departure_time", "stop_id", "stop_sequence", "pickup_type",
         "drop_off_type"], times)
    return files


def classic():
    files = common()
    files["routes.txt"] = text(
        ["route_id", "agency_id", "route_short_name", "route_long_name", "route_type"],
        [[r, "A1", s, l, 3] for r, s, l, _ in ROUTES])
    files["fare_attributes.txt"] = text(
        ["fare_id", "price", "currency_type", "payment_method", "transfers"],
        [[f"F{p}", p, "JPY", 0, 0] for p in PRICES])
    files["fare_rules.txt"] = text(
        ["fare_id", "route_id", "origin_id", "destination_id", "contains_id"], fare_rules())
    files["rider_categories.txt"] = text(
        ["rider_category_id", "rider_category_name"], [["adult", "大人"], ["child", "小児"]])
    files["fare_rider_categories.txt"] = text(
        ["fare_id", "rider_category_id", "price"], [[f"F{p}", "child", child(p)] for p in PRICES])
    # The Japanese profile's first form: the name itself is the key.
    files["translations.txt"] = text(
        ["trans_id", "lang", "translation"],
        [[n, "ja-Hrkt", r] for _, n, _, r in STOPS] + [[n, "en", s] for s, n, _, _ in STOPS[:3]])
    return files


def v2():
    files = common()
    files["routes.txt"] = text(
        ["route_id", "agency_id", "route_short_name", "route_long_name", "route_type", "network_id"],
        [[r, "A1", s, l, 3, n] for r, s, l, n in ROUTES])
    files["areas.txt"] = text(["area_id", "area_name"], [[f"Z{z}", f"{z}区"] for z in range(1, 6)])
    files["stop_areas.txt"] = text(["area_id", "stop_id"], [[z, s] for s, _, z, _ in STOPS])
    files["fare_media.txt"] = text(
        ["fare_media_id", "fare_media_name", "fare_media_type"],
        [["cash", "現金", 0], ["card", "みちかぜカード", 2]])
    files["rider_categories.txt"] = text(
        ["rider_category_id", "rider_category_name", "is_default_fare_category", "max_age"],
        [["adult", "大人", 1, ""], ["child", "小児", 0, 11]])
    products = []
    for p in PRICES:
        products.append([f"P{p}", "運賃", "adult", "cash", p, "JPY"])
        products.append([f"P{p}", "小児運賃", "child", "cash", child(p), "JPY"])
        products.append([f"P{p}", "IC運賃", "adult", "card", p - 10, "JPY"])
    files["fare_products.txt"] = text(
        ["fare_product_id", "fare_product_name", "rider_category_id", "fare_media_id", "amount",
         "currency"], products)
    legs = []
    for fare_id, route, origin, dest, contains in fare_rules():
        if contains:
            continue
        network = {r: n for r, _, _, n in ROUTES}.get(route, "")
        # A route's own rules take precedence over the zone chart of all
        # routes, as in the classic tables.
        priority = 1 if route else 0
        legs.append(["", network, origin, dest, "P" + fare_id[1:], priority])
    files["fare_leg_rules.txt"] = text(
        ["leg_group_id", "network_id", "from_area_id", "to_area_id", "fare_product_id", "rule_priority"], legs)
    # The reference's form: by record, one by the name's value.
    rows = [["stops", "stop_name", "ja-Hrkt", r, s, ""] for s, _, _, r in STOPS[1:]]
    rows.append(["stops", "stop_name", "ja-Hrkt", STOPS[0][3], "", STOPS[0][1]])
    rows.append(["stops", "stop_name", "en", "Station", "S01", ""])
    files["translations.txt"] = text(
        ["table_name", "field_name", "language", "translation", "record_id", "field_value"], rows)
    return files


def write(folder, files):
    path = os.path.join(HERE, folder)
    os.makedirs(path, exist_ok=True)
    for name in os.listdir(path):
        os.remove(os.path.join(path, name))
    for name, content in files.items():
        # The classic feed carries a byte order mark, as many exports do.
        data = content.encode("utf-8")
        if folder == "classic":
            data = b"\xef\xbb\xbf" + data
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)


write("classic", classic())
write("v2", v2())
