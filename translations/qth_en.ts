<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>BeamChart</name>
    <message>
        <source>Präfix</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Kont.</source>
        <translation>Cont.</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Bearing</translation>
    </message>
    <message>
        <source>LP Richtung</source>
        <translation>LP bearing</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>* nur WAE (DARC), kein DXCC-Land.   Richtung in Grad, km auf der Kugel, LP: Long Path</source>
        <translation>* WAE only (DARC), no DXCC entity.   Bearing in degrees, km on the sphere, LP: long path</translation>
    </message>
    <message>
        <source>%1 - Richtungstabelle</source>
        <translation>%1 - Beam headings</translation>
    </message>
    <message>
        <source>Länderdatei %1, Version %2</source>
        <translation>Country file %1, version %2</translation>
    </message>
</context>
<context>
    <name>BeamWindow</name>
    <message>
        <source>Azimutal-Karte</source>
        <translation>Azimuthal map</translation>
    </message>
    <message>
        <source>%1 – Azimutal-Karte</source>
        <translation>%1 – Azimuthal map</translation>
    </message>
</context>
<context>
    <name>Callsign</name>
    <message>
        <source>Länderdatei nicht verwendbar: %1</source>
        <translation>Country file not usable: %1</translation>
    </message>
    <message>
        <source>%1: maritime mobile, ohne Land</source>
        <translation>%1: maritime mobile, no country</translation>
    </message>
    <message>
        <source>%1: aeronautical mobile, ohne Land</source>
        <translation>%1: aeronautical mobile, no country</translation>
    </message>
    <message>
        <source>%1: kein Land in der Länderdatei</source>
        <translation>%1: no country in the country file</translation>
    </message>
    <message>
        <source>, Rufzeichenbezirk %1 (%2)</source>
        <translation>, call area %1 (%2)</translation>
    </message>
    <message>
        <source>, Landesmitte</source>
        <translation>, country centre</translation>
    </message>
</context>
<context>
    <name>ClusterClient</name>
    <message>
        <source>Netzwerk-Modul nicht ladbar: %1</source>
        <translation>Network module cannot be loaded: %1</translation>
    </message>
    <message>
        <source>verbinde …</source>
        <translation>connecting …</translation>
    </message>
    <message>
        <source>verbunden</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>%1, neuer Versuch in %2 s</source>
        <translation>%1, next try in %2 s</translation>
    </message>
    <message>
        <source>getrennt</source>
        <translation>disconnected</translation>
    </message>
</context>
<context>
    <name>CompactChart</name>
    <message>
        <source>Nach Richtung, mit Rufzeichenbezirken. %1</source>
        <translation>By bearing, with call areas. %1</translation>
    </message>
    <message>
        <source>Präfix</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>°: Richtung in Grad (Short Path), km auf der Kugel, LP: Long Path. W6, VE3, JA1 …: Rufzeichenbezirke, je die Mitte ihrer Staaten.</source>
        <translation>°: bearing in degrees (short path), km on the sphere, LP: long path. W6, VE3, JA1 …: call areas, each at the centre of its states.</translation>
    </message>
    <message>
        <source>%1, Kurzübersicht %2 von %3</source>
        <translation>%1, overview %2 of %3</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>File %1 cannot be created</translation>
    </message>
    <message>
        <source>Bitmap ist ungültig</source>
        <translation>Bitmap is not valid</translation>
    </message>
    <message>
        <source>Ungültiges Symbol</source>
        <translation>Icon is not valid</translation>
    </message>
    <message>
        <source>Metadatei ist ungültig</source>
        <translation>Metafile is not valid</translation>
    </message>
    <message>
        <source>Stream-Read-Fehler</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>Stream-Write-Fehler</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>File %1 cannot be opened</translation>
    </message>
    <message>
        <source>Unbekannte Bilddateierweiterung (.%1)</source>
        <translation>Unknown picture file extension (.%1)</translation>
    </message>
    <message>
        <source>JPEG-Fehler #%1</source>
        <translation>JPEG error #%1</translation>
    </message>
    <message>
        <source>SVG kann nicht geschrieben werden: %1</source>
        <translation>SVG cannot be written: %1</translation>
    </message>
