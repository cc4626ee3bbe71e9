#include "mainwindow/elidewords.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QChar kEllipsis(0x2026);

// The word with `keep` of its characters: the first half (rounded up) and the last half.
QString Shortened(const QString& word, qsizetype keep) {
    const qsizetype head = (keep + 1) / 2;
    return word.left(head) + kEllipsis + word.right(keep - head);
}

}  // namespace

QString ElideWords(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    QStringList words = text.split(u' ');
    const QStringList whole = words;
    // Longest first, by the width each word takes.
    std::vector<qsizetype> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return metrics.horizontalAdvance(whole[a]) > metrics.horizontalAdvance(whole[b]);
    });
    auto fits = [&] { return metrics.horizontalAdvance(words.join(u' ')) <= width; };
    for (const qsizetype i : order) {
        const QString& word = whole[i];
        if (word.size() < 4) break;  // "a…b" is no shorter than a word of three
        // The most characters that still fit: the width falls as characters go.
        qsizetype low = 2, high = word.size() - 2;
        words[i] = Shortened(word, low);
        if (!fits()) continue;  // this word at its shortest is not enough: the next one too
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            words[i] = Shortened(word, mid);
            if (fits())
                low = mid;
            else
                high = mid - 1;
        }
        words[i] = Shortened(word, low);
        return words.join(u' ');
    }
    return metrics.elidedText(words.join(u' '), Qt::ElideRight, width);
}
