// The beam-heading chart as an A4 PDF for the shack wall: page 1 the beam map of the home, then
// the compact chart to pin up (every entity and call area by bearing, at most two pages), then
// every entity of the country file by prefix with its bearing and distance, the short and the
// long way; every page headed with the home, the date and the country file's version.
#pragma once

#include <QDate>
#include <QString>

#include "callsign/callareasource.h"
#include "callsign/countrysource.h"

namespace callsign {

// Writes the chart; false with the reason in error (an invalid home, no usable country file, a
// file that cannot be written). The file appears whole or not at all. Needs a QGuiApplication.
bool WriteBeamChart(const QString& home, const QString& fileName, const LoadedCountryFile& file,
                    const QDate& date, QString& error,
                    CallAreaSource& areas = CallAreaSource::Shared());

// qth --beam-chart HOME FILE.pdf: writes the chart from the process's country file and returns
// the exit status, 0 or 1 with the reason on standard error.
int WriteBeamChartFile(const QString& home, const QString& fileName);

}  // namespace callsign
