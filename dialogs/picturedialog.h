// The picture open and save dialogs of the File menu: a file dialog with the picture filters, a
// preview pane showing the selected picture and its size, and the name chosen last time offered
// again. The dialog never changes the process's current directory (the text files live there).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QFileDialog;
class QLabel;

// The preview pane beside the file list: the picture scaled down to fit, and its size in pixels.
class PicturePreview : public QWidget {
    Q_OBJECT

public:
    explicit PicturePreview(QWidget* parent = nullptr);

    // Shows the picture file at path, or "(Keine)" when it is not a readable picture.
    void ShowFile(const QString& path);

    QString SizeText() const;
    const QLabel* PictureLabel() const { return picture_; }

private:
    QLabel* size_ = nullptr;
    QLabel* picture_ = nullptr;
};

class PictureDialog : public QObject {
    Q_OBJECT

public:
    enum class Kind { Open, Save };

    PictureDialog(Kind kind, QWidget* parent = nullptr);
    ~PictureDialog() override;

    // The filter list as both dialogs show it, in order; the first is selected at the start.
    static QStringList Filters();

    // Runs the dialog modally, offering FileName. Returns true when the user chose a file, whose
    // full path is then in FileName; false when cancelled, FileName unchanged.
    bool Execute();

    // The file name chosen last time (full path), offered next time.
    QString FileName;

    // A dialog set up as Execute shows it: filters, options, preview pane, FileName offered.
    std::unique_ptr<QFileDialog> CreateDialog();

    // The step that shows the dialog and waits for the user; returns true when a file was
    // accepted. Replaceable so the dialog can be driven without a modal event loop.
    using Chooser = std::function<bool(QFileDialog& dialog)>;
    void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

private:
    Kind kind_;
    QWidget* parent_;
    Chooser chooser_;
};
