// The strip below the map: figures beside the window's own. The first line, from left to right: the
// last path's extras (long path, WGS84), the pointer's bearing and distance from home, the
// rotator's state. The second line: what the target is or where it came from (a callsign's
// country, the station program that named it, a fault in the data behind it) and the sun's times
// at both ends. It lies right under the map shown, below every other control, and is hidden with
// the map in text-only mode. A text too long for its place is shortened in the middle of its
// longest words (ElideWords) and shown whole as the label's tooltip.
#pragma once

#include <QWidget>

class QLabel;
class StripLabel;

class InfoStrip : public QWidget {
    Q_OBJECT

public:
    explicit InfoStrip(QWidget* parent = nullptr);

    void SetPathExtras(const QString& text);
    void SetPointerReadout(const QString& text);
    void SetRotatorState(const QString& text);
    void SetTargetNote(const QString& text);
    void SetSunTimes(const QString& text);
    void SetMoonFigures(const QString& text);
    // A port of the settings file that is none and was left for its default ("Rotctld/Port=x"):
    // added to the note that names such settings where it stands, else that note with it alone.
    void AddIgnoredPort(const QString& setting);

    QString PathExtras() const;
    QString PointerReadout() const;
    QString RotatorState() const;
    QString TargetNote() const;
    QString SunTimes() const;
    QString MoonFigures() const;

    // Two lines of text: the window keeps this much room under the maps at any size.
    int FixedHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StripLabel* pathExtras_ = nullptr;
    QLabel* pointer_ = nullptr;
    StripLabel* rotator_ = nullptr;
    StripLabel* targetNote_ = nullptr;
    StripLabel* sunTimes_ = nullptr;
    StripLabel* moon_ = nullptr;  // the moon at both ends, at the end of the target note's half
};
