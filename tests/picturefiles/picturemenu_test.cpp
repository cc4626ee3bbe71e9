// The picture dialogs and the File menu's Save Image and Load Image on the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "dialogs/picturedialog.h"
#include "dialogs/unit1.h"
#include "dialogs/unit2.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/qthunit.h"
#include "picturefiles/bmpwriter.h"
#include "picturefiles/palette16.h"
#include "picturefiles/picturefiles.h"
#include "tests/picturefiles/fixtures.h"
#include "tests/window/windowfixture.h"

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255), kYellow = qRgb(255, 255, 0), kRed = qRgb(255, 0, 0);

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ---- the dialogs on their own ------------------------------------------------------------------

class PictureDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        bmp = fixtures::WriteFile(dir, "small.bmp",
                                  fixtures::Bitmap(7, 3, 24, {},
                                                   std::vector<std::vector<unsigned>>(
                                                       3, std::vector<unsigned>(7, kRed))));
    }
    QTemporaryDir dir;
    QString bmp;
};

TEST(PictureFileTypes, DialogsOfferExactlyTheExtensionsTheLoaderReads) {
    // One filter per extension after "Alle", in the table's order, each named by the table, and
    // each extension read as the table's kind.
    const QStringList filters = PictureDialog::Filters();
    const auto types = PictureFileTypes();
    ASSERT_EQ(filters.size(), qsizetype(types.size()) + 1);
    QStringList all;
    for (size_t i = 0; i < types.size(); ++i) {
        const QString extension = QString::fromLatin1(types[i].Extension);
        all << "*." + extension;
        EXPECT_EQ(filters[qsizetype(i) + 1], QStringLiteral("%1 (*.%2)")
                                                 .arg(QString::fromUtf8(types[i].Description))
                                                 .arg(extension));
        EXPECT_EQ(PictureKindForExtension(extension.toUpper()), types[i].Kind);
    }
    EXPECT_EQ(filters.first(), "Alle (" + all.join(';') + ")");
    EXPECT_EQ(PictureKindForExtension("png"), std::nullopt);
}

TEST_F(PictureDialogs, BothShowTheFiltersInOrderWithTheFirstSelected) {
    const QStringList expected = {"Alle (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)",
                                  "JPEG-Grafikdatei (*.jpg)",
                                  "JPEG-Grafikdatei (*.jpeg)",
                                  "Bitmaps (*.bmp)",
                                  "Symbole (*.ico)",
                                  "Erweiterte Metadateien (*.emf)",
                                  "Metadateien (*.wmf)"};
    EXPECT_EQ(PictureDialog::Filters(), expected);
    for (auto kind : {PictureDialog::Kind::Open, PictureDialog::Kind::Save}) {
        PictureDialog picture(kind);
        const std::unique_ptr<QFileDialog> dialog = picture.CreateDialog();
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(types->currentIndex(), 0);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->defaultSuffix(), QString());
        EXPECT_EQ(dialog->acceptMode(), kind == PictureDialog::Kind::Save
                                            ? QFileDialog::AcceptSave
                                            : QFileDialog::AcceptOpen);
    }
}

