#include "toolkit/errortext.h"

#include <QCoreApplication>

QString ErrorText(const ToolkitError& error) {
    const QString worded = QCoreApplication::translate("Errors", error.Template());
    if (!worded.contains(QLatin1String("%1"))) return worded;
    return worded.arg(QString::fromStdString(error.Part()));
}
