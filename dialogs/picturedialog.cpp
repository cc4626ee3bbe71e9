#include "dialogs/picturedialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "picturefiles/picturefiles.h"
#include "toolkit/toolkiterror.h"

namespace {

constexpr int kPreviewSide = 160;

struct Filter {
    const char* description;
    QStringList extensions;
};

// "Alle" with every extension the loader reads, then one filter per extension.
const QList<Filter>& FilterTable() {
    static const QList<Filter> table = [] {
        QList<Filter> filters{{QT_TRANSLATE_NOOP("PictureDialog", "Alle"), {}}};
        for (const PictureFileType& type : PictureFileTypes()) {
            filters.first().extensions << QString::fromLatin1(type.Extension);
            filters.append({type.Description, {QString::fromLatin1(type.Extension)}});
        }
        return filters;
    }();
    return table;
}

// What the list matches: the loader takes extensions in any letter case, so the list shows
// PHOTO.JPG under *.jpg too ("*.[jJ][pP][gG]").
QString CaseFreePattern(const QString& extension) {
    QString pattern = QStringLiteral("*.");
    for (QChar c : extension)
        pattern +=
            c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower()).arg(c.toUpper()) : QString(c);
    return pattern;
}

}  // namespace

// ---- preview pane ------------------------------------------------------------------------------

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PicturePreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    size_ = new QLabel(this);
    size_->setAlignment(Qt::AlignCenter);
    picture_ = new QLabel(this);
    picture_->setFixedSize(kPreviewSide, kPreviewSide);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(size_);
    layout->addWidget(picture_);
    layout->addStretch(1);
    ShowFile(QString());
}

void PicturePreview::ShowFile(const QString& path) {
    QImage picture;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        try {
            picture = ReadPictureFile(path);
        } catch (const ToolkitError&) {
            // Not a picture we can read: the pane says so, choosing it is still allowed.
        }
    }
    if (picture.isNull()) {
        size_->setText(tr("(Keine)"));
        picture_->clear();
        return;
    }
    size_->setText(QStringLiteral("(%1x%2)").arg(picture.width()).arg(picture.height()));
    // Scaled down to fit, never up, so small pictures show their real pixels.
    const QImage shown = picture.width() > kPreviewSide - 4 || picture.height() > kPreviewSide - 4
                             ? picture.scaled(kPreviewSide - 4, kPreviewSide - 4,
                                              Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : picture;
    picture_->setPixmap(QPixmap::fromImage(shown));
}

QString PicturePreview::SizeText() const { return size_->text(); }

// ---- dialog ------------------------------------------------------------------------------------

PictureDialog::PictureDialog(Kind kind, QWidget* parent)
    : QObject(parent), kind_(kind), parent_(parent) {
    setObjectName(kind == Kind::Open ? QStringLiteral("OpenPictureDialog1")
                                     : QStringLiteral("SavePictureDialog1"));
}

PictureDialog::~PictureDialog() = default;

QStringList PictureDialog::Filters() {
    QStringList filters;
    for (const Filter& f : FilterTable()) {
        QStringList patterns;
        for (const QString& e : f.extensions) patterns << QStringLiteral("*.") + e;
        filters << QStringLiteral("%1 (%2)").arg(tr(f.description),
                                                 patterns.join(QLatin1Char(';')));
    }
    return filters;
}

std::unique_ptr<QFileDialog> PictureDialog::CreateDialog() {
    auto dialog = std::make_unique<QFileDialog>(parent_);
    // The widget-based dialog: the preview pane needs its layout, and it behaves the same on
    // every desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name that does not exist is passed on too: loading it reports that it cannot be opened.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QString());

    // The list matches with case-free patterns; the combo box shows the filters as written.
    QStringList matching;
    for (const Filter& f : FilterTable()) {
        QStringList patterns;
        for (const QString& e : f.extensions) patterns << CaseFreePattern(e);
        matching << QStringLiteral("%1 (%2)").arg(tr(f.description),
                                                  patterns.join(QLatin1Char(' ')));
    }
    dialog->setNameFilters(matching);
    dialog->selectNameFilter(matching.first());
    const QStringList shown = Filters();
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (types && types->count() == shown.size())
        for (int i = 0; i < shown.size(); ++i) types->setItemText(i, shown[i]);
    if (types && name) {
        // Choosing another filter must not rewrite the extension typed into the name field, as
        // the widget dialog would do when saving: keep the name as it was before the change.
        auto typed = std::make_shared<QString>();
        connect(types, &QComboBox::currentIndexChanged, name,
                [name, typed] { *typed = name->text(); });
        connect(types, &QComboBox::activated, name, [name, typed] {
            if (name->text() != *typed) name->setText(*typed);
        });
    }

    auto* preview = new PicturePreview(dialog.get());
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(dialog.get(), &QFileDialog::currentChanged, preview, &PicturePreview::ShowFile);

    if (!FileName.isEmpty()) dialog->selectFile(FileName);
    return dialog;
}

bool PictureDialog::Execute() {
    std::unique_ptr<QFileDialog> dialog = CreateDialog();
    const bool accepted = chooser_ ? chooser_(*dialog) : dialog->exec() == QDialog::Accepted;
    if (!accepted) return false;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return false;
    FileName = files.first();
    return true;
}
