#include "translations/reword.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace translations {

QString Reword(const char* context, const QString& text, std::span<const char* const> sources) {
    static const QRegularExpression kSlot(QStringLiteral("%([12])"));
    for (const char* source : sources) {
        const QString pattern = QString::fromUtf8(source);
        if (text == pattern) return QCoreApplication::translate(context, source);
        // The template as an expression: its words literally, each slot any text.
        QString expression = QStringLiteral("^");
        QList<int> order;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& slot : kSlot.globalMatch(pattern)) {
            expression +=
                QRegularExpression::escape(pattern.mid(from, slot.capturedStart() - from));
            expression += QLatin1String("(.*)");
            order << slot.captured(1).toInt();
            from = slot.capturedEnd();
        }
        if (order.isEmpty()) continue;
        expression += QRegularExpression::escape(pattern.mid(from)) + QLatin1Char('$');
        const QRegularExpressionMatch m =
            QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption)
                .match(text);
        if (!m.hasMatch()) continue;
        QString parts[2];
        for (int i = 0; i < order.size(); ++i) parts[order[i] - 1] = m.captured(i + 1);
        // arg() with both at once: a part that itself holds "%2" stays as it is.
        const QString worded = QCoreApplication::translate(context, source);
        return order.size() == 1 ? worded.arg(parts[0]) : worded.arg(parts[0], parts[1]);
    }
    return text;
}

}  // namespace translations
