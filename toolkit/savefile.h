// Writing a whole file so that readers see either the old content or the new one.
#pragma once

#include <QByteArrayView>
#include <QString>

// Writes exactly `bytes` to path: into a temporary file in the same folder that replaces the old
// file only when complete, so a failed save (a full disk, a file-size limit) leaves an existing
// file as it was. Only when the folder refuses new files for lack of permission, and the file
// itself exists and may be written, is the file written in place; a character device (a symlink
// to /dev/null or /dev/full) is written into as well, since nothing can take its place. Throws
// ToolkitError "Datei <path> kann nicht erstellt werden" (path as given) when neither the
// temporary file nor the file can be created, or the name is a folder, a pipe or another file
// that is not a regular one, and "Stream-Write-Fehler" for any failure after that (writing,
// flushing, closing, putting the file in place).
void SaveFileAtomically(const QString& path, QByteArrayView bytes);