</context>
<context>
    <name>InfoStrip</name>
    <message>
        <source>Nicht verwendet (kein Port): %1</source>
        <translation>Not used (no port): %1</translation>
    </message>
</context>
<context>
    <name>MoonFigures</name>
    <message>
        <source>Mond Home %1 Ziel %2</source>
        <translation>Moon home %1 target %2</translation>
    </message>
</context>
<context>
    <name>PictureDialog</name>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>JPEG-Grafikdatei</source>
        <translation>JPEG picture</translation>
    </message>
    <message>
        <source>Bitmaps</source>
        <translation>Bitmaps</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>Erweiterte Metadateien</source>
        <translation>Enhanced metafiles</translation>
    </message>
    <message>
        <source>Metadateien</source>
        <translation>Metafiles</translation>
    </message>
</context>
<context>
    <name>PicturePreview</name>
    <message>
        <source>(Keine)</source>
        <translation>(None)</translation>
    </message>
</context>
<context>
    <name>Rotator</name>
    <message>
        <source>keine Verbindung zu %1</source>
        <translation>no connection to %1</translation>
    </message>
    <message>
        <source>keine Antwort von %1</source>
        <translation>no answer from %1</translation>
    </message>
    <message>
        <source>unverständliche Antwort von %1</source>
        <translation>garbled answer from %1</translation>
    </message>
    <message>
        <source>%1 ist belegt</source>
        <translation>%1 is busy</translation>
    </message>
    <message>
        <source>Einstellung ungültig (%1)</source>
        <translation>invalid setting (%1)</translation>
    </message>
    <message>
        <source>Anfrage ungültig für %1</source>
        <translation>invalid request for %1</translation>
    </message>
    <message>
        <source>Wert außerhalb des zulässigen Bereichs</source>
        <translation>value out of range</translation>
    </message>
    <message>
        <source>Befehl wird nicht unterstützt</source>
        <translation>command not supported</translation>
    </message>
    <message>
        <source>Befehl abgelehnt</source>
        <translation>command rejected</translation>
    </message>
    <message>
        <source>ausgeschaltet</source>
        <translation>switched off</translation>
    </message>
    <message>
        <source>kein Speicher frei</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>Hamlib-Fehler %1</source>
        <translation>Hamlib error %1</translation>
    </message>
    <message>
        <source>unbekanntes Modell %1</source>
        <translation>unknown model %1</translation>
    </message>
    <message>
        <source>%1 ist keine serielle Schnittstelle</source>
        <translation>%1 is not a serial port</translation>
    </message>
    <message>
        <source>Drehbereich ungültig (%1 bis %2)</source>
        <translation>invalid turning range (%1 to %2)</translation>
    </message>
    <message>
        <source>eigene Grenzen außerhalb des Drehbereichs</source>
        <translation>own limits outside the turning range</translation>
    </message>
    <message>
        <source>unverständliche Position von %1</source>
        <translation>garbled position from %1</translation>
    </message>
    <message>
        <source>Richtung außerhalb des Drehbereichs</source>
        <translation>heading outside the turning range</translation>
    </message>
    <message>
        <source>Hamlib-Modul nicht ladbar: %1</source>
        <translation>Hamlib module cannot be loaded: %1</translation>
    </message>
    <message>
        <source>%1 ist keine Einstellungsdatei</source>
        <translation>%1 is not a settings file</translation>
    </message>
    <message>
        <source>Nicht gespeichert: %1 kann nicht geschrieben werden</source>
        <translation>Not saved: %1 cannot be written</translation>
    </message>
