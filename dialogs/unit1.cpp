#include "dialogs/unit1.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "dialogs/windowfonts.h"
#include "dialogs/windowframe.h"

TInfobox::TInfobox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Infobox");
    setWindowTitle("Info");
    setFont(windowfonts::Regular());
    setFixedSize(298, 213);
    frame_ = new WindowFrame(this);
    frame_->PlaceFirstCentred();

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(8, 8, 281, 161);
    // A lowered outer and a raised inner edge: the etched box.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setBackgroundRole(QPalette::ToolTipBase);
    Panel1->setAutoFillBackground(true);
    Panel1->setFocusPolicy(Qt::NoFocus);

    auto label = [this](const char* name, const QString& text, const QRect& geometry,
                        const QFont& font) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(name);
        l->setFont(font);
        l->setForegroundRole(QPalette::ToolTipText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(geometry);
        return l;
    };
    Comments = label("Comments", tr("QTH-Kenner_Formatfehle Bitte Neueingabe"),
                     QRect(16, 24, 207, 40), windowfonts::Large(true));
    Comments->setWordWrap(true);
    // The longest pattern line is wider in this face than the panel allows; a slightly narrowed
    // face keeps it inside, and the three lines alike.
    QFont patterns = windowfonts::Regular();
    patterns.setStretch(95);
    Label1 = label("Label1", tr("Gültig ist  der neue Weltweit BBZZBB"), QRect(24, 80, 177, 13),
                   patterns);
    Label2 = label("Label2", tr("Geografisch mit Vorzeichen  +GG:MM:SS/+GG:MM:SS"),
                   QRect(16, 96, 260, 13), patterns);
    Label3 = label("Label3", tr("Geografisch mit Vorzeichen  +GG.GGG/+GG.GGG"),
                   QRect(16, 112, 238, 13), patterns);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(OKButton); });
}

void TInfobox::Show() { frame_->ShowInFront(); }

void TInfobox::showEvent(QShowEvent* event) {
    // The pattern lines take their widths when the notice is first shown: measuring them loads
    // their face, which the program's start need not wait for.
    if (!fitted_) {
        fitted_ = true;
        for (QLabel* l : {Label1, Label2, Label3}) l->adjustSize(), l->resize(l->width(), 13);
    }
    QDialog::showEvent(event);
}

void TInfobox::OKButtonClick(QObject*) { close(); }
