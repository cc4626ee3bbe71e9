// A small country file in the real format, with the cases that are easy to get wrong: an exact
// call against its prefix, a prefix that starts another entity's, a WAE-only entity, a
// pseudo-prefix name, overrides on one entry, west-positive longitudes.
#pragma once

#include <string>

inline const char kFixtureCountryFile[] =
    "Australia:                30:  59:  OC:  -23.70:  -132.33:   -10.0:  VK:\n"
    "    AX,VH,VK,=VK9AA;\n"
    "Christmas Island:         29:  54:  OC:  -10.48:  -105.63:    -7.0:  VK9X:\n"
    "    VK9X;\n"
    "Spain:                    14:  37:  EU:   40.37:     4.88:    -1.0:  EA:\n"
    "    EA,EB;\n"
    "Canary Islands:           33:  36:  AF:   28.32:    15.85:     0.0:  EA8:\n"
    "    EA8,=EA1XYZ;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL,=DL0XX/LH(15)[29]<53.00/-8.00>{AF};\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    KH6,NH6;\n"
    "United States:            05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    K,N,W,=VER20261201;\n"
    "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
    "    I;\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9,\n"
    "    IW9;\n"
    "Fiji:                     32:  56:  OC:  -17.78:  -177.92:   -12.0:  3D2:\n"
    "    3D2;\n"
    "Conway Reef:              32:  56:  OC:  -22.00:  -175.00:   -12.0:  3D2/c:\n"
    "    =3D2CR;\n";

// The same entities' numbers as the csv beside a real cty.dat gives them.
inline const char kFixtureCsv[] =
    "VK,Australia,150,OC,30,59,-23.70,-132.33,-10.0,AX VH VK =VK9AA;\n"
    "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9 IW9;\n";

// The installed file of the hamradio-files package, where the machine has it.
inline const char kInstalledCountryFile[] = "/usr/share/hamradio-files/cty.dat";