</context>
<context>
    <name>RotatorDialog</name>
    <message>
        <source>Modell %1</source>
        <translation>Model %1</translation>
    </message>
    <message>
        <source>kein Rotor</source>
        <translation>no rotator</translation>
    </message>
    <message>
        <source>/dev/ttyUSB0 oder localhost:4533</source>
        <translation>/dev/ttyUSB0 or localhost:4533</translation>
    </message>
    <message>
        <source>Standard des Modells</source>
        <translation>Model&apos;s default</translation>
    </message>
    <message>
        <source>Was der Rotor anzeigt, wenn die Antenne nach Norden zeigt</source>
        <translation>What the rotator reads with the antenna pointing north</translation>
    </message>
    <message>
        <source>eigene Grenzen</source>
        <translation>own limits</translation>
    </message>
    <message>
        <source>bis</source>
        <comment>from one limit to the other</comment>
        <translation>to</translation>
    </message>
    <message>
        <source>beim Beenden parken</source>
        <translation>park on quit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Richtung oder Position</source>
        <translation>Heading or position</translation>
    </message>
    <message>
        <source>Strg+%1</source>
        <translation>Ctrl+%1</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Hamlib-Modell</source>
        <translation>Hamlib model</translation>
    </message>
    <message>
        <source>Gerät oder Host:Port</source>
        <translation>Device or host:port</translation>
    </message>
    <message>
        <source>Serielle Geschwindigkeit</source>
        <translation>Serial speed</translation>
    </message>
    <message>
        <source>Drehbereich</source>
        <translation>Turning range</translation>
    </message>
    <message>
        <source>Grenzen</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>Versatz</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Totband</source>
        <translation>Dead band</translation>
    </message>
    <message>
        <source>Parkrichtung</source>
        <translation>Park heading</translation>
    </message>
    <message>
        <source>Öffnungswinkel der Antenne</source>
        <translation>Antenna beam width</translation>
    </message>
    <message>
        <source>%1 bis %2 (laut Hamlib)</source>
        <translation>%1 to %2 (as Hamlib says)</translation>
    </message>
    <message>
        <source>unbekannt (kein Rotor verbunden)</source>
        <translation>unknown (no rotator connected)</translation>
    </message>
    <message>
        <source>Eigene Grenzen: der Anfang muss unter dem Ende liegen</source>
        <translation>Own limits: the start must lie below the end</translation>
    </message>
</context>
<context>
    <name>RotatorMenu</name>
    <message>
        <source>Einstellungen…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Nachführen</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>Drehen</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Richtung…</source>
        <translation>Heading…</translation>
    </message>
    <message>
        <source>Andersherum drehen</source>
        <translation>Turn the other way</translation>
    </message>
    <message>
        <source>Parken</source>
        <translation>Park</translation>
    </message>
    <message>
        <source>Stopp</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Richtung in Grad (0 bis 360)</source>
        <translation>Heading in degrees (0 to 360)</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RotctldFields</name>
    <message>
        <source>rotctld-Adresse</source>
        <translation>rotctld address</translation>
    </message>
</context>
<context>
    <name>RotctldLink</name>
    <message>
        <source>Netzwerk-Modul nicht ladbar: %1</source>
        <translation>Network module cannot be loaded: %1</translation>
    </message>
    <message>
        <source>%1: keine IP-Adresse</source>
        <translation>%1: no IP address</translation>
    </message>
</context>
<context>
    <name>RotctldMenu</name>
    <message>
        <source>Stopp</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Parken</source>
        <translation>Park</translation>
    </message>
    <message>
        <source>Bewegen</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>nicht gedreht, %1 ist an</source>
        <translation>not turned, %1 is on</translation>
    </message>
</context>
<context>
    <name>SpotListModel</name>
    <message>
        <source>kHz (Band)</source>
        <translation>kHz (band)</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Bearing</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>SpotListWindow</name>
    <message>
        <source>Spotliste</source>
        <translation>Spot list</translation>
    </message>
    <message>
        <source>Alle Bänder</source>
        <translation>All bands</translation>
    </message>
    <message>
        <source>Alle Quellen</source>
        <translation>All sources</translation>
    </message>
    <message>
        <source>nur CQ</source>
        <translation>CQ only</translation>
    </message>
    <message>
        <source>Long Path zum gewählten Spot (Taste L)</source>
        <translation>Long path to the chosen spot (key L)</translation>
    </message>