TEST_F(PictureDialogs, PreviewShowsTheSelectedPictureAndItsSize) {
    PictureDialog picture(PictureDialog::Kind::Open);
    const std::unique_ptr<QFileDialog> dialog = picture.CreateDialog();
    auto* preview = dialog->findChild<PicturePreview*>("PicturePreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->SizeText(), "(Keine)");
    emit dialog->currentChanged(bmp);
    EXPECT_EQ(preview->SizeText(), "(7x3)");
    EXPECT_FALSE(preview->PictureLabel()->pixmap().isNull());
    emit dialog->currentChanged(fixtures::WriteFile(dir, "notes.txt", "text"));
    EXPECT_EQ(preview->SizeText(), "(Keine)");
    emit dialog->currentChanged(fixtures::WriteFile(dir, "broken.bmp", "BMxx"));
    EXPECT_EQ(preview->SizeText(), "(Keine)");
}

TEST_F(PictureDialogs, ChangingTheFilterKeepsTheTypedName) {
    PictureDialog picture(PictureDialog::Kind::Save);
    const std::unique_ptr<QFileDialog> dialog = picture.CreateDialog();
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(types && name);
    name->setText("bild.bmp");
    for (int index : {1, 0, 5}) {
        types->setCurrentIndex(index);
        emit types->activated(index);
        EXPECT_EQ(name->text(), "bild.bmp") << "filter " << index;
    }
}

TEST_F(PictureDialogs, ChosenNameIsOfferedAgainAndTheCurrentDirectoryStays) {
    const QString before = QDir::currentPath();
    PictureDialog picture(PictureDialog::Kind::Save);
    picture.SetChooser([&](QFileDialog& dialog) {
        dialog.setDirectory(dir.path());
        dialog.selectFile("bild ohne endung");
        return true;
    });
    ASSERT_TRUE(picture.Execute());
    EXPECT_EQ(picture.FileName, dir.filePath("bild ohne endung"));
    EXPECT_EQ(QDir::currentPath(), before);

    QString offered;
    picture.SetChooser([&](QFileDialog& dialog) {
        offered = dialog.selectedFiles().value(0);
        return false;  // cancelled
    });
    EXPECT_FALSE(picture.Execute());
    EXPECT_EQ(offered, dir.filePath("bild ohne endung"));
    EXPECT_EQ(picture.FileName, dir.filePath("bild ohne endung"));  // cancel keeps it
}

// ---- Save Image and Load Image on the main window
// ------------------------------------------------

class ImageMenu : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->SavePictureDialog1 = new PictureDialog(PictureDialog::Kind::Save, form.get());
        form->OpenPictureDialog1 = new PictureDialog(PictureDialog::Kind::Open, form.get());
    }
    // Runs a menu command as the menu does, the dialog answering with path (empty: cancel).
    void Run(QAction* action, PictureDialog* dialog, const QString& path) {
        dialog->SetChooser([path](QFileDialog& d) {
            if (path.isEmpty()) return false;
            d.selectFile(path);
            return true;
        });
        action->trigger();
    }
    void Save(const QString& path) { Run(form->SaveImage1, form->SavePictureDialog1, path); }
    void Load(const QString& path) { Run(form->LoadImage1, form->OpenPictureDialog1, path); }

    void Calculate(const QString& home, const QString& target) {
        form->Edit1->setText(home);
        form->Edit2->setText(target);
        QTest::keyClick(form->Edit2, Qt::Key_Return);
    }

    int Count(QRgb colour, const QRect& area) const {
        const QImage& picture = form->zeichne->picture();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += picture.valid(x, y) && (picture.pixel(x, y) | 0xff000000u) == colour;
        return n;
    }
};

