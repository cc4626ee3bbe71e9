// "Richtungstabelle…" in the Azimut menu: the beam-heading chart of the home field's position as
// an A4 PDF (the beam map, then every entity of the country file with bearing and distance).
#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>

#include "callsign/chartpdf.h"
#include "dialogs/unit1.h"
#include "engine/pathfigures.h"
#include "mainwindow/qthunit.h"
#include "toolkit/cp1252.h"

void TForm1::CreateBeamChartEntry(QMenu* azimut) {
    Richtungstabelle1 = azimut->addAction(tr("Richtungstabelle…"));
    Richtungstabelle1->setObjectName("Richtungstabelle1");
    connect(Richtungstabelle1, &QAction::triggered, this,
            [this] { Guarded([this] { Richtungstabelle1Click(Richtungstabelle1); }); });
}

void TForm1::Richtungstabelle1Click(QObject* /*Sender*/) {
    const QString home = Edit1->text();
    const std::string homeText = ToCp1252(home);
    const std::optional<qthber::GeoPosition> position =
        qthber::ResolveAnyForm(homeText, qthber::AcceptedForms::Window);
    if (!position) {
        // The home is none of the accepted forms.
        if (TInfobox* notice = Notice()) notice->Show();
        return;
    }
    const callsign::LoadedCountryFile& countries = callsign::CountryFileSource::Shared().Get();
    if (!countries.Data) {
        ShowErrorBox(tr("Keine Richtungstabelle: %1")
                         .arg(QString::fromStdString(callsign::FaultText(countries))));
        return;
    }
    const QString suggested =
        home.toUpper() + tr("-Richtungstabelle.pdf", "suggested file name after the locator");
    QString file = BeamChartFileHook
                       ? BeamChartFileHook(suggested)
                       : QFileDialog::getSaveFileName(this, tr("Richtungstabelle"), suggested,
                                                      QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QLatin1String(".pdf");
    QString error;
    if (!callsign::WriteBeamChart(home, file, countries, QDate::currentDate(), error)) {
        ShowErrorBox(error);
    }
}
