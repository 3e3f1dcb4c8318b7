#pragma once

#include <QImage>
#include <QString>

// Loading a user's panel picture for a backlight state, and the codes and
// texts the operator is shown when that fails.
namespace backlight {

// Failure codes of the operator's message, by kind of failure.
enum FailureCode {
    kOutOfMemory = 7,
    kOutOfStackSpace = 28,
    kInternalFailure = 51,
    kFileNotFound = 53,
    kDeviceIoFailure = 57,
    kDeviceUnavailable = 68,
    kPathFileAccessFailure = 75,
    kPathNotFound = 76,
    kNotAPicture = 481,
};

struct PictureLoad {
    QImage image;
    int failureCode = 0; // 0 when `image` holds the picture
    bool ok() const { return failureCode == 0; }
};

// Reads a BMP, GIF or JPEG file, judged by its content, not its name. Any
// other content, a damaged file and a file that cannot be decoded count as
// not a picture.
PictureLoad loadPanelPicture(const QString &path);

// The message box of a failed picture: text and title.
QString failureText(int code);
QString failureTitle();

} // namespace backlight