TEST_F(ImageMenu, SaveRightAfterStartWritesTheAllWhiteBitmapEvenUnderAJpegName) {
    Save(dir.filePath("karte.jpg"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QByteArray file = ReadAll(dir.filePath("karte.jpg"));
    ASSERT_EQ(file.size(), 129718);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(file.mid(118), QByteArray(129600, char(0xff)));
    EXPECT_TRUE(IsStandardPalettePicture(form->zeichne->picture()));  // the layer itself
    EXPECT_EQ(form->zeichne->picture().size(), QSize(720, 360));
}

TEST_F(ImageMenu, CancelChangesNothing) {
    const qint64 key = form->zeichne->picture().cacheKey();
    Save(QString());
    Load(QString());
    EXPECT_EQ(form->zeichne->picture().cacheKey(), key);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ImageMenu, LoadedBitmapShowsAtTheTopLeftSeeThroughWhereWhiteAndIsDrawnOn) {
    // 100 x 50, white with a red block; the bottom-left pixel is white.
    std::vector<std::vector<unsigned>> rows(50, std::vector<unsigned>(100, kWhite));
    for (int y = 10; y < 30; ++y)
        for (int x = 60; x < 90; ++x) rows[y][x] = kRed;
    Load(fixtures::WriteFile(dir, "bild.bmp", fixtures::Bitmap(100, 50, 24, {}, rows)));
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(form->zeichne->picture().size(), QSize(100, 50));

    // On screen: red where the block is, the world map wherever the picture is white and
    // wherever it does not reach.
    const QImage screen = form->grab().toImage();
    const QPoint layer = form->zeichne->mapTo(form.get(), QPoint(0, 0));
    const QImage& map = form->Karte1->picture();
    auto shown = [&](int x, int y) { return screen.pixel(layer + QPoint(x, y)) | 0xff000000u; };
    EXPECT_EQ(shown(70, 20), kRed);
    for (QPoint p : {QPoint(10, 10), QPoint(0, 49), QPoint(300, 200), QPoint(150, 20)})
        EXPECT_EQ(shown(p.x(), p.y()), map.pixel(p) | 0xff000000u) << p.x() << "," << p.y();

    // A calculation draws its line onto the loaded picture: from (10, 10) towards (90, 40).
    Calculate("-175.000/+85.000", "-135.000/+70.000");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_GE(Count(kYellow, QRect(0, 0, 100, 50)), 79);
    EXPECT_EQ(form->zeichne->picture().size(), QSize(100, 50));

    // Saving writes that picture as a 16-colour bitmap of its own size.
    Save(dir.filePath("zurueck.bmp"));
    const QByteArray file = ReadAll(dir.filePath("zurueck.bmp"));
    EXPECT_EQ(file, EncodeBitmap16(form->zeichne->picture()));
    EXPECT_EQ(file.size(), 118 + 52 * 50);
    EXPECT_TRUE(file.mid(118).contains(char(0xBF)) || file.mid(118).contains(char(0xFB)));
}

TEST_F(ImageMenu, FailedLoadShowsTheMessageAndLeavesTheLayerConverted) {
    // A many-coloured layer first, so the conversion is visible.
    QImage colourful(40, 20, QImage::Format_RGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y) colourful.setPixel(x, y, qRgb(x * 6, y * 12, 90));
    form->zeichne->setPicture(colourful);
    const QImage reduced = ReduceTo16Colours(colourful);

    struct Case {
        const char* name;
        QByteArray data;
        QString message;
    };
    const Case cases[] = {
        {"bild.txt", "x", "Unbekannte Bilddateierweiterung (.txt)"},
        {"bild.bmp", "BMxxxxxxxxxxxxxxxxxxxxxxxxxx", "Bitmap ist ungültig."},
        {"bild.wmf", QByteArray(30, 'x'), "Metadatei ist ungültig."},
        {"bild.ico", QByteArray(4, '\0'), "Stream-Read-Fehler."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        Load(fixtures::WriteFile(dir, c.name, c.data));
        EXPECT_EQ(errors, QStringList{c.message});
        EXPECT_TRUE(IsStandardPalettePicture(form->zeichne->picture()));
        EXPECT_EQ(form->zeichne->picture(), reduced);
    }

    errors.clear();
    const QString missing = dir.filePath("fehlt.jpg");
    Load(missing);
    EXPECT_EQ(errors,
              QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(missing)});
}

TEST_F(ImageMenu, LoadedJpegIsAnOrdinaryPictureThatClearWhitensAndLinesDrawOn) {
    // Larger than the layer: Clear whitens only the top-left 720 x 360.
    QImage photo(800, 400, QImage::Format_RGB32);
    photo.fill(qRgb(0, 0, 200));
    const QString path = dir.filePath("foto.JPG");
    ASSERT_TRUE(photo.save(path, "jpeg"));
    Load(path);
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(form->zeichne->picture().size(), QSize(800, 400));

    Calculate("-175.000/+85.000", "-135.000/+70.000");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_GE(Count(kYellow, QRect(0, 0, 100, 50)), 79);

    form->Button1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(Count(kWhite, QRect(0, 0, 720, 360)), 720 * 360);
    EXPECT_EQ(Count(kWhite, QRect(720, 0, 80, 400)), 0);
}

TEST_F(ImageMenu, LoadedJpegCoversTheMapUntilClearOrTheNextLoad) {
    // A photograph on a light background: its bottom-left colour recurs all over it.
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(qRgb(240, 240, 240));
    for (int y = 30; y < 60; ++y)
        for (int x = 100; x < 150; ++x) photo.setPixel(x, y, qRgb(0, 0, 200));
    const QString jpeg = dir.filePath("foto.jpg");
    ASSERT_TRUE(photo.save(jpeg, "jpeg", 100));
    const QString bmp = fixtures::WriteFile(
        dir, "bild.bmp",
        fixtures::Bitmap(4, 4, 24, {},
                         std::vector<std::vector<unsigned>>(4, {kWhite, kWhite, kWhite, kWhite})));

    auto mapShowsAt = [&](QPoint p) {
        const QImage screen = form->grab().toImage();
        const QPoint layer = form->zeichne->mapTo(form.get(), QPoint(0, 0));
        return (screen.pixel(layer + p) | 0xff000000u) ==
               (form->Karte1->picture().pixel(p) | 0xff000000u);
    };
    const QPoint background(20, 90);  // the photograph's light colour, near its bottom-left

    Load(jpeg);
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(mapShowsAt(background));
    Calculate("-175.000/+85.000", "-135.000/+70.000");  // a line drawn on it
    EXPECT_GE(Count(kYellow, QRect(0, 0, 100, 50)), 79);
    EXPECT_FALSE(mapShowsAt(background));
    Save(dir.filePath("kopie.bmp"));  // saving reduces the colours but keeps it covering
    EXPECT_FALSE(mapShowsAt(background));

    form->Button1->click();  // Clear: white and see-through again
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(mapShowsAt(background));

    Load(jpeg);
    EXPECT_FALSE(mapShowsAt(background));
    Load(bmp);  // the next load of a bitmap is see-through where white
    EXPECT_TRUE(mapShowsAt(background));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
