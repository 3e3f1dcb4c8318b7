#include "core/backlight/PanelPictureFile.h"

#include "core/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace backlight {

namespace {

constexpr qint64 kMaxPictureBytes = qint64(64) << 20;

bool isPanelPictureFormat(const QByteArray &format)
{
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "jpg";
}

int readFailureCode(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::DeviceError:
        return kDeviceIoFailure;
    case QImageReader::FileNotFoundError:
        return kFileNotFound;
    default:
        return kNotAPicture;
    }
}

} // namespace

PictureLoad loadPanelPicture(const QString &path)
{
    PictureLoad load;
    const QFileInfo info(path);
    if (!info.exists()) {
        load.failureCode = info.absoluteDir().exists() ? kFileNotFound : kPathNotFound;
        return load;
    }
    // A FIFO or device in the picture's place is never opened in a way that
    // could wait, and no picture file of the panel comes near the limit.
    const safefile::OpenResult file = safefile::openFile(path, kMaxPictureBytes);
    if (!file.problem.ok()) {
        load.failureCode = kPathFileAccessFailure;
        return load;
    }
    QImageReader reader(file.file.get());
    reader.setDecideFormatFromContent(true);
    if (!isPanelPictureFormat(reader.format())) {
        load.failureCode = kNotAPicture;
        return load;
    }
    QImage image;
    if (!reader.read(&image)) {
        load.failureCode = readFailureCode(reader.error());
        return load;
    }
    if (image.isNull()) {
        // The reader succeeded but no memory was left for the pixels.
        load.failureCode = kOutOfMemory;
        return load;
    }
    load.image = image;
    return load;
}

QString failureText(int code)
{
    QString appended;
    switch (code) {
    case kOutOfMemory:
    case kOutOfStackSpace:
    case kInternalFailure:
        // Reports go to this program's makers, never to another company.
        appended = QStringLiteral("　内部的なエラーです。ミチカゼ開発チームへ報告してください。エラー場所："
                                  "frmCtl.Option4_Click()");
        break;
    case kFileNotFound:
    case kPathFileAccessFailure:
    case kPathNotFound:
        appended = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        break;
    case kDeviceIoFailure:
    case kDeviceUnavailable:
        appended = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
        break;
    case kNotAPicture:
        appended = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
        break;
    default:
        break;
    }
    return QStringLiteral("エラーです。\n\nエラーコード：") + QString::number(code) + appended;
}

QString failureTitle()
{
    return QStringLiteral("エラー");
}

} // namespace backlight
