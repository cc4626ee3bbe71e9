// The program's widget style: the platform's default style, except for the menu bar's overflow
// button. Qt reads that button's arrow from image files while the menu bar is being built, and
// reading the first image file loads every image-format plugin installed (GIF, ICO, JPEG, SVG
// with its library), all before the first frame, for a button this window never shows: its menu
// always fits. The arrow is drawn here instead.
#pragma once

#include <QProxyStyle>

class AppStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
