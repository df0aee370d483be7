// The start of a command-line program linked to QtCore alone: the application object, one line
// of text out, done. The yardstick of how fast a subcommand of the program starts
// (scripts/bench_start); it does none of the program's work.
//
//   start_peer

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    const QByteArray line = QStringLiteral("Собственный вес единицы длины газопровода\n").toUtf8();
    std::fwrite(line.data(), 1, static_cast<std::size_t>(line.size()), stdout);
    return 0;
}
