// Build-time tool: renders the program's SVG icon into raw pixels, one file per
// size, so that the program shows its icon without drawing SVG or decoding an
// image: it hands the embedded pixels to Qt as they are.
//   make_icons ICON.svg OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZE.argb, the
//   size x size pixels as premultiplied ARGB32 words in this machine's order,
//   row after row with no padding.
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Says why on stderr and gives the status; the build stops on it either way.
int fail(int status, const QString& text) {
    static_cast<void>(std::fprintf(stderr, "make_icons: %s\n", qUtf8Printable(text)));
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return fail(2, QStringLiteral("usage: make_icons ICON.svg OUTPUT_DIR SIZE..."));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        return fail(1, QStringLiteral("cannot read ") + QString::fromLocal8Bit(argv[1]));
    }
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString name = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1.argb").arg(size);
        QFile file(name);
        const auto bytes = static_cast<qint64>(image.sizeInBytes());
        if (image.bytesPerLine() != qsizetype{size} * 4 || !file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes || !file.flush())
            return fail(1, QStringLiteral("cannot write ") + name);
    }
    return 0;
}