</context>
<context>
    <name>SpotMenu</name>
    <message>
        <source>Spotliste</source>
        <translation>Spot list</translation>
    </message>
    <message>
        <source>Cluster verbinden</source>
        <translation>Connect cluster</translation>
    </message>
    <message>
        <source>Cluster-Einstellungen…</source>
        <translation>Cluster settings…</translation>
    </message>
    <message>
        <source>Cluster: Host und Rufzeichen in den Cluster-Einstellungen angeben</source>
        <translation>Cluster: give host and callsign in the cluster settings</translation>
    </message>
    <message>
        <source>Cluster-Einstellungen</source>
        <translation>Cluster settings</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Rufzeichen</source>
        <translation>Callsign</translation>
    </message>
    <message>
        <source>Spots behalten</source>
        <translation>Keep spots</translation>
    </message>
</context>
<context>
    <name>StationDialog</name>
    <message>
        <source>Stationen</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>WSJT-X folgen</source>
        <translation>Follow WSJT-X</translation>
    </message>
    <message>
        <source>keine, z. B. 239.255.0.1</source>
        <translation>none, e.g. 239.255.0.1</translation>
    </message>
    <message>
        <source>Position an N1MM+ senden</source>
        <translation>Send the position to N1MM+</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>WSJT-X Adresse</source>
        <translation>WSJT-X address</translation>
    </message>
    <message>
        <source>Multicast-Gruppe</source>
        <translation>Multicast group</translation>
    </message>
    <message>
        <source>Server-Adresse</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>N1MM+-Positionsport</source>
        <translation>N1MM+ position port</translation>
    </message>
    <message>
        <source>Rotorname</source>
        <translation>Rotator name</translation>
    </message>
    <message>
        <source>Rotor-Server</source>
        <translation>Rotator server</translation>
    </message>
    <message>
        <source>PstRotator-Port</source>
        <translation>PstRotator port</translation>
    </message>
    <message>
        <source>N1MM+-Port</source>
        <translation>N1MM+ port</translation>
    </message>
</context>
<context>
    <name>StationMenu</name>
    <message>
        <source>WSJT-X folgen</source>
        <translation>Follow WSJT-X</translation>
    </message>
    <message>
        <source>Stationen…</source>
        <translation>Stations…</translation>
    </message>
    <message>
        <source>Stopp</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Parken</source>
        <translation>Park</translation>
    </message>
    <message>
        <source>Ignorierte Datagramme: %1</source>
        <translation>Ignored datagrams: %1</translation>
    </message>
    <message>
        <source>Nicht verwendet (kein Port): %1</source>
        <translation>Not used (no port): %1</translation>
    </message>
    <message>
        <source>Rotor-Server</source>
        <translation>Rotator server</translation>
    </message>
    <message>
        <source>nicht gedreht, %1 ist an</source>
        <translation>not turned, %1 is on</translation>
    </message>
</context>
<context>
    <name>StationServer</name>
    <message>
        <source>%1: keine IP-Adresse</source>
        <translation>%1: no IP address</translation>
    </message>
    <message>
        <source>%1: keine Multicast-Gruppe</source>
        <translation>%1: no multicast group</translation>
    </message>
    <message>
        <source>Netzwerk-Modul nicht ladbar: %1</source>
        <translation>Network module cannot be loaded: %1</translation>
    </message>
