#include "dialogs/unit2.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "assets/assetpaths.h"
#include "dialogs/windowfonts.h"
#include "dialogs/windowframe.h"
#include "translations/language.h"
#include "version/version.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form2");
    setWindowTitle("Form2");
    setFont(windowfonts::Regular());
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    frame_ = new WindowFrame(this);
    frame_->setOuterSize(QSize(356, 242));
    frame_->PlaceFirstAt(QPoint(332, 177));

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(88, 8, 177, 89);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture is read and the captions measured when the window is first shown (showEvent):
    // decoding a JPEG and loading two more font sizes at start-up would delay the main window for
    // a window most starts never open.

    auto label = [this](const char* name, const QString& text, const QPoint& at,
                        const QFont& font) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->move(at);
        return l;
    };
    Label3 = label("Label3", "Version " QTH_VERSION ", Freeware", QPoint(96, 104),
                   windowfonts::Regular());
    Label2 =
        label("Label2", tr("Die Homepage des Autors:"), QPoint(16, 128), windowfonts::Larger());
    Label2->setForegroundRole(QPalette::WindowText);
    QFont link = windowfonts::Larger();
    link.setUnderline(true);
    Label1 = label("Label1", kHomepageHost, QPoint(104, 160), link);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blue);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    Button1 = new QPushButton("Close", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(136, 192, 73, 17);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

void TForm2::Show() { frame_->ShowInFront(); }

void TForm2::showEvent(QShowEvent* event) {
    if (!prepared_) {
        prepared_ = true;
        Image1->setPixmap(QPixmap(translations::Current() == translations::Language::English
                                      ? assets::AboutPictureEnglish
                                      : assets::AboutPicture));
        for (QLabel* l : {Label3, Label2, Label1}) l->adjustSize();
    }
    QWidget::showEvent(event);
}

void TForm2::Button1Click(QObject*) { close(); }

void TForm2::Label1Click(QObject*) {
    // Whether a browser opened is not our business: the desktop reports its own failures.
    QDesktopServices::openUrl(QUrl("http://" + Label1->text()));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // A click is a left press and release on the label.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label1->rect().contains(mouse->position().toPoint()))
            Label1Click(Label1);
    }
    return QWidget::eventFilter(watched, event);
}
