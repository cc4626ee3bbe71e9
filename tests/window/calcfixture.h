// A main window as the calculation and pointer tests need it: shown (so start-up has read the
// home file), in an empty temporary current directory, error boxes caught instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "picturelayer.h"
#include "qthunit.h"
#include "unit1.h"
#include "unit2.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class CalculationWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        TForm1::ErrorBoxHook = [this](const QString& text) { errors << text; };
    }
    void TearDown() override {
        TForm1::ErrorBoxHook = nullptr;
        QDir::setCurrent(QDir::rootPath());
    }

    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Start-up: the show handler reads "configqth.dat" from the current directory.
    void Start() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Enter in a field, through the field's own key handling.
    void Enter(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }
    void Calculate(const QString& home, const QString& target) {
        form->Edit1->setText(home);
        form->Edit2->setText(target);
        Enter(form->Edit2);
    }

    // Everything the calculation shows, in one comparable list.
    QStringList Captions() const {
        QStringList c;
        for (QLabel* l : {form->Label2, form->Label3, form->Label10, form->Label6, form->Label7,
                          form->Label8, form->Label9, form->Label13})
            c << l->text();
        return c;
    }

    std::vector<QPoint> YellowPixels() const {
        std::vector<QPoint> yellow;
        const QImage& picture = form->zeichne->picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == qRgb(255, 255, 0)) yellow.emplace_back(x, y);
        return yellow;
    }

    QTemporaryDir dir;
    QStringList errors;
    std::unique_ptr<TInfobox> infobox = std::make_unique<TInfobox>();
    std::unique_ptr<TForm2> form2 = std::make_unique<TForm2>();
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(infobox.get(), form2.get());
};
