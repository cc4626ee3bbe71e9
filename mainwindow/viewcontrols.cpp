// The view controls: the three layer switches, the Europe/World switch, Clear and the text-only
// switch. Check boxes run their handler on every change of their state, also when set here.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/windowframe.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/qthunit.h"

void TForm1::CheckBox1Click(QObject*) { Gitter->setVisible(CheckBox1->isChecked()); }

void TForm1::CheckBox2Click(QObject*) { Text->setVisible(CheckBox2->isChecked()); }

void TForm1::CheckBox3Click(QObject*) { zeichne->setVisible(CheckBox3->isChecked()); }

void TForm1::CheckBox4Click(QObject*) {
    if (CheckBox4->isChecked()) {
        // The overlays are drawn for the world map only.
        europa->show();
        Karte1->hide();
        CheckBox1->setEnabled(false);
        CheckBox2->setEnabled(false);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
    } else {
        europa->hide();
        Karte1->show();
        CheckBox1->setEnabled(true);
        CheckBox2->setEnabled(true);
    }
    PlaceStrip();
}

void TForm1::Button1Click(QObject*) { zeichne->fillWhite(QRect(0, 0, 720, 360)); }

void TForm1::Button2Click(QObject*) {
    if (TextOnlyMode == 0.0L) {
        TextOnlyMode = 1.0L;
        Button2->setText(tr("Grafik on"));
        for (PictureLayer* layer : {europa, zeichne, Gitter, Text, Karte1}) layer->hide();
        Strip->hide();
        for (QWidget* control :
             std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4, Button1})
            control->setEnabled(false);
        SetTextOnlyLayout(true);
        Frame->setOuterHeight(150);
        Edit2->setFocus();
        Label14->setEnabled(false);
        Label13->setEnabled(false);
    } else {
        TextOnlyMode = 0.0L;
        Frame->setOuterHeight(535);
        SetTextOnlyLayout(false);
        Button2->setText("Text only");
        europa->hide();
        zeichne->show();
        Gitter->hide();
        Text->hide();
        Karte1->show();
        Strip->show();
        for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) box->setEnabled(true);
        CheckBox4->setChecked(false);
        Button1->setEnabled(true);
        Edit2->setFocus();
        Label14->setEnabled(true);
        Label13->setEnabled(true);
    }
    UpdateWindowTitle();
}

void TForm1::SetTextOnlyLayout(bool textOnly) {
    // Below the frames of the top row there is only the map.
    const int topRow = Bevel3->geometry().bottom() + 1;
    client_->setMinimumSize(layoutSize_.width(), textOnly ? topRow : layoutSize_.height());
    layout()->activate();  // the window's own minimum follows now, not at the next layout pass
}
