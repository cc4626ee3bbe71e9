#!/usr/bin/python3
"""Reference figures for sky_test.cpp from PyEphem (python3-ephem), an ephemeris independent of
libnova: the moon's topocentric azimuth and elevation (pressure 0: no refraction) and the minutes of
a UTC date in which its centre stands above 0 degrees at two stations. Prints the C++ table rows."""
import math
import ephem

def observer(lon, lat):
    o = ephem.Observer()
    o.lon, o.lat = str(lon), str(lat)
    o.elevation = 0
    o.pressure = 0
    return o

def moon_at(when, lon, lat):
    o = observer(lon, lat)
    o.date = when
    m = ephem.Moon(o)
    return math.degrees(m.az), math.degrees(m.alt)

def elevation(o, m, date, minute):
    o.date = ephem.Date(date) + minute / 1440.0
    m.compute(o)
    return math.degrees(m.alt)

def up_intervals(date, lon, lat):
    o, m = observer(lon, lat), ephem.Moon()
    f = lambda t: elevation(o, m, date, t)
    out, prev, start = [], f(0), 0.0 if f(0) > 0 else None
    t0 = 0.0
    step = 0.5
    t = step
    while t <= 1440 + 1e-9:
        v = f(t)
        if (prev > 0) != (v > 0):
            a, b = t0, t
            while b - a > 1e-4:
                mid = (a + b) / 2
                if (f(mid) > 0) == (v > 0):
                    b = mid
                else:
                    a = mid
            at = (a + b) / 2
            if v > 0:
                start = at
            elif start is not None:
                out.append((start, at))
                start = None
        prev, t0 = v, t
        t += step
    if start is not None:
        out.append((start, 1440.0))
    return out

def common(a, b):
    out, i, j = [], 0, 0
    while i < len(a) and j < len(b):
        lo, hi = max(a[i][0], b[j][0]), min(a[i][1], b[j][1])
        if lo < hi:
            out.append((lo, hi))
        if a[i][1] < b[j][1]:
            i += 1
        else:
            j += 1
    return out

POSITIONS = [
    # name, UTC, lon, lat
    ("munich_evening", "2026/12/28 18:00:00", 11.5, 48.1),
    ("boston_night", "2026/12/29 03:30:00", -71.06, 42.36),
    ("sydney_morning", "2026/03/10 20:00:00", 151.2, -33.9),
    ("quito", "2026/07/04 01:15:00", -78.5, -0.2),
    ("tromso", "2026/01/05 12:00:00", 18.95, 69.65),
    ("tromso_moon_all_day", "2026/01/01 20:00:00", 18.95, 69.65),
    ("mcmurdo", "2026/06/15 06:00:00", 166.67, -77.85),
    ("reykjavik_2030", "2030/11/20 22:45:30", -21.9, 64.15),
    ("tokyo_2019", "2019/05/01 11:11:00", 139.7, 35.7),
]

SUN = [
    ("munich_noon", "2026/06/21 11:14:00", 11.5, 48.1),
    ("sydney_dusk", "2026/12/21 08:50:00", 151.2, -33.9),
    ("tromso_midnight_sun", "2026/06/21 23:00:00", 18.95, 69.65),
]

def sun_at(when, lon, lat):
    o = observer(lon, lat)
    o.date = when
    s = ephem.Sun(o)
    return math.degrees(s.az), math.degrees(s.alt)

def near_zenith(when):
    o = observer(0, 0)
    o.date = when
    m = ephem.Moon(o)
    # The geocentric sub-lunar point; parallax makes the topocentric elevation a little less than
    # 90 there, still within a degree of the zenith.
    lon = math.degrees(ephem.degrees(m.g_ra - o.sidereal_time())) % 360
    lon = lon - 360 if lon > 180 else lon
    return round(lon, 3), round(math.degrees(m.g_dec), 3)

def near_horizon(when, lat):
    # The longitude on the parallel `lat` where the moon rises at that moment (elevation ~0).
    best = None
    for tenth in range(-1800, 1800):
        lon = tenth / 10
        az, el = moon_at(when, lon, lat)
        if best is None or abs(el - 0.3) < abs(best[1] - 0.3):
            best = (lon, el)
    return best[0]

if __name__ == "__main__":
    rows = list(POSITIONS)
    lon, lat = near_zenith("2026/09/12 04:00:00")
    rows.append(("zenith_south_of_equator", "2026/09/12 04:00:00", lon, lat))
    lon, lat = near_zenith("2026/02/03 16:20:00")
    rows.append(("zenith_north_of_equator", "2026/02/03 16:20:00", lon, lat))
    rows.append(("horizon_north", "2026/05/20 09:00:00", near_horizon("2026/05/20 09:00:00", 52.0), 52.0))
    rows.append(("horizon_south", "2026/10/02 23:40:00", near_horizon("2026/10/02 23:40:00", -41.3), -41.3))
    print("// name, UTC, lon, lat, PyEphem azimuth, elevation")
    for name, when, lon, lat in rows:
        az, el = moon_at(when, lon, lat)
        iso = when.replace("/", "-").replace(" ", "T") + "Z"
        print(f'    {{"{name}", "{iso}", {lon}, {lat}, {az:.4f}, {el:.4f}}},')

    print("// the sun: name, UTC, lon, lat, PyEphem azimuth, elevation")
    for name, when, lon, lat in SUN:
        az, el = sun_at(when, lon, lat)
        iso = when.replace("/", "-").replace(" ", "T") + "Z"
        print(f'    {{"{name}", "{iso}", {lon}, {lat}, {az:.4f}, {el:.4f}}},')

    WINDOWS = [
        ("munich_boston", "2026/12/28", 11.5, 48.1, -71.06, 42.36),
        ("munich_sydney", "2026/12/28", 11.5, 48.1, 151.2, -33.9),
        ("capetown_buenosaires", "2026/04/14", 18.42, -33.92, -58.38, -34.6),
        ("tokyo_honolulu", "2026/08/01", 139.7, 35.7, -157.86, 21.3),
    ]
    # Polar: Tromso while the moon stands far south (never rises) and far north (never sets).
    import itertools
    def polar_dates(kind):
        d = ephem.Date("2026/01/01")
        while True:
            ds = ephem.Date(d).datetime().strftime("%Y/%m/%d")
            u = up_intervals(ds, 18.95, 69.65)
            if (kind == "none" and not u) or (kind == "all" and u == [(0.0, 1440.0)]):
                return ds
            d += 1
    WINDOWS.append(("tromso_moon_never_up", polar_dates("none"), 18.95, 69.65, 11.5, 48.1))
    WINDOWS.append(("tromso_moon_always_up", polar_dates("all"), 18.95, 69.65, 11.5, 48.1))
    print("// name, date, lon A, lat A, lon B, lat B, PyEphem's common minutes")
    for name, date, la, pa, lb, pb in WINDOWS:
        w = common(up_intervals(date, la, pa), up_intervals(date, lb, pb))
        iso = date.replace("/", "-")
        edges = ", ".join(f"{{{a:.2f}, {b:.2f}}}" for a, b in w)
        print(f'    {{"{name}", "{iso}", {la}, {pa}, {lb}, {pb}, {{{edges}}}}},')