</context>
<context>
    <name>SunTimes</name>
    <message>
        <source>Polartag</source>
        <translation>polar day</translation>
    </message>
    <message>
        <source>Polarnacht</source>
        <translation>polar night</translation>
    </message>
    <message>
        <source>Sonne (UTC) Home %1  Ziel %2</source>
        <translation>Sun (UTC) home %1  target %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Azimut</source>
        <translation>Azimuth</translation>
    </message>
    <message>
        <source>Azimutal-Karte</source>
        <translation>Azimuthal map</translation>
    </message>
    <message>
        <source>Richtungstabelle…</source>
        <translation>Beam headings…</translation>
    </message>
    <message>
        <source>Keine Richtungstabelle: %1</source>
        <translation>No beam headings: %1</translation>
    </message>
    <message>
        <source>-Richtungstabelle.pdf</source>
        <comment>suggested file name after the locator</comment>
        <translation>-beam-headings.pdf</translation>
    </message>
    <message>
        <source>Richtungstabelle</source>
        <translation>Beam headings</translation>
    </message>
    <message>
        <source>Long Path %1 km %2°   WGS84 nicht verfügbar: %3</source>
        <translation>Long Path %1 km %2°   WGS84 not available: %3</translation>
    </message>
    <message>
        <source>Graulinie</source>
        <translation>Greyline</translation>
    </message>
    <message>
        <source>Zeiger %1° %2 km</source>
        <translation>Pointer %1° %2 km</translation>
    </message>
    <message>
        <source>QTH Locator - Berechnung by Borvat</source>
        <translation>QTH Locator - Calculation by Borvat</translation>
    </message>
    <message>
        <source>Entfernung</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Bearing</translation>
    </message>
    <message>
        <source>Gegenwinkel</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Zeichnug</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Europa/World</source>
        <translation>Europe/World</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <comment>window title, rotator state</comment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Grafik on</source>
        <translation>Maps on</translation>
    </message>
    <message>
        <source>nicht übernommen, die Werte sind weiter die von %1</source>
        <translation>not taken, the figures are still those of %1</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Die Homepage des Autors:</source>
        <translation>The author&apos;s home page:</translation>
    </message>
</context>
<context>
    <name>TInfobox</name>
    <message>
        <source>QTH-Kenner_Formatfehle Bitte Neueingabe</source>
        <translation>QTH locator format error, please enter again</translation>
    </message>
    <message>
        <source>Gültig ist  der neue Weltweit BBZZBB</source>
        <translation>Valid is  the new worldwide LLDDLL</translation>
    </message>
    <message>
        <source>Geografisch mit Vorzeichen  +GG:MM:SS/+GG:MM:SS</source>
        <translation>Geographic with sign  +DD:MM:SS/+DD:MM:SS</translation>
    </message>
    <message>
        <source>Geografisch mit Vorzeichen  +GG.GGG/+GG.GGG</source>
        <translation>Geographic with sign  +DD.DDD/+DD.DDD</translation>
    </message>
</context>
<context>
    <name>TrackingMenu</name>
    <message>
        <source>Mond folgen</source>
        <translation>Follow the Moon</translation>
    </message>
    <message>
        <source>Sonne folgen</source>
        <translation>Follow the Sun</translation>
    </message>
    <message>
        <source>Schritte</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Sofort nach dem Totband</source>
        <translation>As soon as past the deadband</translation>
    </message>
    <message>
        <source>Zu Beginn jeder Periode: %1 s</source>
        <translation>At the start of each period: %1 s</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Sonne</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>%1 folgen: das Heimatfeld ist keine Position</source>
        <translation>Follow the %1: the home field is no position</translation>
    </message>
    <message>
        <source>Mond unter dem Horizont, geht in zwei Tagen nicht auf</source>
        <translation>Moon below the horizon, does not rise within two days</translation>
    </message>
    <message>
        <source>Sonne unter dem Horizont, geht in zwei Tagen nicht auf</source>
        <translation>Sun below the horizon, does not rise within two days</translation>
    </message>
    <message>
        <source>Mond unter dem Horizont, geht um %1 UTC auf</source>
        <translation>Moon below the horizon, rises at %1 UTC</translation>
    </message>
    <message>
        <source>Sonne unter dem Horizont, geht um %1 UTC auf</source>
        <translation>Sun below the horizon, rises at %1 UTC</translation>
    </message>
</context>
<context>
    <name>azimuthal::BeamWindow</name>
    <message>
        <source>Azimutal-Karte</source>
        <translation>Azimuthal map</translation>
    </message>
    <message>
        <source>Speichern…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Winkel %1°   Entfernung %2 km   %3</source>
        <translation>Bearing %1°   distance %2 km   %3</translation>
    </message>
    <message>
        <source>Azimutal-Karte speichern</source>
        <translation>Save the azimuthal map</translation>
    </message>
</context>
</TS>
